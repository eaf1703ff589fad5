// The language of the program: chosen from the locale, the saved choice
// and --lang; and the English catalogue, complete for every marked text,
// with formats, arguments, accelerators and prompt/tooltip splits kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QXmlStreamReader>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Language.h"
#include "navdata/UiString.h"
#include "tests/support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The empty name, C, POSIX and C.UTF-8 give Korean just as the ko locales do, and any other
// language gives English; kok_IN begins with "ko", so a plain prefix test on the name would fail
// this table.
TEST(LanguageTest, KoreanForKoreanLocalesAndForCAndPosixEnglishOtherwise)
{
    struct Case {
        const char* locale;
        UiLanguage language;
    };
    // Korean locales carry their language part with or without a territory, a codeset or an @
    // modifier, and each form must still read as Korean.
    const Case cases[] = {
        {"", UiLanguage::Korean},           {"C", UiLanguage::Korean},
        {"POSIX", UiLanguage::Korean},      {"C.UTF-8", UiLanguage::Korean},
        {"ko_KR.UTF-8", UiLanguage::Korean}, {"ko_KR.eucKR", UiLanguage::Korean},
        {"ko", UiLanguage::Korean},         {"ko_KR@euro", UiLanguage::Korean},
        {"en_US.UTF-8", UiLanguage::English}, {"en_GB", UiLanguage::English},
        {"de_DE.UTF-8", UiLanguage::English}, {"ja_JP.UTF-8", UiLanguage::English},
        {"kok_IN", UiLanguage::English},    // Konkani, not Korean
    };
    // The failure message prints the locale, so a broken row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfLocale(QString::fromLatin1(c.locale)), c.language) << c.locale;
}

TEST(LanguageTest, LangOptionThenSavedChoiceThenLocale)
{
    testing::TempDir dir;
    // A fresh INI file in a temporary directory keeps the user's own settings untouched, and the
    // test starts with nothing saved.
    QSettings settings(QString::fromStdString((dir.path() / "Corvane.conf").string()), QSettings::IniFormat);
    const QString german = QStringLiteral("de_DE.UTF-8"), korean = QStringLiteral("ko_KR.UTF-8");
    // With nothing saved the locale decides (German gives English, Korean gives Korean), and a
    // --lang value of "ko" outranks a German locale.
    EXPECT_EQ(ChooseLanguage(std::nullopt, settings, german), UiLanguage::English);
    EXPECT_EQ(ChooseLanguage(std::nullopt, settings, korean), UiLanguage::Korean);
    EXPECT_EQ(ChooseLanguage(QStringLiteral("ko"), settings, german), UiLanguage::Korean);

    SaveLanguageChoice(settings, UiLanguage::Korean);
    // A saved Korean outranks the German locale, while "en" from --lang still outranks the saved
    // choice.
    EXPECT_EQ(ChooseLanguage(std::nullopt, settings, german), UiLanguage::Korean);
    EXPECT_EQ(ChooseLanguage(QStringLiteral("en"), settings, german), UiLanguage::English);
    SaveLanguageChoice(settings, UiLanguage::English);
    // The saved English wins over C, which on its own would give Korean.
    EXPECT_EQ(ChooseLanguage(std::nullopt, settings, QStringLiteral("C")), UiLanguage::English);

    // A saved value the program does not know is passed over.
    settings.setValue(QStringLiteral("language"), QStringLiteral("fr"));
    // The unknown "fr" is skipped and the Korean locale decides, as if nothing were saved.
    EXPECT_EQ(ChooseLanguage(std::nullopt, settings, korean), UiLanguage::Korean);
}

TEST(LanguageTest, LocaleIsReadAsTheCLibraryReadsMessages)
{
    // The three variables are saved first and put back at the end; isNull tells a variable that
    // was unset from one set to an empty value.
    const QByteArray saved[3] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "en_US.UTF-8");
    qputenv("LANG", "ko_KR.UTF-8");
    // LC_ALL is unset, so LC_MESSAGES (en_US.UTF-8) is used ahead of LANG (ko_KR.UTF-8).
    EXPECT_EQ(MessageLocaleName(), QStringLiteral("en_US.UTF-8"));
    qputenv("LC_ALL", "C");
    // Once LC_ALL is set, it overrides LC_MESSAGES.
    EXPECT_EQ(MessageLocaleName(), QStringLiteral("C"));
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    // With both of them gone, LANG is what is left.
    EXPECT_EQ(MessageLocaleName(), QStringLiteral("ko_KR.UTF-8"));
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // A variable that was absent is removed again rather than set to empty, so later tests in
        // this process see the environment they started with.
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

// One message of a Qt Linguist .ts catalogue: its source text, its translation and that
// translation's type attribute.
struct Message {
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete", or empty
};

