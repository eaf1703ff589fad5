/*
 * Chooses the interface language from a command-line option, the saved setting or the message
 * locale, and installs the matching translators. The current choice is kept in one function-local
 * static shared by every function here. InstallLanguage may be called repeatedly, replacing
 * earlier translators. The language menu saves a choice and says it applies at the next start; it
 * does not reinstall anything.
 */
#include "app/Language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <memory>

#include "navdata/UiString.h"
#include "desktop/UiText.h"
#include "resources/DesktopTexts.h"
#include "resources/ShellTexts.h"

namespace corvane {
namespace {

const QString kLanguageKey = QStringLiteral("language");

// Holds the state for the whole process. The flag done tells whether InstallLanguage has run, and
// the translators are owned here so they stay alive while installed.
struct Installed {
    UiLanguage language = UiLanguage::Korean;
    bool done = false;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed& Current()
{
    static Installed installed;
    return installed;
}

// These are native user-scope settings, with "Corvane" as both organisation and application.
QSettings ProgramSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                     QStringLiteral("Corvane"));
}

}  // namespace

QString LanguageCode(UiLanguage language)
{
    // Any language other than English maps to "ko".
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("ko");
}

std::optional<UiLanguage> LanguageFromCode(const QString& code)
{
    if (code == QLatin1String("ko"))
        return UiLanguage::Korean;
    if (code == QLatin1String("en"))
        return UiLanguage::English;
    return std::nullopt;
}

QString MessageLocaleName()
{
    // LC_ALL overrides LC_MESSAGES, which overrides LANG; the first non-empty variable wins.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

UiLanguage LanguageOfLocale(const QString& localeName)
{
    // "C", "POSIX", "C.UTF-8", or nothing set at all.
    const QString base = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX"))
        return UiLanguage::Korean;
    if (base == QLatin1String("ko") || base.startsWith(QLatin1String("ko_")))
        return UiLanguage::Korean;
    return UiLanguage::English;
}

UiLanguage ChooseLanguage(const std::optional<QString>& option, const QSettings& settings,
                          const QString& localeName)
{
    // An unrecognised option code falls through to the saved setting rather than failing.
    if (option)
        if (const auto language = LanguageFromCode(*option))
            return *language;
    // A missing key reads as an empty string, which gives no language.
    if (const auto saved = LanguageFromCode(settings.value(kLanguageKey).toString()))
        return *saved;
    return LanguageOfLocale(localeName);
}

void SaveLanguageChoice(QSettings& settings, UiLanguage language)
{
    settings.setValue(kLanguageKey, LanguageCode(language));
    // sync writes the setting out at once.
    settings.sync();
}

UiLanguage StartLanguage(const std::optional<QString>& option)
{
    return ChooseLanguage(option, ProgramSettings(), MessageLocaleName());
}

void InstallLanguage(UiLanguage language)
{
    Installed& installed = Current();
    // The previous translators are removed before their owners are reset, so the application never
    // refers to a deleted translator.
    for (auto* translator : {installed.program.get(), installed.qt.get()})
        if (translator != nullptr)
            QCoreApplication::removeTranslator(translator);
    installed.program.reset();
    installed.qt.reset();
    installed.language = language;
    installed.done = true;
    // The core translator is cleared and set again only when the English catalogue loads. If it
    // fails to load, the language reads English but texts stay untranslated.
    SetTextTranslator(nullptr);

    // Korean is the program's own language: its texts need no translation.
    if (language == UiLanguage::English) {
        auto program = std::make_unique<QTranslator>();
        if (program->load(QStringLiteral(":/translations/corvane_en.qm"))) {
            QCoreApplication::installTranslator(program.get());
            installed.program = std::move(program);
            // The core's messages and status texts, by the same catalogue.
            SetTextTranslator([](std::string_view source) {
                // The view is copied into a std::string to get a null-terminated key, which is
                // looked up in the "Corvane" context.
                return QCoreApplication::translate("Corvane", std::string(source).c_str()).toStdString();
            });
        }
    }
    // Qt's own texts are English unless translated.
    if (language == UiLanguage::Korean) {
        auto qt = std::make_unique<QTranslator>();
        // If Qt's Korean catalogue is missing from Qt's translations folder, Qt's own texts remain
        // English.
        if (qt->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            installed.qt = std::move(qt);
        }
    }
}

UiLanguage InstalledLanguage()
{
    return Current().language;
}

bool LanguageInstalled()
{
    return Current().done;
}

QMenu* CreateLanguageMenu(QWidget* parent)
{
    auto* menu = new QMenu(UiText(ui::kMenuViewLanguage), parent);
    menu->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(menu);
    for (const UiLanguage language : {UiLanguage::Korean, UiLanguage::English}) {
        QAction* item = menu->addAction(UiText(language == UiLanguage::Korean ? ui::kLanguageKorean
                                                                              : ui::kLanguageEnglish));
        item->setObjectName(QStringLiteral("language_") + LanguageCode(language));
        item->setCheckable(true);
        // The item of the language the program runs in.
        item->setChecked(language == InstalledLanguage());
        group->addAction(item);
        // Every choice is saved, including picking the running language, which overwrites a
        // different saved choice. The notice appears only when the choice differs from the running
        // language.
        QObject::connect(item, &QAction::triggered, menu, [parent, language] {
            QSettings saved = ProgramSettings();
            SaveLanguageChoice(saved, language);
            if (language == InstalledLanguage())
                return;
            QMessageBox box(QMessageBox::NoIcon, UiText(ui::kAppTitle), UiText(ui::kLanguageAtNextStart),
                            QMessageBox::Ok, parent);
            box.exec();
        });
    }
    return menu;
}

}  // namespace corvane
