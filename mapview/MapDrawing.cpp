/*
 * Draws the map through a MapPainter from a fixed table of layers, each with a visibility test, a
 * minimum zoom and a drawing function, painted bottom to top. The first kNavigationDataLayers rows
 * draw the navigation data, which a StaticGeometryKeeper can supply ready-made. The remaining rows
 * draw the plan's overlays. DrawMap draws every row, DrawMapBase only the data, and
 * DrawMapOverlays only the overlays, optionally a chosen subset. TraceMapOverlays records one
 * footprint per overlay row. LabelIndex buckets label anchors into one-degree cells so label
 * layers can visit only entries near the label area. OverlayDigest hashes what the overlays read
 * from the plan.
 */
#include "MapDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "mapview/Digest.h"
#include "procedures/LegLine.h"
#include "navdata/CScan.h"

namespace corvane {
namespace {

constexpr Rgb kAirwayColor{45, 45, 45};
constexpr Rgb kGridColor{85, 85, 85};
constexpr Rgb kCoastlineColor{255, 255, 0};
constexpr Rgb kIcaoColor{86, 206, 255};
constexpr Rgb kFixNameColor{150, 150, 150};
constexpr Rgb kNdbColor{255, 0, 0};
constexpr Rgb kVorColor{160, 0, 255};
constexpr Rgb kRunwayColor{255, 255, 255};
constexpr Rgb kIlsColor{0, 255, 0};
constexpr Rgb kTerminalFixColor{255, 255, 0};
constexpr Rgb kPathColor{0, 0, 255};
constexpr Rgb kHoldingColor{25, 200, 255};
constexpr Rgb kRouteColor{255, 0, 255};
// The first run of a queried airway uses this colour; the runs after each change of airway take
// theirs from kQueryRunColors.
constexpr Rgb kQueryFirstColor{128, 255, 128};
constexpr Rgb kQueryBoxColor{0, 0, 0};
constexpr Rgb kQueryTextColor{255, 255, 255};
constexpr Rgb kQueryAirwayBoxColor{180, 0, 0};
// Colour of the queried airway's strip after its u-th change of airway;
// from the eleventh change on the colour stays.
constexpr Rgb kQueryRunColors[10] = {
    {0, 255, 255}, {0, 128, 255},  {255, 128, 255}, {255, 60, 60},   {255, 255, 60},
    {255, 128, 60}, {0, 128, 0},   {255, 255, 255}, {128, 128, 60}, {128, 60, 0},
};

constexpr std::string_view kArial = "Arial";
// The second face, used for terminal fix names and for the names on the queried airway's boxes;
// the other label layers use kArial.
constexpr std::string_view kGulim = "굴림";

// Consecutive airway fixes farther apart than 29 degrees are not joined:
// such a line would run across the whole map (the 180-degree meridian).
constexpr int64_t kAirwayBreakDistance = 29'000'000;
// How much of the navaid and runway tables the map draws; these are less
// than the tables hold.
constexpr std::size_t kNdbDrawLimit = 7'900;
// Counted in points, four per outline, so at most 14,175 outlines are drawn.
constexpr std::size_t kOutlinePointLimit = 56'700;
// Counted in points, three per triangle, so at most 3,867 triangles are drawn.
constexpr std::size_t kIlsPointLimit = 11'600;
// The same count as the route points Framing puts in a picture, so the fitted frame and the drawn
// route agree.
constexpr std::size_t kRouteDrawLimit = 200;
// A route leg spanning more than 300 degrees of longitude crosses the
// 180-degree meridian.
constexpr int64_t kMeridianJump = 300'000'000;

constexpr double kPiApprox = 3.141592;
constexpr double kDegreesToRadians = 0.01745328888888889;

// One label layer: the font lives exactly as long as the layer.
class LabelLayer {
public:
    // The font is created here and destroyed in the destructor, so every way out of a drawing
    // function frees it. anchors_ is kept by reference, so the optional passed in must outlive the
    // layer.
    LabelLayer(MapPainter& painter, std::string_view face, int height, const std::optional<MapRect>& anchors)
        : painter_(painter), font_(painter.CreateFont(face, height)), anchors_(anchors)
    {
    }
    ~LabelLayer() { painter_.DestroyFont(font_); }
    LabelLayer(const LabelLayer&) = delete;
    LabelLayer& operator=(const LabelLayer&) = delete;

    // Whether a label at this anchor could show at all.
    bool Visible(float x, float y) const { return !anchors_ || anchors_->Contains(x, y); }

