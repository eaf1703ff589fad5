#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvane {

// The program's own texts in the pilot's language. Every text is asked for
// by its Korean source (UTF-8, as resources/ spells it) and comes back in
// UTF-8. The desktop program installs its translation at start; without
// one (the plan tool, the core tests) every text is its source, so the
// described program is what runs by default.
using TextTranslator = std::function<std::string(std::string_view source)>;

void SetTextTranslator(TextTranslator translator);
std::string UiString(std::string_view source);

// A printf format of the program's own in the pilot's language. A
// translation whose conversions (the "%..." parts, in order) differ from
// the source's is not used, so that no translation can make a format read
// arguments it was not given.
std::string UiFormat(std::string_view source);

// The conversions of a printf format in order, "%%" left out.
std::string FormatConversions(std::string_view format);

}  // namespace corvane
