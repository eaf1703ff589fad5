#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace corvane {

QLocale Translations::ProgramLanguage() { return QLocale(QLocale::Korean, QLocale::SouthKorea); }

Translations::Translations(const QLocale& language)
{
    // Qt's texts come from the system's Qt catalogues (qtbase_ko.qm from
    // Debian's qt6-translations-l10n), where Qt itself looks for them.
    auto qtBase = std::make_unique<QTranslator>();
    if (qtBase->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtTexts_ = Install(std::move(qtBase));
}

Translations::~Translations()
{
    for (const auto& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
}

QTranslator* Translations::Install(std::unique_ptr<QTranslator> translator)
{
    if (!QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    installed_.push_back(std::move(translator));
    return installed_.back().get();
}

}  // namespace corvane
