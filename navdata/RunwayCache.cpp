#include "RunwayCache.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "CScan.h"
#include "Cp949.h"
#include "FileBytes.h"
#include "MicroDegrees.h"
#include "NavDataLoader.h"
#include "ProfileReader.h"
#include "resources/UiTexts.h"
#include "UiString.h"

namespace corvane {
namespace {

// wpNavAPT.txt, 0-based columns of the fixed-width record.
constexpr std::size_t kIcaoColumn = 24;  // columns 25-28
constexpr std::size_t kIcaoWidth = 4;
constexpr std::size_t kNumberColumn = 28;  // columns 29-30
constexpr std::size_t kNumberWidth = 2;
constexpr std::size_t kLetterColumn = 30;  // column 31
constexpr std::size_t kLatitudeColumn = 39;  // columns 40-49
constexpr std::size_t kLatitudeWidth = 10;
constexpr std::size_t kLongitudeColumn = 49;  // columns 50-60
constexpr std::size_t kLongitudeWidth = 11;
constexpr std::size_t kIlsColumn = 60;  // columns 61-63
constexpr std::size_t kIlsWidth = 3;

// Shapes in micro-degrees: runway half-width, ILS length and half-width.
constexpr double kRunwayHalfWidth = 450.0;
constexpr double kIlsLength = 250'000.0;
constexpr double kIlsHalfWidth = 4'000.0;

// Corvane.dat layout.
constexpr std::size_t kOutlineBlockOffset = kIdentificationBytes;                                // 50
constexpr std::size_t kOutlineBlockBytes = NavigationDatabase::kCachedOutlineCapacity * 32;          // 560,000
constexpr std::size_t kIlsBlockOffset = kOutlineBlockOffset + kOutlineBlockBytes;                // 560,050
constexpr std::size_t kIlsBlockBytes = 128'000;  // 5,333 triangles of 24 bytes, then 8 zero bytes
static_assert(NavigationDatabase::kCachedIlsCapacity * 24 + 8 == kIlsBlockBytes);
static_assert(kIlsBlockOffset + kIlsBlockBytes == kCacheFileSize);

bool ParseRunwayFields(std::string_view line, RunwayRecord& record)
{
    GeoPoint position;
    if (!ReadFixedWidthPosition(line, kLatitudeColumn, kLatitudeWidth, kLongitudeColumn, kLongitudeWidth, position))
        return false;

    record.icao = FixedField(line, kIcaoColumn, kIcaoWidth);
    RunwayEnd& end = record.end;
    end.numberText = FixedField(line, kNumberColumn, kNumberWidth);
    end.number = LeadingInt(end.numberText);
    end.letter = FixedField(line, kLetterColumn, 1);
    end.position = position;
    end.ilsFlag = LeadingInt(FixedField(line, kIlsColumn, kIlsWidth));
    end.label = RunwayEndLabel(end.numberText, end.letter, end.position);
    return true;
}

// The quotient of two whole numbers held in doubles, with the division by
// zero spelled out as IEEE arithmetic gives it (the divisor is then +0).
double Quotient(double numerator, double denominator)
{
    if (denominator != 0.0)
        return numerator / denominator;
    if (numerator == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    return numerator > 0.0 ? std::numeric_limits<double>::infinity()
                           : -std::numeric_limits<double>::infinity();
}

bool MakePoint(double x, double y, GeoPoint& out)
{
    const auto px = TruncateToInt32(x);
    const auto py = TruncateToInt32(y);
    if (!px || !py)
        return false;
    out = GeoPoint{*px, *py};
    return true;
}

// The designator that the opposite end of a runway carries: number + 18
// (wrapping past 36), written without a leading zero, and the letter mirrored.
std::string OppositeDesignator(const RunwayEnd& end)
{
    int32_t opposite = end.number + 18;
    if (opposite > 36)
        opposite -= 36;
    std::string designator = std::to_string(opposite);
    if (end.letter == "L")
        designator += "R";
    else if (end.letter == "R")
        designator += "L";
    else if (end.letter == "C")
        designator += "C";
    return designator;
}

std::string_view FirstWord(std::string_view label) { return label.substr(0, label.find(' ')); }

// Outline and ILS triangles of the runway from end A to end B.
void AddRunway(const RunwayEnd& a, const RunwayEnd& b, RunwayGeometry& geometry)
{
    const double x1 = a.position.x;
    const double y1 = a.position.y;
    const double x2 = b.position.x;
    const double y2 = b.position.y;
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    const double slope = Quotient(dy, dx);
    const bool negative = slope < 0.0;
    const double inverse = Quotient(dx, dy);
    // Direction cosines of the runway; an infinite slope makes one of them 0.
    const double c = std::sqrt(1.0 / (slope * slope + 1.0));
    const double s = std::sqrt(1.0 / (inverse * inverse + 1.0));
    if (std::isnan(c) || std::isnan(s))
        return;  // both ends at one position: no direction, no shape
    const double direction = x1 < x2 ? 1.0 : -1.0;
    const double sigma = negative ? -1.0 : 1.0;
    const double w = kRunwayHalfWidth;
    const double reach = kIlsLength * direction;
    const double h = kIlsHalfWidth;

    RunwayOutline outline;
    if (!MakePoint(x1 - w * s, y1 + sigma * w * c, outline.corners[0]) ||
        !MakePoint(x1 + w * s, y1 - sigma * w * c, outline.corners[1]) ||
        !MakePoint(x2 + w * s, y2 - sigma * w * c, outline.corners[2]) ||
        !MakePoint(x2 - w * s, y2 + sigma * w * c, outline.corners[3]))
        return;
    geometry.outlines.push_back(outline);

    if (b.ilsFlag != 0) {
        // B's approach comes in over A: apex at A, base beyond B's side.
        IlsTriangle triangle;
        triangle.apex = a.position;
        GeoPoint far;
        if (MakePoint(x1 + reach * c, y1 + sigma * reach * s, far) &&
            MakePoint(far.x - h * s, far.y + sigma * h * c, triangle.base1) &&
            MakePoint(far.x + h * s, far.y - sigma * h * c, triangle.base2))
            geometry.ilsTriangles.push_back(triangle);
    }
    if (a.ilsFlag != 0) {
        IlsTriangle triangle;
        triangle.apex = b.position;
        GeoPoint far;
        if (MakePoint(x2 - reach * c, y2 - sigma * reach * s, far) &&
            MakePoint(far.x + h * s, far.y - sigma * h * c, triangle.base1) &&
            MakePoint(far.x - h * s, far.y + sigma * h * c, triangle.base2))
            geometry.ilsTriangles.push_back(triangle);
    }
}

void PutInt32(std::string& bytes, std::size_t offset, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFFu);
}

int32_t GetInt32(std::string_view bytes, std::size_t offset)
{
    uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

void PutPoint(std::string& bytes, std::size_t& offset, GeoPoint p)
{
    PutInt32(bytes, offset, p.x);
    PutInt32(bytes, offset + 4, p.y);
    offset += 8;
}

GeoPoint GetPoint(const std::string& bytes, std::size_t& offset)
{
    GeoPoint p{GetInt32(bytes, offset), GetInt32(bytes, offset + 4)};
    offset += 8;
    return p;
}

std::string EncodeCache(const std::string& identification, const NavigationDatabase& database)
{
    std::string bytes(kCacheFileSize, '\0');
    const std::size_t identLength = std::min(identification.size(), kIdentificationBytes - 1);
    std::copy_n(identification.begin(), identLength, bytes.begin());
    std::size_t offset = kOutlineBlockOffset;
    for (const RunwayOutline& outline : database.cachedOutlines)
        for (const GeoPoint& corner : outline.corners)
            PutPoint(bytes, offset, corner);
    offset = kIlsBlockOffset;
    for (const IlsTriangle& triangle : database.cachedIlsTriangles) {
        PutPoint(bytes, offset, triangle.apex);
        PutPoint(bytes, offset, triangle.base1);
        PutPoint(bytes, offset, triangle.base2);
    }
    return bytes;
}

void DecodeCache(const std::string& bytes, NavigationDatabase& database)
{
    std::size_t offset = kOutlineBlockOffset;
    for (RunwayOutline& outline : database.cachedOutlines)
        for (GeoPoint& corner : outline.corners)
            corner = GetPoint(bytes, offset);
    offset = kIlsBlockOffset;
    for (IlsTriangle& triangle : database.cachedIlsTriangles) {
        triangle.apex = GetPoint(bytes, offset);
        triangle.base1 = GetPoint(bytes, offset);
        triangle.base2 = GetPoint(bytes, offset);
    }
}

// The cache is written beside the old one and renamed over it: a crash or a
// full disk leaves the old cache or none, never a half-written one that
// still carries a valid identification. A failed write is said once, with
// its reason; the next start then builds the cache again.
void SaveCache(const std::string& path, const std::string& bytes, FrameworkServices& services)
{
    const std::string problem = SaveFileBytes(path, bytes, SpecialFiles::Refuse);
    if (!problem.empty())
        services.ShowMessage(Utf8ToCp949(UiString(ui::kCacheWriteFailed)) + "\n" + Utf8ToCp949(path) + "\n" + problem);
}

// Largest distance of a shape's corner from the runway end it is drawn
// from: the ILS reach, its half-width and the runway's half-width.
constexpr int64_t kShapeReach = static_cast<int64_t>(kIlsLength + kIlsHalfWidth + kRunwayHalfWidth);
constexpr int64_t kLongitudeLimit = 180'000'000 + kShapeReach;
constexpr int64_t kLatitudeLimit = 90'000'000 + kShapeReach;

bool OnGlobe(int64_t x, int64_t y)
{
    return x >= -kLongitudeLimit && x <= kLongitudeLimit && y >= -kLatitudeLimit && y <= kLatitudeLimit;
}

bool OnGlobe(const RunwayOutline& outline)
{
    return std::all_of(std::begin(outline.corners), std::end(outline.corners),
                       [](GeoPoint p) { return OnGlobe(p.x, p.y); });
}

bool OnGlobe(const IlsTriangle& triangle)
{
    return OnGlobe(triangle.apex.x, triangle.apex.y) && OnGlobe(triangle.base1.x, triangle.base1.y) &&
           OnGlobe(triangle.base2.x, triangle.base2.y);
}

bool AllZero(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// A block of records as the builder writes it: records in use, each with
// every corner on the globe (give or take a shape's reach), then only zero
// bytes from the first all-zero record to the end of the block.
bool BlockHolds(std::string_view block, std::size_t recordBytes)
{
    std::size_t offset = 0;
    for (; offset + recordBytes <= block.size(); offset += recordBytes) {
        const std::string_view record = block.substr(offset, recordBytes);
        if (AllZero(record))
            break;
        for (std::size_t corner = 0; corner < recordBytes; corner += 8) {
            const int64_t x = GetInt32(record, corner);
            const int64_t y = GetInt32(record, corner + 4);
            if (!OnGlobe(x, y))
                return false;
        }
    }
    return AllZero(block.substr(std::min(offset, block.size())));
}

// The identification is a C string in its 50 bytes; the rest are zero.
bool CacheLayoutHolds(const std::string& bytes)
{
    const std::string_view all(bytes);
    const std::string_view identification = all.substr(0, kIdentificationBytes);
    const std::size_t end = identification.find('\0');
    if (end == std::string_view::npos || !AllZero(identification.substr(end)))
        return false;
    return BlockHolds(all.substr(kOutlineBlockOffset, kOutlineBlockBytes), 32) &&
           BlockHolds(all.substr(kIlsBlockOffset, kIlsBlockBytes), 24);
}

// Rebuilds both blocks from wpNavAPT.txt and writes Corvane.dat. Without a
// runway file the blocks stay empty and no cache is written, so a later
// start with the file in place builds it.
void BuildRunwayCache(NavigationDatabase& database, PlanPaths& plan, const std::string& workingDirectory,
                      FrameworkServices& services)
{
    database.cachedOutlines.fill(RunwayOutline{});
    database.cachedIlsTriangles.fill(IlsTriangle{});

    auto bytes = ReadFileBytes(JoinPath(database.navDataPath, "wpNavAPT.txt"));
    if (!bytes)
        return;

    std::size_t outlineCount = 0;
    std::size_t triangleCount = 0;
    std::vector<RunwayEnd> group;
    group.reserve(kMaxRunwayEnds);
    std::string groupIcao;
    bool inGroup = false;

    const auto processGroup = [&] {
        for (std::size_t i = 0; i < group.size(); ++i)
            plan.runwayEndLabels[i] = group[i].label;
        plan.runwayEndLabelCount = static_cast<int32_t>(group.size());
        const RunwayGeometry geometry = ComputeRunwayGeometry(group);
        // A shape off the globe (a position misread from a damaged line)
        // is left out, so that every cache written passes the check of
        // what is read back.
        for (const RunwayOutline& outline : geometry.outlines)
            if (outlineCount < database.cachedOutlines.size() && OnGlobe(outline))
                database.cachedOutlines[outlineCount++] = outline;
        for (const IlsTriangle& triangle : geometry.ilsTriangles)
            if (triangleCount < database.cachedIlsTriangles.size() && OnGlobe(triangle))
                database.cachedIlsTriangles[triangleCount++] = triangle;
        group.clear();
    };

    RunwayRecord record;
    ForEachRunwayRecord(*bytes, record, [&] {
        if (!inGroup || record.icao != groupIcao) {
            if (inGroup)
                processGroup();
            groupIcao = record.icao;
            inGroup = true;
        }
        if (group.size() < kMaxRunwayEnds)
            group.push_back(std::move(record.end));
    });
    if (inGroup)
        processGroup();

    // The airport lookups would read the same file again.
    database.lookups.TakeRunwayFile(std::move(*bytes));

    const std::string identification = ReadAiracIdentification(database.navDataPath, kIdentificationBytes);
    SaveCache(JoinPath(workingDirectory, "Corvane.dat"), EncodeCache(identification, database), services);
}

}  // namespace

std::string RunwayEndLabel(std::string_view numberText, std::string_view letter, GeoPoint position)
{
    std::string label;
    label.reserve(32);
    label.append(numberText);
    label.append(letter);
    label.append(" ");
    label.append(std::to_string(position.x));
    label.append(" , ");
    label.append(std::to_string(position.y));
    return label;
}

bool ParseRunwayLine(std::string_view line, RunwayRecord& record)
{
    // Each record is cut from its own line by column, so a short line, an
    // over-long one or a long comment cannot shift the next records.
    if (line.empty() || line.front() == ';')
        return false;
    return ParseRunwayFields(line, record);
}

bool ReadRunwayRecord(TextReader& reader, RunwayRecord& record)
{
    std::string line;
    while (reader.GetLine(line, SIZE_MAX)) {
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (ParseRunwayLine(line, record))
            return true;
    }
    return false;
}

RunwayGeometry ComputeRunwayGeometry(std::span<const RunwayEnd> ends)
{
    RunwayGeometry geometry;
    const std::size_t n = std::min(ends.size(), kMaxRunwayEnds);
    const std::size_t firstEnds = (n + 1) / 2;
    for (std::size_t i = 0; i < firstEnds; ++i) {
        const RunwayEnd& a = ends[i];
        const std::string opposite = OppositeDesignator(a);
        const RunwayEnd* b = nullptr;
        for (std::size_t j = 0; j < n; ++j) {
            const std::string_view word = FirstWord(ends[j].label);
            if (word.size() <= 3 && word == opposite)
                b = &ends[j];
        }
        if (b)
            AddRunway(a, *b, geometry);
    }
    return geometry;
}

void LoadOrRebuildRunwayCache(NavigationDatabase& database, PlanPaths& plan, const std::string& workingDirectory,
                              const std::string& identification, FrameworkServices& services)
{
    const std::string path = JoinPath(workingDirectory, "Corvane.dat");
    // A cache that cannot be read (a folder, an I/O error) is a missing one.
    auto file = ReadFileBytes(path);
    if (!file) {
        services.ShowMessage(Utf8ToCp949(UiString(ui::kCacheMissing)));
        BuildRunwayCache(database, plan, workingDirectory, services);
        return;
    }
    const std::size_t got = std::min(file->size(), kCacheFileSize);
    std::string bytes = std::move(*file);
    bytes.resize(kCacheFileSize, '\0');

    // Both identifications as the 50-byte buffers hold them.
    const std::string_view storedArea(bytes.data(), std::min(got, kIdentificationBytes));
    const std::string_view stored = storedArea.substr(0, storedArea.find('\0'));
    std::string_view current(identification);
    current = current.substr(0, std::min(current.find('\0'), kIdentificationBytes - 1));
    if (stored != current) {
        services.ShowMessage(Utf8ToCp949(UiString(ui::kCacheOutdated)));
        BuildRunwayCache(database, plan, workingDirectory, services);
        return;
    }
    // A file cut short is damaged, not a cache with fewer runways.
    if (got < kCacheFileSize) {
        BuildRunwayCache(database, plan, workingDirectory, services);
        return;
    }
    // A body that is not what the builder writes (bytes changed on disk)
    // would fill the map with stray lines: built again, as a lost cache is.
    if (!CacheLayoutHolds(bytes)) {
        services.ShowMessage(Utf8ToCp949(UiString(ui::kCacheMissing)));
        BuildRunwayCache(database, plan, workingDirectory, services);
        return;
    }
    DecodeCache(bytes, database);
}

}  // namespace corvane
