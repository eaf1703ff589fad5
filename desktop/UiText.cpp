#include "desktop/UiText.h"

#include <QCoreApplication>

#include "navdata/Cp949.h"

namespace corvane {

QString UiText(std::string_view utf8)
{
    // The Korean source is the key of its translation; without a
    // translator installed it is the text shown.
    return QCoreApplication::translate("Corvane", std::string(utf8).c_str());
}

QString ShownText(const std::string& cp949)
{
    return QString::fromStdString(Cp949ToUtf8(cp949));
}

std::string TypedText(const QString& text)
{
    return Utf8ToCp949(text.toStdString());
}

}  // namespace corvane
