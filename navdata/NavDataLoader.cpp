#include "NavDataLoader.h"

#include <cstdint>
#include <string_view>

#include "CScan.h"
#include "Cp949.h"
#include "MicroDegrees.h"
#include "ProfileReader.h"
#include "FileBytes.h"
#include "RunwayCache.h"
#include "TextLines.h"
#include "resources/UiTexts.h"
#include "UiString.h"

namespace corvane {
namespace {

// The line-oriented files are read with a 100-byte line buffer; a longer
// line goes on as the next piece.
constexpr std::size_t kLineBuffer = 100;
constexpr std::size_t kIdentificationBuffer = 50;

// wpNavAID.txt, 0-based columns of the fixed-width record.
constexpr std::size_t kNavaidIdentColumn = 24;  // columns 25-29
constexpr std::size_t kNavaidIdentWidth = 5;
constexpr std::size_t kNavaidTypeColumn = 29;  // columns 30-33
constexpr std::size_t kNavaidTypeWidth = 4;
constexpr std::size_t kNavaidLatitudeColumn = 33;  // columns 34-43
constexpr std::size_t kNavaidLatitudeWidth = 10;
constexpr std::size_t kNavaidLongitudeColumn = 43;  // columns 44-54
constexpr std::size_t kNavaidLongitudeWidth = 11;
constexpr std::size_t kNavaidFrequencyColumn = 54;  // columns 55-60
constexpr std::size_t kNavaidFrequencyWidth = 6;

// A width-limited word that filled its width and is still followed by a
// non-blank was longer than the field allows.
bool WordEndsHere(const CScan& scan)
{
    const std::string_view rest = scan.Rest();
    return rest.empty() || IsCSpace(rest.front());
}

// The coastline keeps one more decimal than a micro-degree and rounds it:
// v x 10,000,000 + 4, truncated, then divided by 10 in integers. Both
// truncations go toward zero, so negative values round differently from
// positive ones; the stored coastline has always been made this way.
bool CoastlineMicro(double degrees, int32_t& out)
{
    const auto tenths = TruncateToInt32(degrees * 10'000'000.0 + 4.0);
    if (!tenths)
        return false;
    out = *tenths / 10;
    return true;
}

// Longitude, latitude, pen.
bool ParseCoastlineLine(std::string_view line, GeoPoint& point, int32_t& pen)
{
    CScan scan(line);
    double longitude = 0;
    double latitude = 0;
    int32_t penValue = 0;
    if (!scan.Double(longitude) || !scan.Double(latitude) || !scan.Int(penValue))
        return false;
    GeoPoint p;
    if (!CoastlineMicro(longitude, p.x) || !CoastlineMicro(latitude, p.y))
        return false;
    point = p;
    pen = penValue;
    return true;
}

// ICAO code (4), latitude, longitude. The code is read as "%4s", so a
// negative latitude written against a four-letter code ("NZSP-89.98") still
// parses; a code that goes on with anything else is longer than four
// characters and the line is not an airport.
bool ParseAirportLine(std::string_view line, std::string& icao, GeoPoint& position)
{
    CScan scan(line);
    std::string_view code;
    if (!scan.Word(code, 4))
        return false;
    const std::string_view rest = scan.Rest();
    if (!rest.empty() && !IsCSpace(rest.front()) && rest.front() != '-' && rest.front() != '+')
        return false;
    double latitude = 0;
    double longitude = 0;
    if (!scan.Double(latitude) || !scan.Double(longitude))
        return false;
    GeoPoint p;
    if (!DegreesToMicro(longitude, p.x) || !DegreesToMicro(latitude, p.y))
        return false;
    icao = code;
    position = p;
    return true;
}

struct AirwayRecord {
    std::string_view airway;
    int32_t sequence = 0;
    std::string_view fix;
    GeoPoint position;
};

// Airway name (9), sequence, fix name (6), latitude, longitude.
bool ParseAirwayLine(std::string_view line, AirwayRecord& record)
{
    CScan scan(line);
    AirwayRecord r;
    if (!scan.Word(r.airway, 9) || !WordEndsHere(scan))
        return false;
    if (!scan.Int(r.sequence))
        return false;
    if (!scan.Word(r.fix, 6) || !WordEndsHere(scan))
        return false;
    double latitude = 0;
    double longitude = 0;
    if (!scan.Double(latitude) || !scan.Double(longitude))
        return false;
    if (!DegreesToMicro(longitude, r.position.x) || !DegreesToMicro(latitude, r.position.y))
        return false;
    record = r;
    return true;
}

// Reads a line-oriented file piece by piece, skipping comments, and hands
// every other piece to take(); stops when take() says the table is full.
template <typename Take>
void ForEachRecordLine(std::string_view bytes, Take take)
{
    ForEachTextPiece(bytes, kLineBuffer, [&](std::string_view line, bool) {
        if (!line.empty() && line.front() == ';')
            return true;
        return take(line);
    });
}

void LoadCoastline(NavigationDatabase& database, std::string_view bytes)
{
    std::size_t count = 0;
    ForEachRecordLine(bytes, [&](std::string_view line) {
        if (ParseCoastlineLine(line, database.coastlinePoints[count], database.coastlinePens[count]))
            ++count;
        return count < NavigationDatabase::kCoastlineCapacity;
    });
}

void LoadAirports(NavigationDatabase& database, std::string_view bytes)
{
    std::size_t count = 0;
    ForEachRecordLine(bytes, [&](std::string_view line) {
        if (ParseAirportLine(line, database.airportIcaos[count], database.airportPositions[count]))
            ++count;
        return count < NavigationDatabase::kAirportCapacity;
    });
}

void LoadAirways(NavigationDatabase& database, std::string_view bytes)
{
    std::size_t count = 0;
    AirwayRecord record;
    ForEachRecordLine(bytes, [&](std::string_view line) {
        if (ParseAirwayLine(line, record)) {
            database.airwayNames[count] = record.airway;
            database.airwaySequence[count] = record.sequence;
            database.airwayFixNames[count] = record.fix;
            database.airwayFixPositions[count] = record.position;
            ++count;
        }
        return count < NavigationDatabase::kAirwayCapacity;
    });
}

// The navaid file is fixed-width. Each record is taken from its own line by
// column, so a short line, an over-long one or a long comment cannot shift
// the records after it.
void LoadNavaids(NavigationDatabase& database, std::string_view bytes)
{
    std::size_t vorCount = 0;
    std::size_t ndbCount = 0;
    ForEachTextLine(bytes, [&](std::string_view line, bool) {
        if (line.empty() || line.front() == ';')
            return true;
        const std::string_view type = FixedField(line, kNavaidTypeColumn, kNavaidTypeWidth);
        const bool isVor = type == "VORD";
        const bool isNdb = type == "NDB ";
        if (!isVor && !isNdb)
            return true;
        if ((isVor && vorCount >= NavigationDatabase::kVorCapacity) ||
            (isNdb && ndbCount >= NavigationDatabase::kNdbCapacity))
            return true;

        GeoPoint position;
        if (!ReadFixedWidthPosition(line, kNavaidLatitudeColumn, kNavaidLatitudeWidth, kNavaidLongitudeColumn,
                                    kNavaidLongitudeWidth, position))
            return true;

        const std::string_view ident = TrimSpace(FixedField(line, kNavaidIdentColumn, kNavaidIdentWidth));
        const std::string_view frequency = FixedField(line, kNavaidFrequencyColumn, kNavaidFrequencyWidth);
        if (isVor) {
            database.vorIdents[vorCount] = ident;
            database.vorPositions[vorCount] = position;
            database.vorFrequencies[vorCount] = frequency;
            ++vorCount;
        } else {
            database.ndbIdents[ndbCount] = ident;
            database.ndbPositions[ndbCount] = position;
            database.ndbFrequencies[ndbCount] = frequency;
            ++ndbCount;
        }
        return true;
    });
}

// The working directory is a file-system path (UTF-8 here); the message
// box takes the legacy code page. Folders read from Corvane.ini are already
// in it.
std::string WorkingDirectoryPathForMessage(const std::string& path) { return Utf8ToCp949(path); }

bool EndWithMessage(FrameworkServices& services, const std::string& message)
{
    services.ShowMessage(message);
    services.ExitProcess(kExitStatusFailure);
    return false;
}

bool EndForMissingDataFile(FrameworkServices& services, const std::string& pathForMessage)
{
    return EndWithMessage(services, pathForMessage + Utf8ToCp949(UiString(ui::kDataFileMissingSuffix)));
}

}  // namespace

std::string ReadAiracIdentification(const std::string& navDataPath, std::size_t bufferSize)
{
    return ReadProfileString(JoinPath(navDataPath, "fmc_ident.txt"), "Ident", "NavData",
                             Utf8ToCp949(ui::kNoIdentification), bufferSize);
}

bool ReadFixedWidthPosition(std::string_view line, std::size_t latitudeColumn, std::size_t latitudeWidth,
                            std::size_t longitudeColumn, std::size_t longitudeWidth, GeoPoint& out)
{
    CScan latitudeText(FixedField(line, latitudeColumn, latitudeWidth));
    CScan longitudeText(FixedField(line, longitudeColumn, longitudeWidth));
    double latitude = 0;
    double longitude = 0;
    GeoPoint position;
    if (!latitudeText.Double(latitude) || !longitudeText.Double(longitude) ||
        !DegreesToMicro(longitude, position.x) || !DegreesToMicro(latitude, position.y))
        return false;
    out = position;
    return true;
}

bool LoadNavigationData(NavigationStore& store, FrameworkServices& services)
{
    store.view.zoom = 1;
    store.view.panX = 0;
    store.view.panY = 0;
    store.view.dragAnchorX = 0;
    store.view.dragAnchorY = 0;
    store.plan.departureOutlineCount = 0;
    store.plan.departureIlsCount = 0;
    store.plan.arrivalOutlineCount = 0;
    store.plan.arrivalIlsCount = 0;

    NavigationDatabase& database = store.database;
    database.lookups.Clear();
    const std::string workingDirectory = services.WorkingDirectory();
    const std::string iniPath = JoinPath(workingDirectory, "Corvane.ini");
    // A configuration that cannot be read (a folder, an I/O error) ends the
    // program as a missing one does.
    const auto ini = ReadFileBytes(iniPath);
    if (!ini)
        return EndWithMessage(services,
                              WorkingDirectoryPathForMessage(iniPath) + Utf8ToCp949(UiString(ui::kIniMissingSuffix)));

    database.navDataPath = ProfileStringOf(*ini, "PATH", "NavData", "", NavigationDatabase::kPathCapacity);
    database.sidStarsPath = ProfileStringOf(*ini, "PATH", "SIDSTARS", "", NavigationDatabase::kPathCapacity);

    const std::string coastlinePath = JoinPath(workingDirectory, "worldmap.txt");
    const auto coastline = ReadFileBytes(coastlinePath);
    if (!coastline)
        return EndForMissingDataFile(services, WorkingDirectoryPathForMessage(coastlinePath));
    LoadCoastline(database, *coastline);

    const std::string airportPath = JoinPath(database.navDataPath, "airports.dat");
    const auto airports = ReadFileBytes(airportPath);
    if (!airports) {
        // Without a data folder from the configuration the program looked in
        // the root folder; say first that the configuration is at fault.
        if (database.navDataPath.empty())
            services.ShowMessage(WorkingDirectoryPathForMessage(iniPath) +
                                 Utf8ToCp949(UiString(ui::kIniWithoutDataFolderSuffix)));
        return EndForMissingDataFile(services, airportPath);
    }
    LoadAirports(database, *airports);

    const std::string airwayPath = JoinPath(database.navDataPath, "wpNavRTE.txt");
    const auto airways = ReadFileBytes(airwayPath);
    if (!airways)
        return EndForMissingDataFile(services, airwayPath);
    LoadAirways(database, *airways);

    const std::string navaidPath = JoinPath(database.navDataPath, "wpNavAID.txt");
    const auto navaids = ReadFileBytes(navaidPath);
    if (!navaids)
        return EndForMissingDataFile(services, navaidPath);
    LoadNavaids(database, *navaids);

    const std::string identification = ReadAiracIdentification(database.navDataPath, kIdentificationBuffer);
    LoadOrRebuildRunwayCache(database, store.plan, workingDirectory, identification, services);
    // Here rather than at the first plan, which the pilot waits for.
    database.lookups.Build(database);
    return true;
}

}  // namespace corvane
