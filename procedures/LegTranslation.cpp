// The leg translation: one procedure line's tokens become points on the map
// and the leg texts the route writers cut into fields.
//
// Legs that end at no fix are placed in the flat longitude/latitude plane of
// the map, with the program's own degree factor; the numbers it gives are
// the ones pilots have always seen, so the formulas are kept as they are and
// only the places where they give no position at all are cut out.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "navdata/CScan.h"
#include "navdata/MicroDegrees.h"
#include "procedures/ProcedureStore.h"

namespace corvane {

namespace {

const std::string kNoToken;

// A runway-end label is written "%s%s %d , %d" (designator, x, ",", y) and
// read back as words: the designator (at most 3 bytes), x (at most 10), a
// skipped word and y (at most 9), the widths of the buffers it has always
// been read into.
std::optional<GeoPoint> FindRunwayEnd(std::span<const std::string> labels, std::string_view designator)
{
    for (const std::string& label : labels) {
        CScan scan(label);
        std::string name, xText, separator, yText;
        if (!scan.Word(name, 3) || !scan.Word(xText, 10) ||
            !scan.Word(separator, std::numeric_limits<std::size_t>::max()) || !scan.Word(yText, 9))
            continue;
        if (name == designator)
            return GeoPoint{LeadingInt(xText), LeadingInt(yText)};
    }
    return std::nullopt;
}

// 15L -> 33R, 33 -> 15, 09C -> 27C, 18 -> 36, 36 -> 18.
std::string OppositeDesignator(std::string_view designator)
{
    int32_t number = LeadingInt(designator.substr(0, 2)) + 18;
    if (number > 36)
        number -= 36;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(number));
    std::string opposite = text;
    if (designator.size() >= 3) {
        switch (designator[2]) {
        case 'L': opposite += 'R'; break;
        case 'R': opposite += 'L'; break;
        case 'C': opposite += 'C'; break;
        default: break;
        }
    }
    return opposite;
}

bool IsCourseKeyword(const std::string& token) { return token == "TRK" || token == "HDG"; }

int32_t CourseValue(const std::string& token)
{
    int32_t course = LeadingInt(token);
    if (course > 360)
        course -= 360;
    return course;
}

class LegTranslator {
public:
    LegTranslator(const ProcedureStore& store, Tokens& tokens, std::span<const std::string> labels,
                  LegTranslation& out)
        : store_(store), tokens_(tokens), labels_(labels), out_(out)
    {
        // The line is its tokens before the end marker; nothing after it is
        // looked at, however far a rule looks ahead.
        end_ = std::min(tokens_.size(), ProcedureStore::kTokenCapacity);
        for (std::size_t i = 0; i < end_; ++i) {
            if (tokens_[i] == "end") {
                end_ = i;
                break;
            }
        }
    }

    void Run()
    {
        out_.points.fill(GeoPoint{});
        for (p_ = 0; p_ < end_; ++p_) {
            RunwayReference();
            FixLeg();
            UntilAltitude();
            UntilDistanceFromFix();
            Intercept();
        }
        // The points are the slots written, from the first one on: a runway
        // end that no label gives leaves its slot empty, and the procedure
        // ends there. A slot beyond the count that a run of runway
        // references wrote still follows, as it always has.
        std::size_t n = 0;
        while (n < kProcedurePoints && written_[n])
            ++n;
        out_.count = n;
    }

private:
    // t(k): the token k places from the current one; empty outside the line.
    const std::string& T(std::ptrdiff_t k) const
    {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(p_) + k;
        if (i < 0 || static_cast<std::size_t>(i) >= end_)
            return kNoToken;
        return tokens_[static_cast<std::size_t>(i)];
    }

    void Rewrite(std::ptrdiff_t k, const char* text)
    {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(p_) + k;
        if (i >= 0 && static_cast<std::size_t>(i) < end_)
            tokens_[static_cast<std::size_t>(i)] = text;
    }

    void Put(GeoPoint position, std::string text)
    {
        if (count_ >= kProcedurePoints)
            return;
        out_.points[count_] = position;
        out_.texts[count_] = std::move(text);
        written_[count_] = true;
        ++count_;
    }

    std::optional<GeoPoint> Previous(std::size_t back = 1) const
    {
        if (count_ < back)
            return std::nullopt;
        return out_.points[count_ - back];
    }

