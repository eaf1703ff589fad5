#pragma once

#include <QString>

#include <optional>

class QMenu;
class QSettings;
class QWidget;

namespace corvane {

// The language of the program's own texts. Korean is the program's own
// language and the source of every translation; English is complete.
enum class UiLanguage { Korean, English };

QString LanguageCode(UiLanguage language);
std::optional<UiLanguage> LanguageFromCode(const QString& code);

// The message locale as the C library finds it: LC_ALL, else LC_MESSAGES,
// else LANG.
QString MessageLocaleName();

// Korean for Korean locales and for C and POSIX (so that the program starts
// as it always has where no locale is set), English for every other one.
UiLanguage LanguageOfLocale(const QString& localeName);

// --lang, else the choice saved from the 보기 menu, else the locale.
UiLanguage ChooseLanguage(const std::optional<QString>& option, const QSettings& settings,
                          const QString& localeName);
void SaveLanguageChoice(QSettings& settings, UiLanguage language);

// The language a start of the program uses: ChooseLanguage with the
// program's settings (Corvane/Corvane.conf in the user's configuration
// folder) and the environment's message locale.
UiLanguage StartLanguage(const std::optional<QString>& option);

// Installs the program's translation and Qt's own (its dialogs and buttons)
// for the language, replacing those installed before. Needs the
// application object.
void InstallLanguage(UiLanguage language);
UiLanguage InstalledLanguage();
// Whether InstallLanguage ran in this process.
bool LanguageInstalled();

// The 보기 menu's language choice: one checked item per language. A choice
// is saved and applies at the next start, which the pilot is told.
QMenu* CreateLanguageMenu(QWidget* parent);

}  // namespace corvane
