#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "procedures/ProcedureStore.h"
#include "tests/support/FixTable.h"

namespace corvane::testing {

// Names the cases of a table after their "name" member.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& caseInfo) const
    {
        return caseInfo.param.name;
    }
};

// A runway-end label as the airport lookup writes it: "%s%s %d , %d".
inline std::string RunwayEndLabel(std::string_view number, std::string_view letter, int x, int y)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.*s%.*s %d , %d", static_cast<int>(number.size()), number.data(),
                  static_cast<int>(letter.size()), letter.data(), x, y);
    return text;
}

// A procedure line's tokens: words at blanks, then the end marker.
inline Tokens LineTokens(std::string_view line)
{
    Tokens tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            tokens.emplace_back(line.substr(start, i - start));
    }
    tokens.emplace_back("end");
    return tokens;
}

// The names of a table of procedure records or fixes, as one array.
template <typename Record, std::size_t N>
std::array<std::string, N> NamesOf(const std::array<Record, N>& table)
{
    std::array<std::string, N> names;
    for (std::size_t i = 0; i < N; ++i)
        names[i] = table[i].name;
    return names;
}

// The points of a translation up to the first one whose x is 0.
inline std::vector<GeoPoint> PointsOf(const ProcedureStore::Points& points)
{
    std::vector<GeoPoint> used;
    for (const GeoPoint& p : points) {
        if (p.x == 0)
            break;
        used.push_back(p);
    }
    return used;
}

inline std::vector<std::string> TextsOf(const LegTranslation& t)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < t.points.size() && t.points[i].x != 0; ++i)
        texts.push_back(t.texts[i]);
    return texts;
}

}  // namespace corvane::testing

namespace corvane {
inline void PrintTo(const GeoPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace corvane
