#include "desktop/UiText.h"

#include "navdata/Cp949.h"

namespace corvane {

QString UiText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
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