// Walks the start elements in document order: "message" resets the current entry, "source" fills
// it, and "translation" completes it and pushes it, so an entry is pushed once, at its
// translation; a file that cannot be opened gives an empty vector, which the callers catch by its
// size.
std::vector<Message> ReadCatalogue(const QString& path)
{
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            current = Message{};
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The type attribute must be read before readElementText, which moves the reader to
            // the end element, where the start element's attributes can no longer be read.
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            current.translation = xml.readElementText();
            messages.push_back(current);
        }
    }
    return messages;
}

// The committed catalogue, brought up to date with the sources as the
// corvane_lupdate target would: a text marked in the sources but missing
// from the catalogue comes in unfinished and fails here.
TEST(TranslationTest, EveryTextOfTheSourcesHasAnEnglishTranslation)
{
    testing::TempDir dir;
    const fs::path copy = dir.path() / "corvane_en.ts";
    // lupdate works on a copy, so the committed catalogue in the source tree is never rewritten by
    // the test.
    fs::copy_file(fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations" / "corvane_en.ts", copy);
    std::ifstream argumentsFile(CORVANE_BINARY_DIR "/lupdate-arguments.txt");
    std::string command = "cd '" CORVANE_SOURCE_DIR "' && '" CORVANE_LUPDATE "'";
    // The arguments file holds one lupdate argument per line; blank lines are skipped and each
    // argument is single-quoted for the shell.
    for (std::string argument; std::getline(argumentsFile, argument);)
        if (!argument.empty())
            command += " '" + argument + "'";
    // lupdate's output and errors go to a log file that is printed only when the run fails.
    command += " -ts '" + copy.string() + "' >'" + (dir.path() / "lupdate.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status: WIFEXITED fails a run killed by a signal, and WEXITSTATUS
    // fails a nonzero exit.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.Read("lupdate.log");

    const std::vector<Message> messages = ReadCatalogue(QString::fromStdString(copy.string()));
    // If nothing had been read, the loop below would pass without checking anything.
    EXPECT_GE(messages.size(), 80u) << "fewer texts than the program has: is the catalogue read at all?";
    for (const Message& m : messages) {
        // lupdate marks a newly found text "unfinished" and a dropped one "vanished" or
        // "obsolete", so any type at all fails here.
        EXPECT_TRUE(m.type.isEmpty()) << m.type.toStdString() << ": " << m.source.toStdString();
        EXPECT_FALSE(m.translation.isEmpty()) << m.source.toStdString();
        // The ranges are the Hangul Jamo, Hangul Compatibility Jamo and Hangul Syllables blocks.
        EXPECT_FALSE(m.translation.contains(QRegularExpression(QStringLiteral("[\\x{1100}-\\x{11FF}\\x{3130}-\\x{318F}\\x{AC00}-\\x{D7AF}]"))))
            << "Hangul in the English text of " << m.source.toStdString();
    }
}

TEST(TranslationTest, TranslationsKeepFormatsArgumentsAcceleratorsAndPromptSplits)
{
    // The committed catalogue is read as it stands, with no lupdate run.
    const std::vector<Message> messages = ReadCatalogue(QStringLiteral(CORVANE_SOURCE_DIR "/resources/translations/corvane_en.ts"));
    ASSERT_FALSE(messages.empty());
    const QRegularExpression qtArgument(QStringLiteral("%\\d"));
    auto arguments = [&](const QString& text) {
        QStringList found;
        for (auto it = qtArgument.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        // Sorting lets a translation reorder its placeholders: "%2 of %1" and "%1 of %2" both give
        // {%1, %2}.
        found.sort();
        return found;
    };
    // A "&&" is a literal ampersand that counts two '&', so twice the pairs are subtracted: "Save
    // && &Quit" has 3 '&' and one pair, giving 1.
    auto accelerators = [](const QString& text) { return text.count(QLatin1Char('&')) - 2 * text.count(QStringLiteral("&&")); };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.source.toStdString());
        const std::string source = m.source.toStdString(), translation = m.translation.toStdString();
        // Only texts without Qt placeholders are compared as printf-style formats, through their
        // std::string form.
        if (!qtArgument.match(m.source).hasMatch()) {
            EXPECT_EQ(FormatConversions(translation), FormatConversions(source));
        }
        EXPECT_EQ(arguments(m.translation), arguments(m.source));
        // The translation may mark a different letter, but it must have a marker exactly when the
        // source has one, and never more than one.
        EXPECT_EQ(accelerators(m.translation) > 0, accelerators(m.source) > 0);
        EXPECT_LE(accelerators(m.translation), 1);
        // Line breaks and '|' separators must match in number, so the pieces of a prompt/tooltip
        // split line up with the source.
        EXPECT_EQ(m.translation.count(QLatin1Char('\n')), m.source.count(QLatin1Char('\n')));
        EXPECT_EQ(m.translation.count(QLatin1Char('|')), m.source.count(QLatin1Char('|')));
    }
}

}  // namespace
}  // namespace corvane
