#include "Cp949.h"

#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <cstddef>

namespace corvane {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Pairs of the Windows code page that glibc's CP949 table lacks. glibc
// consumes A2 E8 and still reports it as invalid, so it is never handed to
// iconv.
struct ExtraPair {
    std::string_view cp949;
    std::string_view utf8;
};
constexpr ExtraPair kExtraPairs[] = {
    {"\xA2\xE8", "\xE3\x89\xBE"},  // U+327E CIRCLED HANGUL IEUNG U
};

bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

bool IsTrailByte(unsigned char b)
{
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

// glibc iconv calls CP949 exactly Microsoft's table (with the characters
// outside EUC-KR), unlike some other libraries' "949".
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in, appending to out. False, with out as it was, when
    // iconv does not take the whole input cleanly: the callers hand it one
    // character, so they know what to replace.
    bool ConvertWhole(std::string_view in, std::string& out)
    {
        const std::size_t outStart = out.size();
        bool clean = false;
        if (ConvertPrefix(in, out, clean) == in.size() && clean)
            return true;
        out.resize(outStart);
        return false;
    }

    // Converts as much as iconv takes; returns how many input bytes that was,
    // never more than in.size() whatever iconv reports. clean: no error.
    std::size_t ConvertPrefix(std::string_view in, std::string& out, bool& clean)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[256];
        clean = true;
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                clean = false;
                break;
            }
        }
        return in.size() - std::min(inLeft, in.size());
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

// Length of the UTF-8 sequence that starts with b (1 for a stray byte).
std::size_t Utf8SequenceLength(std::string_view rest)
{
    std::size_t n = 1;
    while (n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

}  // namespace

// The input is cut into characters here, not by iconv: a single byte below
// 0x80, or a lead byte with a trail byte. Each pair is converted on its own,
// so a pair iconv rejects (or, as glibc does with A2 E8, consumes and then
// rejects) becomes one U+FFFD and can never make the walk step past the end
// or swallow the byte after it. A lead byte without a trail byte becomes
// U+FFFD and the next byte is read afresh.
std::string Cp949ToUtf8(std::string_view cp949)
{
    if (IsAscii(cp949))
        return std::string(cp949);
    thread_local Converter converter("UTF-8", "CP949");
    std::string out;
    out.reserve(cp949.size() * 3 / 2);
    std::size_t i = 0;
    while (i < cp949.size()) {
        const auto b = static_cast<unsigned char>(cp949[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        if (!IsLeadByte(b) || i + 1 >= cp949.size() || !IsTrailByte(static_cast<unsigned char>(cp949[i + 1]))) {
            out.append(kReplacementCharacter);
            ++i;
            continue;
        }
        const std::string_view pair = cp949.substr(i, 2);
        i += 2;
        bool done = false;
        for (const ExtraPair& extra : kExtraPairs)
            if (pair == extra.cp949) {
                out.append(extra.utf8);
                done = true;
            }
        if (!done && !(converter.valid() && converter.ConvertWhole(pair, out)))
            out.append(kReplacementCharacter);
    }
    return out;
}

std::string Utf8ToCp949(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local Converter converter("CP949", "UTF-8");
    if (!converter.valid())
        return std::string(utf8);
    std::string out;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        bool clean = false;
        rest.remove_prefix(converter.ConvertPrefix(rest, out, clean));
        if (rest.empty())
            break;
        // iconv stopped at a character it cannot take: one of the Windows
        // code page's own pairs, or a "?" for the whole character.
        bool done = false;
        for (const ExtraPair& extra : kExtraPairs)
            if (rest.starts_with(extra.utf8)) {
                out.append(extra.cp949);
                rest.remove_prefix(extra.utf8.size());
                done = true;
            }
        if (!done) {
            out.push_back('?');
            rest.remove_prefix(Utf8SequenceLength(rest));
        }
    }
    return out;
}

}  // namespace corvane
