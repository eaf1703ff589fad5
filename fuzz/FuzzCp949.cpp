// The code-page conversions both ways.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "navdata/Cp949.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = Cp949ToUtf8(bytes);
    const std::string back = Utf8ToCp949(utf8);
    (void)Cp949ToUtf8(back);
    (void)Utf8ToCp949(bytes);
    // Every byte becomes at least one character.
    if (size > 0 && utf8.empty())
        __builtin_trap();
    return 0;
}
