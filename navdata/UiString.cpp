/*
 * Keeps one process-wide translator, passes texts through it when one is set, and guards
 * translated printf formats by comparing their conversion lists with the source's.
 */
#include "UiString.h"

#include <algorithm>
#include <utility>

namespace corvane {
namespace {

// One language per process, set before any window exists: no locking.
TextTranslator& Translator()
{
    static TextTranslator translator;
    return translator;
}

}  // namespace

void SetTextTranslator(TextTranslator translator)
{
    Translator() = std::move(translator);
}

std::string UiString(std::string_view source)
{
    // An empty std::function tests false, so with no translator installed every text comes back as
    // its source.
    if (const TextTranslator& translate = Translator())
        return translate(source);
    return std::string(source);
}

std::string FormatConversions(std::string_view format)
{
    std::string conversions;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        // Flags, width, precision and length up to the conversion letter.
        std::size_t end = i + 1;
        while (end < format.size() && std::string_view("-+ #0123456789.hlLqjzt").find(format[end]) != std::string_view::npos)
            ++end;
        // The letter after the flags is kept too, and end + 1 is clamped so that a trailing bare
        // "%" or "%5" still ends the list; "%-5.2f%%x%d" gives "%-5.2f %d ".
        conversions.append(format.substr(i, std::min(end + 1, format.size()) - i));
        conversions.push_back(' ');
        i = end;
    }
    return conversions;
}

std::string UiFormat(std::string_view source)
{
    std::string translated = UiString(source);
    if (FormatConversions(translated) != FormatConversions(source))
        return std::string(source);
    return translated;
}

}  // namespace corvane