    // "RNW <designator>": the threshold (text "RNW") and the far end (text
    // the designator). A run of runway references keeps only the last pair.
    void RunwayReference()
    {
        // A "RNW" that ends the line names no runway and refers to none.
        if (T(0) != "RNW" || T(1).empty())
            return;
        if (count_ + 1 >= kProcedurePoints)
            return;
        const std::string& designator = T(1);
        if (const auto threshold = FindRunwayEnd(labels_, designator)) {
            out_.points[count_] = *threshold;
            out_.texts[count_] = "RNW";
            written_[count_] = true;
        }
        if (const auto farEnd = FindRunwayEnd(labels_, OppositeDesignator(designator))) {
            out_.points[count_ + 1] = *farEnd;
            out_.texts[count_ + 1] = designator;
            written_[count_ + 1] = true;
        }
        if (T(2) != "RNW")
            count_ += 2;
    }

    // The speed field of a constrained fix: "SPEED <value>" or the fixed
    // "no value" text.
    std::string SpeedField()
    {
        if (T(1) != "SPEED")
            return " -1000000";
        std::string field = " " + T(2);
        p_ += 2;
        return field;
    }

    // "FIX <name> ...": a fix, plain, overflown, constrained or held. The
    // constraint words it reads are passed over, so that they are not taken
    // for legs of their own.
    void FixLeg()
    {
        if (T(0) != "FIX")
            return;
        if (T(1) == "OVERFLY") {
            const std::string& name = T(2);
            if (const auto position = store_.FindProcedureFix(name))
                Put(*position, name);
            return;
        }
        const std::string name = T(1);
        const auto position = store_.FindProcedureFix(name);
        std::string text;
        if (T(2) == "AT" && T(4) == "BELOW" && T(6) == "AT" && T(7) == "OR") {
            text = name + " " + T(5) + " W " + T(9);
            p_ += 9;
            text += SpeedField();
        } else if (T(2) == "AT" && T(4) == "BELOW" && T(6) != "AT") {
            text = name + " " + T(5) + " B -1000000";
            p_ += 5;
            text += SpeedField();
        } else if (T(2) == "AT" && T(4) == "ABOVE") {
            text = name + " " + T(5) + " A -1000000";
            p_ += 5;
            text += SpeedField();
        } else if (!T(2).empty() && T(2)[0] >= '0' && T(2)[0] <= '9') {
            text = name + " " + T(2) + " - -1000000";
            p_ += 2;
            text += SpeedField();
        } else if (T(-2) == "HOLD" && T(-1) == "AT") {
            text = HoldText(name);
        } else {
            text = name;
            p_ += 1;
        }
        if (position)
            Put(*position, std::move(text));
    }

    // HOLD AT FIX <name> <turn> w w <inbound course> [ALT <alt> [SPEED <spd>]]
    // [SPEED <spd>] LEGTIME <min> | LEGDIST <nm>
    std::string HoldText(const std::string& name)
    {
        const std::string turn = T(2);
        const std::string inboundCourse = T(5);
        const bool withAltitude = T(6) == "ALT";
        std::string text;
        if (withAltitude) {
            text = name + " " + T(7) + " - -1000000";
            text += T(8) == "SPEED" ? " " + T(9) : std::string(" -1000000");
        } else {
            text = name + "    ";
        }
        text += " " + inboundCourse;
        text += turn == "RIGHT" ? " R" : " L";
        p_ += withAltitude ? 8 : 6;
        if (T(0) == "SPEED")
            p_ += 2;
        if (T(0) == "LEGTIME")
            text += " " + T(1) + " -1e+006 230 -1000000 -1000000";
        else if (T(0) == "LEGDIST")
            text += " -1e+006 " + T(1) + " 230 -1000000 -1000000";
        return text;
    }

    // "HDG|TRK <course> UNTIL <altitude>": climb along a course (or the
    // runway axis) until an altitude, at a fixed ten-degree climb.
    void UntilAltitude()
    {
        if (!IsCourseKeyword(T(0)) || T(2) != "UNTIL" || T(4) == "FROM")
            return;
        const double distance = LeadingInt(T(3)) * kClimbGradientFactor / std::tan(kClimbAngle);
        const auto previous = Previous();
        if (!previous)
            return;
        double x = 0;
        double y = 0;
        if (T(-2) == "RNW") {
            const auto threshold = Previous(2);
            if (!threshold)
                return;
            const double dx = static_cast<double>(previous->x) - threshold->x;
            const double dy = static_cast<double>(previous->y) - threshold->y;
            const double length = std::sqrt(dx * dx + dy * dy);
            if (!(length > 0))
                return;
            x = previous->x + distance * (dx / length);
            y = previous->y + distance * (dy / length);
        } else {
            const double angle = (90.0 - LeadingInt(T(1))) * kDegreeFactor;
            x = distance * std::cos(angle) + previous->x;
            y = distance * std::sin(angle) + previous->y;
        }
        const auto xi = TruncateToInt32(x);
        const auto yi = TruncateToInt32(y);
        if (xi && yi)
            Put(GeoPoint{*xi, *yi}, "(" + T(3) + ")");
    }

