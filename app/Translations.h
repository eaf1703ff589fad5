#pragma once

#include <QLocale>

#include <memory>
#include <vector>

class QTranslator;

namespace corvane {

// The translations the program installs for its life. Today: Qt's own
// texts (the buttons of message boxes, the labels of the file dialogs) in
// the program's language, so that a standard dialog does not speak English
// inside a Korean program. Further catalogues (the program's own texts in
// another language) belong here too.
class Translations {
public:
    // The language the program speaks: Korean.
    static QLocale ProgramLanguage();

    // Installs on the running application whatever catalogues exist for the
    // language; a missing catalogue leaves Qt's English texts.
    explicit Translations(const QLocale& language = ProgramLanguage());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Whether Qt's own catalogue for the language was found and installed.
    bool QtTextsInstalled() const { return qtTexts_ != nullptr; }

private:
    QTranslator* Install(std::unique_ptr<QTranslator> translator);

    std::vector<std::unique_ptr<QTranslator>> installed_;
    QTranslator* qtTexts_ = nullptr;
};

}  // namespace corvane
