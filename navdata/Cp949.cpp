#include "Cp949.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace corvane {
namespace {

// glibc iconv calls CP949 exactly Microsoft's table (with the characters
// outside EUC-KR), unlike some other libraries' "949".
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // skipContinuation: the input is UTF-8, so an unconvertible character
    // is replaced once, not once per byte.
    std::string Convert(std::string_view in, std::string_view replacement, bool skipContinuation)
    {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                // EILSEQ or a truncated sequence at the end: replace one byte.
                out.append(replacement);
                ++inPtr;
                --inLeft;
                while (skipContinuation && inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80) {
                    ++inPtr;
                    --inLeft;
                }
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}  // namespace

std::string Cp949ToUtf8(std::string_view cp949)
{
    if (IsAscii(cp949))
        return std::string(cp949);
    thread_local Converter converter("UTF-8", "CP949");
    return converter.Convert(cp949, "\xEF\xBF\xBD", false);
}

std::string Utf8ToCp949(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local Converter converter("CP949", "UTF-8");
    return converter.Convert(utf8, "?", true);
}

}  // namespace corvane
