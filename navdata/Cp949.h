#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The one place where the program's legacy code page meets Unicode. Names
// and texts are held as CP949 bytes (Microsoft's code page 949, a superset
// of EUC-KR); they become UTF-8 only where a window or a file format needs
// it. Bytes that do not decode become U+FFFD (a pair of a lead and a trail
// byte as one character, a stray byte on its own, the next byte kept);
// characters without a CP949 form become "?". Pairs of the Windows code page
// that glibc's table lacks are mapped here.
std::string Cp949ToUtf8(std::string_view cp949);
std::string Utf8ToCp949(std::string_view utf8);

}  // namespace corvane