    // "HDG|TRK <course> UNTIL <distance> FROM FIX <name>": along a course
    // from the previous point until the DME circle of that radius around
    // the fix. The course line is y = a x + b; a north or south course has
    // no such form and gets no point.
    void UntilDistanceFromFix()
    {
        if (!IsCourseKeyword(T(0)) || T(4) != "FROM")
            return;
        const int32_t course = CourseValue(T(1));
        const double radius = LeadingInt(T(3)) * kMicroDegreesPerMile;
        const std::string fixName = T(6);
        std::string text = "(" + fixName + "-" + T(3) + ")";
        Rewrite(5, "xxx");

        const auto previous = Previous();
        const auto fix = store_.FindProcedureFix(fixName);
        if (!previous || !fix || course % 180 == 0)
            return;
        const double px = previous->x;
        const double py = previous->y;
        const double fx = fix->x;
        const double fy = fix->y;
        const double a = 1 / std::tan(course * kDegreeFactor);
        const double b = py - px * a;
        const double qa = 1 + a * a;
        const double qb = a * (b - fy) - fx;
        const double qc = fx * fx + fy * fy - radius * radius + b * b - 2 * fy * b;
        const double discriminant = qb * qb - qa * qc;
        if (!(discriminant >= 0))  // the course line misses the circle
            return;
        const double s = std::sqrt(discriminant);
        const auto x1 = TruncateToInt32((s - qb) / qa);
        const auto x2 = TruncateToInt32((-qb - s) / qa);
        if (!x1 || !x2)
            return;
        // Eastbound, the nearer crossing east of the previous point;
        // westbound, the crossing west of it when it lies between the two.
        bool second = false;
        if (course > 0 && course <= 180 && previous->x < *x1 && previous->x < *x2)
            second = true;
        else if (course > 180 && course <= 360 && *x2 < previous->x && previous->x < *x1)
            second = true;
        const int32_t x = second ? *x2 : *x1;
        const auto y = TruncateToInt32(a * x + b);
        if (y)
            Put(GeoPoint{x, *y}, std::move(text));
    }

    // "HDG|TRK <course> INTERCEPT ... <course> ... FIX <name>": along a
    // course from the previous point until it meets a course through a
    // fix. Parallel courses never meet.
    void Intercept()
    {
        if (!IsCourseKeyword(T(0)) || T(2) != "INTERCEPT")
            return;
        const int32_t ownCourse = CourseValue(T(1));
        const int32_t fixCourse = CourseValue(T(4));
        const std::string fixName = T(7);
        Rewrite(6, "xxx");

        const auto previous = Previous();
        const auto fix = store_.FindProcedureFix(fixName);
        if (!previous || !fix || (int64_t{ownCourse} - fixCourse) % 180 == 0)
            return;
        const double m1 = std::tan(ownCourse * kDegreeFactor);
        const double m2 = std::tan(fixCourse * kDegreeFactor);
        const double px = previous->x;
        const double py = previous->y;
        const double fx = fix->x;
        const double fy = fix->y;
        const double x = (fx * m1 - px * m2 + (py - fy) * m1 * m2) / (m1 - m2);
        const double y = (fx - px + py * m1 - fy * m2) / (m1 - m2);
        const auto xi = TruncateToInt32(x);
        const auto yi = TruncateToInt32(y);
        if (xi && yi)
            Put(GeoPoint{*xi, *yi}, "(INTC)");
    }

    const ProcedureStore& store_;
    Tokens& tokens_;
    std::span<const std::string> labels_;
    LegTranslation& out_;
    std::size_t end_ = 0;
    std::size_t p_ = 0;
    std::size_t count_ = 0;
    std::array<bool, kProcedurePoints> written_{};
};

}  // namespace

void ProcedureStore::TranslateLegs(Tokens& tokens, std::span<const std::string> runwayEndLabels,
                                   LegTranslation& out) const
{
    LegTranslator(*this, tokens, runwayEndLabels, out).Run();
}

}  // namespace corvane
