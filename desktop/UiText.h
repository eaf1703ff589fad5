#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace corvane {

// The one crossing between the program's texts and Qt's. The core keeps
// names from the data files as their legacy code-page bytes and its own
// texts as UTF-8; widgets, window titles and message boxes want QString.

// A UTF-8 text of the program's own as shown in a control, in the
// language of the installed translation.
QString UiText(std::string_view utf8);
// Legacy code-page bytes (names from the data files) as shown in a control.
QString ShownText(const std::string& cp949);
// What the pilot typed into a control, as the bytes the core holds.
std::string TypedText(const QString& text);

}  // namespace corvane