    // An empty text draws nothing either, so the culling pass leaves out
    // the never-loaded entries of the tables as well.
    void Draw(float x, float y, std::string_view text)
    {
        // Without a label area no culling happens, and even empty texts are handed to the painter.
        if (anchors_ && (text.empty() || !anchors_->Contains(x, y)))
            return;
        painter_.DrawLabel(font_, x, y, 0.0f, text);
    }

private:
    MapPainter& painter_;
    MapPainter::FontHandle font_;
    const std::optional<MapRect>& anchors_;
};

// Labels are placed and culled in float, and LabelIndex uses the same conversion, so an entry is
// indexed under the cell in which it is later tested.
float LabelCoordinate(int64_t value) { return static_cast<float>(value); }

// Only exactly 1 counts as on; any other value, including 2 or -1, is off.
bool On(int32_t flag) { return flag == 1; }

// Straight distance in micro-degrees, truncated to an integer.
int64_t Distance(GeoPoint a, GeoPoint b)
{
    // The difference is taken in double, so two extreme int32 coordinates cannot overflow.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
}

// Walks the whole airway table as line strips and starts a new strip where the sequence number is
// 1 (the first fix of an airway) or where the step from the previous fix exceeds 29 degrees.
void DrawAirwayStrips(const NavigationDatabase& database, MapPainter& painter)
{
    painter.Begin(MapPainter::Primitive::LineStrip);
    for (std::size_t i = 0; i < NavigationDatabase::kAirwayCapacity; ++i) {
        const GeoPoint p = database.airwayFixPositions[i];
        if (i > 0 &&
            (database.airwaySequence[i] == 1 || Distance(p, database.airwayFixPositions[i - 1]) > kAirwayBreakDistance)) {
            painter.End();
            painter.Begin(MapPainter::Primitive::LineStrip);
        }
        painter.Vertex(p.x, p.y);
    }
    painter.End();
}

// A static layer's geometry from the keeper when there is one, else its
// primitives.
void DrawKeptOrNot(const NavigationDatabase& database, StaticLayer layer, MapPainter& painter,
                   StaticGeometryKeeper* keeper)
{
    // When there is no keeper, or the keeper cannot draw the layer, the same primitives are issued
    // directly, so the picture is the same either way.
    if (keeper == nullptr || !keeper->Draw(layer, painter))
        DrawStaticGeometry(database, layer, painter);
}

void DrawAirways(const NavigationDatabase& database, MapPainter& painter, StaticGeometryKeeper* keeper)
{
    painter.SetColor(kAirwayColor);
    DrawKeptOrNot(database, StaticLayer::Airways, painter, keeper);
}

// Grid spacing in thousandths of a degree, coarser as the map shows more.
int32_t GridSpacing(int32_t zoom)
{
    if (zoom < 4)
        return 30'000;
    if (zoom < 32)
        return 60'000;
    return 90'000;
}

// Lines wholly outside `visible` are left out: at the closest zoom the grid
// has some fifty thousand lines, of which a handful cross the screen.
void DrawGrid(int32_t zoom, MapPainter& painter, const std::optional<MapRect>& visible)
{
    painter.SetColor(kGridColor);
    // std::max keeps a zoom of 0 or below from dividing by zero. The integer step reaches 0 once
    // the zoom exceeds the spacing, and then no grid is drawn instead of looping forever.
    const int64_t step = GridSpacing(zoom) / std::max(zoom, 1);
    if (step <= 0)
        return;
    // Meridians run from -180 degrees in whole steps up to +180 inclusive; with a step of 7,500
    // that is m = 0 to 48, 49 lines.
    for (int64_t m = 0; m * step - 180'000 <= 180'000; ++m) {
        // Thousandths of a degree times 1,000 give the micro-degrees the painter draws in.
        const double x = static_cast<double>((m * step - 180'000) * 1'000);
        if (visible && (x < visible->minX || x > visible->maxX))
            continue;
        painter.Begin(MapPainter::Primitive::LineStrip);
        painter.Vertex(x, -90'000'000);
        painter.Vertex(x, 90'000'000);
        painter.End();
    }
    // The last parallel is the first one at or beyond +90 degrees: +90
    // itself when the step divides 180 degrees, one step past it otherwise.
    for (int64_t m = 0;; ++m) {
        // With a step of 1,406, m = 128 gives 89,968 and m = 129 gives 91,374, which is drawn and
        // ends the loop, so the top of the map is always covered.
        const int64_t thousandths = m * step - 90'000;
        const double y = static_cast<double>(thousandths * 1'000);
        if (!visible || (y >= visible->minY && y <= visible->maxY)) {
            painter.Begin(MapPainter::Primitive::LineStrip);
            painter.Vertex(-180'000'000, y);
            painter.Vertex(180'000'000, y);
            painter.End();
        }
        if (thousandths >= 90'000)
            break;
    }
}

// A pen value of 0 lifts the pen: the strip so far ends, and point i starts the next strip.
void DrawCoastlineStrips(const NavigationDatabase& database, MapPainter& painter)
{
    painter.Begin(MapPainter::Primitive::LineStrip);
    for (std::size_t i = 0; i < NavigationDatabase::kCoastlineCapacity; ++i) {
        if (i > 0 && database.coastlinePens[i] == 0) {
            painter.End();
            painter.Begin(MapPainter::Primitive::LineStrip);
        }
        const GeoPoint p = database.coastlinePoints[i];
        painter.Vertex(p.x, p.y);
    }
    painter.End();
}

void DrawCoastline(const NavigationDatabase& database, MapPainter& painter, StaticGeometryKeeper* keeper)
{
    painter.SetColor(kCoastlineColor);
    DrawKeptOrNot(database, StaticLayer::Coastline, painter, keeper);
}

// Calls draw(i) for every entry of a table that may show: those the
// keeper's label index finds near the label area, or all of them.
template <typename DrawEntry>
void ForEachLabelEntry(LabelTable table, std::size_t count, const std::optional<MapRect>& anchors,
                       const StaticGeometryKeeper* keeper, DrawEntry&& draw)
{
    // The index is used only with a keeper that has one; otherwise every entry is visited.
    const LabelIndex* index = keeper != nullptr ? keeper->Labels() : nullptr;
    const auto drawEntry = [&](uint32_t i) {
        // Ids the index yields beyond the table's drawn count are ignored, which keeps the NDB
        // limit in force.
        if (i < count)
            draw(static_cast<std::size_t>(i));
    };
    // When there is no label area or no index, or when ForEachNear returns false, every entry is
    // visited in order instead.
    if (anchors && index != nullptr && index->ForEachNear(table, *anchors, drawEntry))
        return;
    for (std::size_t i = 0; i < count; ++i)
        draw(i);
}

void DrawIcaoCodes(const NavigationDatabase& database, MapPainter& painter, const std::optional<MapRect>& anchors,
                   const StaticGeometryKeeper* keeper)
{
    LabelLayer labels(painter, kArial, 14, anchors);
    painter.SetColor(kIcaoColor);
    ForEachLabelEntry(LabelTable::AirportCodes, NavigationDatabase::kAirportCapacity, anchors, keeper,
                      [&](std::size_t i) {
                          const GeoPoint p = database.airportPositions[i];
                          labels.Draw(LabelCoordinate(p.x), LabelCoordinate(p.y), database.airportIcaos[i]);
                      });
}

void DrawFixNames(const NavigationDatabase& database, MapPainter& painter, const std::optional<MapRect>& anchors,
                  const StaticGeometryKeeper* keeper)
{
    LabelLayer labels(painter, kArial, 12, anchors);
    painter.SetColor(kFixNameColor);
    ForEachLabelEntry(LabelTable::FixNames, NavigationDatabase::kAirwayCapacity, anchors, keeper,
                      [&](std::size_t i) {
                          const GeoPoint p = database.airwayFixPositions[i];
                          labels.Draw(LabelCoordinate(p.x), LabelCoordinate(p.y), database.airwayFixNames[i]);
                      });
}

// The polygon round a navaid, a vertex every `stepDegrees` degrees.
void DrawNavaidSymbol(MapPainter& painter, GeoPoint p, double radius, int stepDegrees)
{
    // There is one vertex every stepDegrees: 12 for an NDB (30 degrees) and 6 for a VOR (60
    // degrees). The angle goes through float before cos and sin.
    painter.Begin(MapPainter::Primitive::LineLoop);
    for (int a = 0; a < 360; a += stepDegrees) {
        const float radians = static_cast<float>(a * kPiApprox / 180);
        const float x = static_cast<float>(p.x + radius * std::cos(static_cast<double>(radians)));
        const float y = static_cast<float>(p.y + radius * std::sin(static_cast<double>(radians)));
        painter.Vertex(x, y);
    }
    painter.End();
}

// The "IDENT(FREQ)" label up and right of a navaid.
void DrawNavaidLabel(LabelLayer& labels, GeoPoint p, const std::string& ident, const std::string& frequency,
                     int32_t labelOffset, std::string& text)
{
    // The offset is added in 64 bits before the float conversion, the same sum LabelIndex::Build
    // indexes, so culled and drawn anchors agree.
    const float lx = LabelCoordinate(static_cast<int64_t>(p.x) + labelOffset);
    const float ly = LabelCoordinate(static_cast<int64_t>(p.y) + labelOffset);
    // The text is built only for a label that can show. The caller's buffer is reused across
    // navaids to keep its capacity.
    if (labels.Visible(lx, ly)) {
        text.assign(ident);
        text += '(';
        text += frequency;
        text += ')';
        labels.Draw(lx, ly, text);
    }
}

// Points into one navaid kind's parallel arrays in the database. drawn is how many entries the map
// uses, and labelOffset and radius are in micro-degrees. symbols and labels name the kept layer
// and the index grid of this kind.
struct NavaidTable {
    const GeoPoint* positions;
    const std::string* idents;
    const std::string* frequencies;
    std::size_t drawn;
    int32_t labelOffset;
    double radius;
    int stepDegrees;
    StaticLayer symbols;
    LabelTable labels;
};

NavaidTable Ndbs(const NavigationDatabase& database)
{
    return {database.ndbPositions.data(), database.ndbIdents.data(), database.ndbFrequencies.data(),
            kNdbDrawLimit, 8'000, 5'000, 30, StaticLayer::NdbSymbols, LabelTable::Ndbs};
}

NavaidTable Vors(const NavigationDatabase& database)
{
    return {database.vorPositions.data(), database.vorIdents.data(), database.vorFrequencies.data(),
            NavigationDatabase::kVorCapacity, 10'000, 10'000, 60, StaticLayer::VorSymbols, LabelTable::Vors};
}

// Navaid labels get a font one size larger from zoom 64 on.
int NavaidFontHeight(int32_t zoom) { return zoom >= 64 ? 13 : 12; }

// Each navaid's label and then its symbol; with kept symbols, all of them
// first and the labels after (the same colour, so the same pixels).
void DrawNavaids(const NavaidTable& table, Rgb color, int32_t zoom,
                 MapPainter& painter, const std::optional<MapRect>& anchors, StaticGeometryKeeper* keeper)
{
    LabelLayer labels(painter, kArial, NavaidFontHeight(zoom), anchors);
    painter.SetColor(color);
    std::string text;
    // With kept symbols, every symbol is drawn in one go by the keeper, and only the labels are
    // visited, through the index.
    const bool kept = keeper != nullptr && keeper->Draw(table.symbols, painter);
    if (kept) {
        ForEachLabelEntry(table.labels, table.drawn, anchors, keeper, [&](std::size_t i) {
            DrawNavaidLabel(labels, table.positions[i], table.idents[i], table.frequencies[i], table.labelOffset,
                            text);
        });
        return;
    }
    // Without kept symbols, every drawn entry is visited, label first and then symbol, in table
    // order.
    for (std::size_t i = 0; i < table.drawn; ++i) {
        DrawNavaidLabel(labels, table.positions[i], table.idents[i], table.frequencies[i], table.labelOffset, text);
        DrawNavaidSymbol(painter, table.positions[i], table.radius, table.stepDegrees);
    }
}

void DrawLoop(MapPainter& painter, const GeoPoint* points, std::size_t count)
{
    painter.Begin(MapPainter::Primitive::LineLoop);
    for (std::size_t i = 0; i < count; ++i)
        painter.Vertex(points[i].x, points[i].y);
    painter.End();
}

void DrawRunwayOutlineLoops(const NavigationDatabase& database, MapPainter& painter)
{
    // The first empty record ends the walk, so records after a gap are not drawn; the loop also
    // stops once the point limit is reached.
    for (std::size_t o = 0; o < NavigationDatabase::kCachedOutlineCapacity && o * 4 < kOutlinePointLimit; ++o) {
        const RunwayOutline& outline = database.cachedOutlines[o];
        if (IsEmptyRecord(outline))
            break;
        DrawLoop(painter, outline.corners, 4);
    }
}

void DrawIlsTriangleLoops(const NavigationDatabase& database, MapPainter& painter)
{
    for (std::size_t t = 0; t < NavigationDatabase::kCachedIlsCapacity && t * 3 < kIlsPointLimit; ++t) {
        const IlsTriangle& triangle = database.cachedIlsTriangles[t];
        if (IsEmptyRecord(triangle))
            break;
        // The apex comes first, then the two base corners, closed as one loop.
        const GeoPoint corners[3] = {triangle.apex, triangle.base1, triangle.base2};
        DrawLoop(painter, corners, 3);
    }
}

void DrawCachedRunways(const NavigationDatabase& database, MapPainter& painter, StaticGeometryKeeper* keeper)
{
    painter.SetColor(kRunwayColor);
    DrawKeptOrNot(database, StaticLayer::RunwayOutlines, painter, keeper);
    painter.SetColor(kIlsColor);
    DrawKeptOrNot(database, StaticLayer::IlsTriangles, painter, keeper);
}

// The runways and ILS of the departure or arrival airport, by their counts
// (never beyond the tables, whatever the counts say).
template <std::size_t OutlinePoints, std::size_t IlsPoints>
void DrawAirportGeometry(MapPainter& painter, int32_t outlineCount, const std::array<GeoPoint, OutlinePoints>& outlines,
                         int32_t ilsCount, const std::array<GeoPoint, IlsPoints>& ils)
{
    // A negative count gives zero, and a count above the array's size is capped, so a bad count
    // never reads outside the array.
    const auto clamp = [](int32_t count, std::size_t capacity) {
        return count < 0 ? std::size_t{0} : std::min(static_cast<std::size_t>(count), capacity);
    };
    painter.SetColor(kRunwayColor);
    // Each loop takes four points from i, and i + 4 <= OutlinePoints keeps the last loop inside
    // the array; a count of 8 draws the loops at 0 and 4.
    for (std::size_t i = 0; i < clamp(outlineCount, OutlinePoints) && i + 4 <= OutlinePoints; i += 4)
        DrawLoop(painter, &outlines[i], 4);
    painter.SetColor(kIlsColor);
    for (std::size_t i = 0; i < clamp(ilsCount, IlsPoints) && i + 3 <= IlsPoints; i += 3)
        DrawLoop(painter, &ils[i], 3);
}

void DrawTerminalFixNames(const PlanPaths& plan, MapPainter& painter, const std::optional<MapRect>& anchors)
{
    LabelLayer labels(painter, kGulim, 9, anchors);
    painter.SetColor(kTerminalFixColor);
    // The first name "end" marks the end of the list, and nothing after it is drawn.
    for (std::size_t i = 0; i < PlanPaths::kTerminalFixCapacity; ++i) {
        if (plan.terminalFixNames[i] == "end")
            break;
        const GeoPoint p = plan.terminalFixPositions[i];
        labels.Draw(LabelCoordinate(p.x), LabelCoordinate(p.y), plan.terminalFixNames[i]);
    }
}

// The racetrack of a hold ending the approach at `fix`: straight legs of
// 45,000 and half circles of radius 15,000 micro-degrees, the fix at the
// inbound end of one straight leg, turning to the right for "R".
void DrawHolding(MapPainter& painter, GeoPoint fix, std::string_view legLine)
{
    // Cut as the route-file writer cuts it: field 5 the inbound course,
    // field 6 the turn direction, both empty unless the leg is a hold.
    LegFields fields;
    SplitLegLine(legLine, fields);
    const std::string& turn = fields[6];
    // A leg that is not a hold has an empty turn field, and then nothing is drawn.
    if (turn.empty())
        return;
    const int32_t inboundCourse = LeadingInt(fields[5]);
    // In the rotated frame the x axis runs along the inbound course and positive y lies to its
    // left. A right turn therefore puts the racetrack on the negative side, with its inbound leg
    // ending at the fix and the other leg 30,000 to the right.
    const double sideOffset = (turn == "R") ? -15'000 : 15'000;

    painter.PushMatrix();
    painter.Translate(fix.x, fix.y, 0);
    // Compass course (clockwise from north) to an angle from the x axis.
    painter.RotateZ(450.0 - inboundCourse);
    // This moves the origin 45,000 back along the course and to the racetrack's centre line, so
    // the first arc's centre sits behind the fix and the far arc's centre sits abreast of it.
    painter.Translate(-45'000, sideOffset, 0);
    painter.SetColor(kHoldingColor);
    painter.Begin(MapPainter::Primitive::LineLoop);
    // Arc angles are rounded through float before cos and sin, the same as the second arc's
    // angles.
    const auto firstArcRadians = [](int a) { return static_cast<double>(static_cast<float>(a * kDegreesToRadians)); };
    // From 90 to 270 degrees in steps of 20 gives ten vertices, both ends included, tracing the
    // half circle behind the fix.
    for (int a = 90; a <= 270; a += 20)
        painter.Vertex(15'000 * std::cos(firstArcRadians(a)), 15'000 * std::sin(firstArcRadians(a)));
    const double x0 = 15'000 * std::cos(firstArcRadians(270));
    const double y0 = 15'000 * std::sin(firstArcRadians(270));
    painter.Vertex(x0, y0);
    painter.Vertex(x0 + 45'000, y0);
    // From 270 to 450 degrees gives ten more vertices for the far half circle. The loop then
    // closes back to the first vertex, which draws the remaining straight leg.
    for (int a = 270; a <= 450; a += 20) {
        const double radians = static_cast<float>(a * kPiApprox / 180);
        painter.Vertex(x0 + 45'000 + 15'000 * std::cos(radians), y0 + 15'000 + 15'000 * std::sin(radians));
    }
    painter.End();
    // Restoring the matrix keeps the hold's rotation and translation from moving the layers drawn
    // after it.
    painter.PopMatrix();
}

// approachLegs, when given, runs in step with the path's points, so the leg text of the last drawn
// point describes the hold; only the approach layer passes it.
void DrawPath(MapPainter& painter, const PlanPaths::Path& path, const std::string* approachLegs)
{
    painter.SetColor(kPathColor);
    // Paths are drawn three wide, and the width is set back to 1 afterwards for the layers that
    // follow.
    painter.SetLineWidth(3);
    painter.Begin(MapPainter::Primitive::LineStrip);
    const std::size_t n = PathLength(path);
    for (std::size_t i = 0; i < n; ++i)
        painter.Vertex(path[i].x, path[i].y);
    painter.End();
    // Without a drawn approach point there is nothing to hold at.
    if (approachLegs && n > 0)
        DrawHolding(painter, path[n - 1], approachLegs[n - 1]);
    painter.SetLineWidth(1);
}

void DrawRoute(const PlanPaths& plan, MapPainter& painter)
{
    painter.SetColor(kRouteColor);
    painter.SetLineWidth(3);
    painter.Begin(MapPainter::Primitive::LineStrip);
    const std::size_t n = std::min(RouteLength(plan), kRouteDrawLimit);
    for (std::size_t i = 0; i < n; ++i) {
        const GeoPoint p = plan.routePositions[i];
        // The last point drawn looks on to the slot after it, as it always
        // has: the next route point, or a cleared slot.
        const GeoPoint next = i + 1 < RouteLength(plan) ? plan.routePositions[i + 1] : GeoPoint{};
        if (std::llabs(static_cast<int64_t>(p.x) - next.x) > kMeridianJump) {
            // Across the 180-degree meridian: run on to the next point's
            // mirror on this side, then start afresh on the other side.
            painter.Vertex(p.x, p.y);
            // For example, p.x 179,500,000 and next.x -179,800,000 differ by 359,300,000, which is
            // more than kMeridianJump, so this vertex is placed at x 179,800,000 and a new strip
            // begins.
            painter.Vertex(-static_cast<double>(next.x), next.y);
            painter.End();
            painter.Begin(MapPainter::Primitive::LineStrip);
        } else {
            painter.Vertex(p.x, p.y);
        }
    }
    painter.End();
    painter.SetLineWidth(1);
}

void DrawQuad(MapPainter& painter, double left, double bottom, double right, double top)
{
    // Counter-clockwise: a front face, filled.
    painter.Begin(MapPainter::Primitive::Quads);
    painter.Vertex(left, bottom);
    painter.Vertex(right, bottom);
    painter.Vertex(right, top);
    painter.Vertex(left, top);
    painter.End();
}

void DrawQueriedAirway(const PlanPaths& plan, int32_t zoom, MapPainter& painter, const std::optional<MapRect>& anchors)
{
    // Only as many fixes as the shortest of the three lists are used, so every index below is
    // valid in all of them.
    const std::size_t count =
        std::min({plan.queryAirwayNames.size(), plan.queryFixNames.size(), plan.queryFixPositions.size()});
    if (count == 0)
        return;
    const auto& names = plan.queryAirwayNames;
    const auto& fixes = plan.queryFixNames;
    const auto& positions = plan.queryFixPositions;
    painter.SetLineWidth(2);

    // One strip per airway run, each run in its own colour.
    std::string current = names[0];
    painter.SetColor(kQueryFirstColor);
    painter.Begin(MapPainter::Primitive::LineStrip);
    std::size_t changes = 0;
    for (std::size_t j = 0; j < count; ++j) {
        if (names[j] != current) {
            painter.End();
            ++changes;
            // After the tenth change the colour is no longer changed, so later runs keep the last
            // colour of the list.
            if (changes <= std::size(kQueryRunColors))
                painter.SetColor(kQueryRunColors[changes - 1]);
            painter.Begin(MapPainter::Primitive::LineStrip);
            current = names[j];
        }
        painter.Vertex(positions[j].x, positions[j].y);
    }
    painter.End();

    // Every fix name on a dark box; every segment within one airway gets
    // the airway's name on a red box at its midpoint.
    {
        LabelLayer fixLabels(painter, kArial, 12, anchors);
        LabelLayer airwayLabels(painter, kGulim, 11, anchors);
        // The box sizes are multiples of k, so the boxes scale with the zoom along with the
        // labels.
        const double k = LabelBoxUnit(zoom);
        current = names[0];
        bool first = true;
        for (std::size_t j = 0; j < count; ++j) {
            const double x = positions[j].x;
            const double y = positions[j].y;
            painter.SetColor(kQueryBoxColor);
            // Each fix gets a box from 50 units left of and below its anchor to 600 units right
            // and 150 units above.
            DrawQuad(painter, x - 50 * k, y - 50 * k, x + 600 * k, y + 150 * k);
            painter.SetColor(kQueryTextColor);
            const float lx = LabelCoordinate(positions[j].x);
            const float ly = LabelCoordinate(positions[j].y);
            // The first fix has no previous point, so it gets only its own name.
            if (names[j] == current && first) {
                fixLabels.Draw(lx, ly, fixes[j]);
            } else if (names[j] == current) {
                const int64_t ax = positions[j].x;
                const int64_t ay = positions[j].y;
                const int64_t bx = positions[j - 1].x;
                const int64_t by = positions[j - 1].y;
                // This is the midpoint in integer arithmetic: with ax = 10 and bx = 3 it is 10 - 7
                // / 2 = 7, the same whichever point is larger.
                const int64_t mx = std::max(ax, bx) - std::llabs(ax - bx) / 2;
                const int64_t my = std::max(ay, by) - std::llabs(ay - by) / 2;
                const double boxX = static_cast<double>(mx);
                // The airway box sits 8,000 micro-degrees above the midpoint, and its label is
                // placed at the same height.
                const double boxY = static_cast<double>(my) + 8'000;
                painter.SetColor(kQueryAirwayBoxColor);
                DrawQuad(painter, boxX - 50 * k, boxY - 50 * k, boxX + 800 * k, boxY + 210 * k);
                painter.SetColor(kQueryTextColor);
                airwayLabels.Draw(LabelCoordinate(mx), LabelCoordinate(my + 8'000), names[j]);
                fixLabels.Draw(lx, ly, fixes[j]);
            } else {
                // The jump from one airway to the next gets no airway label.
                fixLabels.Draw(lx, ly, fixes[j]);
                // The first fix of a new airway gets only its name; segments from there on carry
                // the new airway's label.
                current = names[j];
            }
            first = false;
        }
    }
    painter.SetLineWidth(1);
}

// What a layer's row hands to its drawing.
struct LayerFrame {
    const MapScene& scene;
    MapPainter& painter;
    const std::optional<MapRect>& labelAnchors;
    StaticGeometryKeeper* keeper;
};

// One layer of the map: drawn when its flag is on and the map is zoomed in
// at least to its minimum zoom.
struct MapLayer {
    // Plain function pointers, so the layer table can be constexpr.
    bool (*shown)(const MapScene&);
    int32_t minimumZoom;
    void (*draw)(const LayerFrame&);
};

// No int32 zoom is below this, so rows with it pass the zoom test at every zoom.
constexpr int32_t kAnyZoom = std::numeric_limits<int32_t>::min();

bool Always(const MapScene&) { return true; }

// Each flag gets its own function, instantiated from a pointer to member, so the table holds
// ordinary function pointers.
template <int32_t MapViewState::*Flag>
bool ViewFlag(const MapScene& scene)
{
    return On(scene.view.*Flag);
}

template <int32_t PlanPaths::*Flag>
bool PlanFlag(const MapScene& scene)
{
    return On(scene.plan.*Flag);
}

bool EitherAirportShown(const MapScene& scene)
{
    // Terminal fix names are drawn when either airport's runways and ILS are drawn, and only from
    // zoom 64 on.
    return On(scene.plan.departureGeometryShown) || On(scene.plan.arrivalGeometryShown);
}

// Draws a procedure path without a hold; only the approach row passes leg texts to DrawPath.
template <PlanPaths::Path PlanPaths::*Path>
void DrawProcedurePath(const LayerFrame& f)
{
    DrawPath(f.painter, f.scene.plan.*Path, nullptr);
}

// The layers bottom to top: the navigation data, then the plan's overlays.
// The order is the picture: a later layer paints over an earlier one.
constexpr MapLayer kMapLayers[] = {
    {ViewFlag<&MapViewState::showAirways>, kAnyZoom,
     [](const LayerFrame& f) { DrawAirways(f.scene.database, f.painter, f.keeper); }},
    {ViewFlag<&MapViewState::showGrid>, kAnyZoom, [](const LayerFrame& f) {
         // The grid is culled by the keeper's visible area, not by the label area; without a
         // keeper every grid line is drawn.
         DrawGrid(f.scene.view.zoom, f.painter,
                  f.keeper != nullptr ? f.keeper->VisibleArea() : std::optional<MapRect>{});
     }},
    {Always, kAnyZoom, [](const LayerFrame& f) { DrawCoastline(f.scene.database, f.painter, f.keeper); }},
    {ViewFlag<&MapViewState::showIcaoCodes>, 4,
     [](const LayerFrame& f) { DrawIcaoCodes(f.scene.database, f.painter, f.labelAnchors, f.keeper); }},
    {ViewFlag<&MapViewState::showFixNames>, 8,
     [](const LayerFrame& f) { DrawFixNames(f.scene.database, f.painter, f.labelAnchors, f.keeper); }},
    {ViewFlag<&MapViewState::showNdbFrequencies>, 8,
     [](const LayerFrame& f) {
         DrawNavaids(Ndbs(f.scene.database), kNdbColor, f.scene.view.zoom, f.painter,
                     f.labelAnchors, f.keeper);
     }},
    {ViewFlag<&MapViewState::showVorFrequencies>, 8,
     [](const LayerFrame& f) {
         DrawNavaids(Vors(f.scene.database), kVorColor, f.scene.view.zoom, f.painter,
                     f.labelAnchors, f.keeper);
     }},
    {ViewFlag<&MapViewState::showRunways>, kAnyZoom,
     [](const LayerFrame& f) { DrawCachedRunways(f.scene.database, f.painter, f.keeper); }},
    {PlanFlag<&PlanPaths::departureGeometryShown>, kAnyZoom,
     [](const LayerFrame& f) {
         const PlanPaths& plan = f.scene.plan;
         DrawAirportGeometry(f.painter, plan.departureOutlineCount, plan.departureOutlines, plan.departureIlsCount,
                             plan.departureIls);
     }},
    {PlanFlag<&PlanPaths::arrivalGeometryShown>, kAnyZoom,
     [](const LayerFrame& f) {
         const PlanPaths& plan = f.scene.plan;
         DrawAirportGeometry(f.painter, plan.arrivalOutlineCount, plan.arrivalOutlines, plan.arrivalIlsCount,
                             plan.arrivalIls);
     }},
    {EitherAirportShown, 64,
     [](const LayerFrame& f) { DrawTerminalFixNames(f.scene.plan, f.painter, f.labelAnchors); }},
    {PlanFlag<&PlanPaths::showSidPath>, kAnyZoom, DrawProcedurePath<&PlanPaths::sidPath>},
    {PlanFlag<&PlanPaths::showSidTransitionPath>, kAnyZoom, DrawProcedurePath<&PlanPaths::sidTransitionPath>},
    // The approach ends in the holding its last leg text describes.
    {PlanFlag<&PlanPaths::showApproachPath>, kAnyZoom,
     [](const LayerFrame& f) { DrawPath(f.painter, f.scene.plan.approachPath, f.scene.approachLegs.data()); }},
    {PlanFlag<&PlanPaths::showApproachTransitionPath>, kAnyZoom,
     DrawProcedurePath<&PlanPaths::approachTransitionPath>},
    {PlanFlag<&PlanPaths::showStarPath>, kAnyZoom, DrawProcedurePath<&PlanPaths::starPath>},
    {PlanFlag<&PlanPaths::showStarTransitionPath>, kAnyZoom, DrawProcedurePath<&PlanPaths::starTransitionPath>},
    {PlanFlag<&PlanPaths::showRoute>, kAnyZoom, [](const LayerFrame& f) { DrawRoute(f.scene.plan, f.painter); }},
    {PlanFlag<&PlanPaths::showQueriedAirway>, kAnyZoom,
     [](const LayerFrame& f) { DrawQueriedAirway(f.scene.plan, f.scene.view.zoom, f.painter, f.labelAnchors); }},
};

// The first rows of kMapLayers draw the navigation data, the rest the
// plan's overlays.
constexpr std::size_t kNavigationDataLayers = 8;
// Guarantees at least one overlay row, so the overlay ranges below are never empty or inverted.
static_assert(kNavigationDataLayers < std::size(kMapLayers));

// Draws rows first up to, but not including, end, each only when its test passes and the view's
// zoom reaches the row's minimum.
void DrawLayers(const MapScene& scene, const LayerFrame& frame, std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        const MapLayer& layer = kMapLayers[i];
        if (layer.shown(scene) && scene.view.zoom >= layer.minimumZoom)
            layer.draw(frame);
    }
}

}  // namespace

// Columns are one degree wide from -180 degrees: x = 126,500,000 gives floor(306.5) = 306. Values
// beyond the world are clamped to the edge columns, so every anchor gets a cell.
int64_t LabelIndex::Column(double x)
{
    return static_cast<int64_t>(std::clamp(std::floor((x + 180'000'000.0) / 1e6), 0.0, kColumns - 1.0));
}

// Rows are one degree high from -90 degrees: y = 37,400,000 gives 127, with clamping as for
// columns.
int64_t LabelIndex::Row(double y)
{
    return static_cast<int64_t>(std::clamp(std::floor((y + 90'000'000.0) / 1e6), 0.0, kRows - 1.0));
}

// Builds one grid per label table by counting sort: it counts the entries per cell, turns the
// counts into start offsets by prefix sums, then writes entry ids into their cells. Within a cell,
// ids stay in table order.
void LabelIndex::Build(const NavigationDatabase& database)
{
    const auto grid = [](std::size_t count, const auto& anchorOf, const auto& skip) {
        Grid g;
        std::vector<uint32_t> cellOf(count, 0);
        g.cellStart.assign(static_cast<std::size_t>(kColumns * kRows + 1), 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (skip(i)) {
                // Skipped entries are marked so the fill pass leaves them out; UINT32_MAX is never
                // a real cell number.
                cellOf[i] = UINT32_MAX;
                continue;
            }
            const auto [x, y] = anchorOf(i);
            const auto cell = static_cast<uint32_t>(Row(y) * kColumns + Column(x));
            cellOf[i] = cell;
            // Counting into cell + 1 means that, after the prefix sums, cellStart[c] is where cell
            // c begins and cellStart[c + 1] is where it ends.
            ++g.cellStart[cell + 1];
        }
        for (std::size_t c = 1; c < g.cellStart.size(); ++c)
            g.cellStart[c] += g.cellStart[c - 1];
        g.entries.resize(g.cellStart.back());
        // fill holds the next write position of each cell, starting at each cell's beginning.
        std::vector<uint32_t> fill(g.cellStart.begin(), g.cellStart.end() - 1);
        for (std::size_t i = 0; i < count; ++i)
            if (cellOf[i] != UINT32_MAX)
                g.entries[fill[cellOf[i]]++] = static_cast<uint32_t>(i);
        return g;
    };
    const auto at = [](const GeoPoint& p, int64_t offset) {
        return std::pair<double, double>{LabelCoordinate(p.x + offset), LabelCoordinate(p.y + offset)};
    };
    // An empty name draws nothing where a label area is given; a navaid's
    // label always has its brackets.
    grids_[static_cast<std::size_t>(LabelTable::AirportCodes)] = grid(
        NavigationDatabase::kAirportCapacity, [&](std::size_t i) { return at(database.airportPositions[i], 0); },
        [&](std::size_t i) { return database.airportIcaos[i].empty(); });
    grids_[static_cast<std::size_t>(LabelTable::FixNames)] = grid(
        NavigationDatabase::kAirwayCapacity, [&](std::size_t i) { return at(database.airwayFixPositions[i], 0); },
        [&](std::size_t i) { return database.airwayFixNames[i].empty(); });
    // Only the drawn part of each navaid table is indexed (the first 7,900 NDBs), with the same
    // label offset the labels are drawn at.
    for (const NavaidTable& table : {Ndbs(database), Vors(database)})
        grids_[static_cast<std::size_t>(table.labels)] = grid(
            table.drawn, [&](std::size_t i) { return at(table.positions[i], table.labelOffset); },
            [](std::size_t) { return false; });
    built_ = true;
}

// Draws one static layer's primitives directly, without a keeper. The caller sets the colour.
void DrawStaticGeometry(const NavigationDatabase& database, StaticLayer layer, MapPainter& painter)
{
    switch (layer) {
    case StaticLayer::Airways:
        DrawAirwayStrips(database, painter);
        break;
    case StaticLayer::Coastline:
        DrawCoastlineStrips(database, painter);
        break;
    case StaticLayer::NdbSymbols:
    case StaticLayer::VorSymbols: {
        const NavaidTable table = layer == StaticLayer::NdbSymbols ? Ndbs(database) : Vors(database);
        for (std::size_t i = 0; i < table.drawn; ++i)
            DrawNavaidSymbol(painter, table.positions[i], table.radius, table.stepDegrees);
        break;
    }
    case StaticLayer::RunwayOutlines:
        DrawRunwayOutlineLoops(database, painter);
        break;
    case StaticLayer::IlsTriangles:
        DrawIlsTriangleLoops(database, painter);
        break;
    }
}

// Hashes the plan's overlay flags and counts, the runway, ILS, terminal-fix, path, route and
// queried-airway data, and the approach leg texts. The view's zoom and pan and the label area are
// not part of the hash.
uint64_t OverlayDigest(const MapScene& scene)
{
    const PlanPaths& plan = scene.plan;
    Digest d;
    for (const int32_t value :
         {plan.departureGeometryShown, plan.departureOutlineCount, plan.departureIlsCount, plan.arrivalGeometryShown,
          plan.arrivalOutlineCount, plan.arrivalIlsCount, plan.showSidPath, plan.showSidTransitionPath,
          plan.showApproachPath, plan.showStarPath, plan.showApproachTransitionPath, plan.showStarTransitionPath,
          plan.showRoute, plan.showQueriedAirway})
        d.Int(value);
    d.Points(plan.departureOutlines);
    d.Points(plan.departureIls);
    d.Points(plan.arrivalOutlines);
    d.Points(plan.arrivalIls);
    d.Texts(plan.terminalFixNames);
    d.Points(plan.terminalFixPositions);
    for (const PlanPaths::Path* path : {&plan.sidPath, &plan.sidTransitionPath, &plan.approachPath, &plan.starPath,
                                        &plan.approachTransitionPath, &plan.starTransitionPath}) {
        // The counts say what is drawn: a point at x 0 looks like an empty slot.
        d.Points(path->points);
        d.Int(static_cast<int64_t>(path->count));
        d.Int(static_cast<int64_t>(path->first));
    }
    d.Points(plan.routePositions);
    d.Int(static_cast<int64_t>(plan.routeCount));
    d.Texts(plan.queryAirwayNames);
    d.Texts(plan.queryFixNames);
    // The length goes in first, as Text does for strings, so the raw bytes that follow cannot run
    // into the next field.
    d.Int(static_cast<int64_t>(plan.queryFixPositions.size()));
    d.Bytes(plan.queryFixPositions.data(), plan.queryFixPositions.size() * sizeof(GeoPoint));
    d.Texts(scene.approachLegs);
    return d.Value();
}

MapScene SceneOf(const NavigationStore& store, const std::array<LegLine, kProcedurePoints>& approachLegs)
{
    // Bundles the store's database, plan and view with the approach leg texts into the scene that
    // every drawing function takes.
    return MapScene{store.database, store.plan, store.view, approachLegs};
}

void DrawMap(const MapScene& scene, MapPainter& painter, const std::optional<MapRect>& labelAnchors,
             StaticGeometryKeeper* keeper)
{
    // Starts a fresh frame: clear, show back faces as outlines, move by the pan, draw every row,
    // then flush.
    painter.Clear();
    painter.SetBackFacesAsOutlines();
    painter.Translate(scene.view.panX, scene.view.panY, 0);
    const LayerFrame frame{scene, painter, labelAnchors, keeper};
    DrawLayers(scene, frame, 0, std::size(kMapLayers));
    painter.Flush();
}

void DrawMapBase(const MapScene& scene, MapPainter& painter, const std::optional<MapRect>& labelAnchors,
                 StaticGeometryKeeper* keeper)
{
    painter.Clear();
    painter.SetBackFacesAsOutlines();
    painter.Translate(scene.view.panX, scene.view.panY, 0);
    const LayerFrame frame{scene, painter, labelAnchors, keeper};
    // Only the navigation-data rows are drawn here; DrawMapOverlays, which does not clear, can
    // paint the overlays on top.
    DrawLayers(scene, frame, 0, kNavigationDataLayers);
    painter.Flush();
}

// Records one footprint per overlay row, including rows that draw nothing, so footprint i belongs
// to row kNavigationDataLayers + i. No keeper is passed, so every overlay is drawn from its
// primitives.
std::vector<OverlayFootprint> TraceMapOverlays(const MapScene& scene, FootprintPainter& painter,
                                               const std::optional<MapRect>& labelAnchors)
{
    painter.SetBackFacesAsOutlines();
    painter.Translate(scene.view.panX, scene.view.panY, 0);
    const LayerFrame frame{scene, painter, labelAnchors, nullptr};
    std::vector<OverlayFootprint> footprints;
    footprints.reserve(std::size(kMapLayers) - kNavigationDataLayers);
    for (std::size_t i = kNavigationDataLayers; i < std::size(kMapLayers); ++i) {
        painter.BeginLayer();
        DrawLayers(scene, frame, i, i + 1);
        footprints.push_back(painter.EndLayer());
    }
    return footprints;
}

void DrawMapOverlays(const MapScene& scene, MapPainter& painter, const std::optional<MapRect>& labelAnchors,
                     const std::vector<bool>* onlyLayers)
{
    painter.SetBackFacesAsOutlines();
    painter.Translate(scene.view.panX, scene.view.panY, 0);
    const LayerFrame frame{scene, painter, labelAnchors, nullptr};
    if (onlyLayers == nullptr) {
        DrawLayers(scene, frame, kNavigationDataLayers, std::size(kMapLayers));
    } else {
        for (std::size_t i = kNavigationDataLayers; i < std::size(kMapLayers); ++i)
            if (i - kNavigationDataLayers < onlyLayers->size() && (*onlyLayers)[i - kNavigationDataLayers])
                DrawLayers(scene, frame, i, i + 1);
    }
    // Flushes without clearing first, so the overlays land on whatever the base pass left in the
    // picture.
    painter.Flush();
}

}  // namespace corvane
