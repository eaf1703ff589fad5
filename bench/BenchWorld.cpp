/*
 * Builds the deterministic benchmark worlds. FillWorld writes generated coastline, airways,
 * airports, navaids, runway shapes and a full plan straight into a NavigationStore and its
 * document, drawing every point from one seeded Lcg so each run gets the same data.
 * WriteWorldFiles runs FillWorld into a heap-allocated store, document and fake services, then
 * turns those tables into the loader's text files. Along the way it renames identifiers to fit
 * their fields and can append a sample folder's records. Coordinates are integer millionths of a
 * degree and are printed through Degrees; runway ends and DME navaids exist only in the files and
 * come from a second generator.
 */
#include "bench/BenchWorld.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "navdata/FileBytes.h"
#include "pages/RouteExpansion.h"
#include "tests/navdata/NavDataFiles.h"
#include "tests/support/FakeServices.h"

namespace corvane::bench {

// Only the last five decimal digits of i are used, so names repeat every 100000 indexes:
// Name("FX", 123456) gives "FX23456".
std::string Name(const char* prefix, std::size_t i) { return prefix + std::to_string(i % 100'000); }

namespace {

constexpr std::size_t kRecordsPerAirway = 25;
constexpr std::size_t kQueriedAirwayRecords = 150;

}  // namespace

void FillWorld(NavigationStore& s, CCorvaneDoc& doc, FrameworkServices& services, const WorldSize& size)
{
    // Default seed, so every call yields the same stream; the order of the loops below is part of
    // the world too, since each one draws from this same stream.
    Lcg rng;
    GeoPoint p = rng.Anywhere();
    for (std::size_t i = 0; i < size.coastline; ++i) {
        // Every 400th point starts a new piece anywhere on the map with pen 0, and the others step
        // at most 60000 on each axis from the previous point with pen 1, so each piece is a random
        // walk of 400 points.
        const bool newPiece = i % 400 == 0;
        p = newPiece ? rng.Anywhere() : rng.Near(p, 60'000);
        s.database.coastlinePens[i] = newPiece ? 0 : 1;
        s.database.coastlinePoints[i] = p;
    }
    // Airways of 25 records, except the first, which crosses Korea and is
    // the queried one.
    for (std::size_t i = 0, sequence = 0, airway = 0; i < size.airways; ++i) {
        const std::size_t length = airway == 0 ? kQueriedAirwayRecords : kRecordsPerAirway;
        // The length is taken for the current airway before this check, so the reset comes after
        // exactly that many records: at i = 150 sequence is 150, it resets to 0, airway becomes 1,
        // and the next 25 records are W1 with sequences 1 to 25. The last airway ends short when
        // size.airways does not line up.
        if (sequence == length) {
            sequence = 0;
            ++airway;
        }
        ++sequence;
        // An airway's first record is placed afresh, within 3000000 of kKorea for airway 0; later
        // records step from the previous fix, in hops of up to 150000 for the queried airway and
        // 1500000 for the others.
        if (sequence == 1)
            p = airway == 0 ? rng.Near(kKorea, 3'000'000) : rng.Anywhere();
        else
            p = rng.Near(p, airway == 0 ? 150'000 : 1'500'000);
        s.database.airwaySequence[i] = static_cast<int32_t>(sequence);
        s.database.airwayNames[i] = Name("W", airway);
        // Fix names are numbered by the record index over all airways, not per airway.
        s.database.airwayFixNames[i] = Name("FX", i);
        s.database.airwayFixPositions[i] = p;
    }
    for (std::size_t i = 0; i < size.airports; ++i) {
        s.database.airportIcaos[i] = Name("K", i);
        s.database.airportPositions[i] = rng.Anywhere();
    }
    for (std::size_t i = 0; i < size.ndbs; ++i) {
        s.database.ndbIdents[i] = Name("N", i);
        s.database.ndbFrequencies[i] = "350.00";
        s.database.ndbPositions[i] = rng.Anywhere();
    }
    for (std::size_t i = 0; i < size.vors; ++i) {
        s.database.vorIdents[i] = Name("V", i);
        s.database.vorFrequencies[i] = "116.80";
        s.database.vorPositions[i] = rng.Anywhere();
    }
    for (std::size_t i = 0; i < size.outlines; ++i) {
        RunwayOutline& outline = s.database.cachedOutlines[i];
        const GeoPoint c = rng.Anywhere();
        // Each outline is a four-corner parallelogram anchored at a random point, with fixed
        // offsets for the other corners.
        outline = {{c, {c.x + 30'000, c.y + 10'000}, {c.x + 30'400, c.y + 9'000}, {c.x + 400, c.y - 1'000}}};
    }
    for (std::size_t i = 0; i < size.ils; ++i) {
        IlsTriangle& triangle = s.database.cachedIlsTriangles[i];
        const GeoPoint c = rng.Anywhere();
        // The apex is at c, and the base lies 100000 to the east and is 16000 wide.
        triangle = {c, {c.x + 100'000, c.y - 8'000}, {c.x + 100'000, c.y + 8'000}};
    }

    s.plan.departureGeometryShown = s.plan.arrivalGeometryShown = 1;
    // Both airports' outline and ILS counts are set to the full array capacity, and the loops
    // below fill every slot near kKorea.
    s.plan.departureOutlineCount = s.plan.arrivalOutlineCount = static_cast<int32_t>(PlanPaths::kAirportOutlinePoints);
    s.plan.departureIlsCount = s.plan.arrivalIlsCount = static_cast<int32_t>(PlanPaths::kAirportIlsPoints);
    for (auto* points : {&s.plan.departureOutlines, &s.plan.arrivalOutlines})
        for (GeoPoint& q : *points)
            q = rng.Near(kKorea, 40'000);
    for (auto* points : {&s.plan.departureIls, &s.plan.arrivalIls})
        for (GeoPoint& q : *points)
            q = rng.Near(kKorea, 40'000);
    for (std::size_t i = 0; i < PlanPaths::kTerminalFixCapacity; ++i) {
        s.plan.terminalFixNames[i] = Name("T", i);
        s.plan.terminalFixPositions[i] = rng.Near(kKorea, 400'000);
    }

    // A plan: six full paths, the approach ending in a right-hand hold,
    // and a route of 500 points.
    for (PlanPaths::Path* path : {&s.plan.sidPath, &s.plan.sidTransitionPath, &s.plan.approachPath, &s.plan.starPath,
                                        &s.plan.approachTransitionPath, &s.plan.starTransitionPath}) {
        // Each path starts within 500000 of kKorea and walks in steps of at most 60000, with every
        // slot filled.
        p = rng.Near(kKorea, 500'000);
        for (GeoPoint& q : *path)
            q = p = rng.Near(p, 60'000);
    }
    // The hold record goes in the last approach leg slot, kPathPoints - 1, the slot at the end of
    // the filled approach path.
    doc.approachLegs[PlanPaths::kPathPoints - 1] =
        "HOLD 5000 - -1000000 -1000000 337 R 1.0 -1e+006 230 -1000000 -1000000";
    // The route is a random walk that starts within 2000000 of kKorea, moves in steps of up to
    // 200000 and fills every routePositions slot.
    p = rng.Near(kKorea, 2'000'000);
    for (GeoPoint& q : s.plan.routePositions)
        q = p = rng.Near(p, 200'000);
    s.plan.showSidPath = s.plan.showSidTransitionPath = s.plan.showApproachPath = s.plan.showStarPath = 1;
    s.plan.showApproachTransitionPath = s.plan.showStarTransitionPath = s.plan.showRoute = 1;

    // The queried airway as the route page's airway list queries it.
    LookUpAirway(s.database, s.plan, Name("W", 0), services);

    s.view.showFixNames = s.view.showAirways = s.view.showIcaoCodes = s.view.showGrid = s.view.showRunways = 1;
    s.view.showVorFrequencies = s.view.showNdbFrequencies = 1;
    // The pan is the kKorea point negated, the same centre the plan's geometry was placed around.
    s.view.panX = -kKorea.x;
    s.view.panY = -kKorea.y;
    s.database.lookups.Clear();  // the tables were written after any look-up
}


namespace {

// Turns millionths of a degree into decimal degrees with six places: 127000000 gives "127.000000"
// and -1500000 gives "-1.500000".
std::string Degrees(int32_t micro)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", micro / 1e6);
    return text;
}

// Four letters from a number: AAAA, AAAB, ... (26^4 codes).
std::string FourLetters(std::size_t i)
{
    // Keeps the last four base-26 digits of i, most significant first: 27 is 1*26 + 1, which gives
    // "AABB". From 456976 (26^4) on, the codes start again at "AAAA".
    std::string code(4, 'A');
    for (std::size_t k = 4; k-- > 0; i /= 26)
        code[k] = static_cast<char>('A' + i % 26);
    return code;
}

// "F" and four base-36 digits.
std::string FixName(std::size_t i)
{
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The first character stays 'F', and the loop fills positions 4 down to 1 with base-36 digits:
    // 37 gives "F0011". Codes repeat after 36^4 = 1679616 indexes.
    std::string name(5, 'F');
    for (std::size_t k = 5; k-- > 1; i /= 36)
        name[k] = kDigits[i % 36];
    return name;
}

// A missing or unreadable file reads as the empty string, so it adds no records.
std::string ReadText(const std::filesystem::path& path) { return ReadFileBytes(path.string()).value_or(""); }

// The sample file's records (its comment lines left out).
std::string SampleRecords(const std::string& sampleFolder, const char* relative)
{
    if (sampleFolder.empty())
        return {};
    std::istringstream in(ReadText(std::filesystem::path(sampleFolder) / relative));
    std::string out, line;
    // getline splits only at LF, so a CR LF file keeps its CR in each line, and the appended lines
    // end in CR LF like the generated ones.
    while (std::getline(in, line))
        if (!line.empty() && line.front() != ';')
            out += line + "\n";
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Missing folders such as NavData are created first.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the CR LF line ends unchanged.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

void WriteWorldFiles(const WorldSize& size, const std::string& folder, const std::string& sampleFolder)
{
    namespace fs = std::filesystem;
    using testing::NavaidRecordLine;
    using testing::RunwayRecordLine;
    const fs::path root(folder);
    // Services, store and document live on the heap, because the navigation tables are too large
    // for the stack.
    auto services = std::make_unique<testing::FakeServices>();
    auto store = std::make_unique<NavigationStore>();
    auto doc = std::make_unique<CCorvaneDoc>();
    FillWorld(*store, *doc, *services, size);
    const NavigationDatabase& d = store->database;
    const std::string crlf = "\r\n";

    // Corvane.ini points the loader at the NavData and SIDSTARS folders under root.
    WriteFile(root / "Corvane.ini", "[PATH]\r\nNavData=" + (root / "NavData").string() +
                                        "\r\nSIDSTARS=" + (root / "SIDSTARS").string() + "\r\n");

    // The coastline file lists longitude before latitude and ends its lines in LF only, unlike the
    // other data files.
    std::string text = "; longitude latitude pen\n";
    for (std::size_t i = 0; i < size.coastline; ++i)
        text += Degrees(d.coastlinePoints[i].x) + " " + Degrees(d.coastlinePoints[i].y) + " " +
                std::to_string(d.coastlinePens[i]) + "\n";
    WriteFile(root / "worldmap.txt", text);

    text = "; ICAO latitude longitude" + crlf;
    // Airports take four-letter codes made from their index instead of the stored "K" names, with
    // latitude first.
    for (std::size_t i = 0; i < size.airports; ++i)
        text += FourLetters(i) + " " + Degrees(d.airportPositions[i].y) + " " + Degrees(d.airportPositions[i].x) +
                crlf;
    WriteFile(root / "NavData" / "airports.dat", text + SampleRecords(sampleFolder, "NavData/airports.dat"));

    text = "; airway sequence fix latitude longitude" + crlf;
    // Airway records keep the stored names and sequence numbers, but each fix is named by FixName
    // of its record index.
    for (std::size_t r = 0; r < size.airways; ++r)
        text += d.airwayNames[r] + " " + std::to_string(d.airwaySequence[r]) + " " + FixName(r) + " " +
                Degrees(d.airwayFixPositions[r].y) + " " + Degrees(d.airwayFixPositions[r].x) + crlf;
    WriteFile(root / "NavData" / "wpNavRTE.txt", text + SampleRecords(sampleFolder, "NavData/wpNavRTE.txt"));

    // VORs, NDBs and the other types interleaved, as a file sorted by
    // ident mixes them.
    Lcg rng(0x0a1d);
    text = ";navaids" + crlf;
    // The index cycles through three slots. Slot 0 takes the next VOR, slot 1 the next NDB, and
    // slot 2, or any slot whose type is used up, the next DME. With 1 VOR, 0 NDBs and 1 other: i =
    // 0 writes the VOR, i = 1 falls through to the DME, and then the loop condition ends the loop.
    // Each type field is four characters long, padded with a space.
    for (std::size_t i = 0, v = 0, n = 0, o = 0; v < size.vors || n < size.ndbs || o < size.otherNavaids; ++i) {
        if (i % 3 == 0 && v < size.vors) {
            text += NavaidRecordLine(d.vorIdents[v], "VORD", Degrees(d.vorPositions[v].y),
                                     Degrees(d.vorPositions[v].x), d.vorFrequencies[v], crlf);
            ++v;
        } else if (i % 3 == 1 && n < size.ndbs) {
            text += NavaidRecordLine(d.ndbIdents[n], "NDB ", Degrees(d.ndbPositions[n].y),
                                     Degrees(d.ndbPositions[n].x), d.ndbFrequencies[n], crlf);
            ++n;
        } else if (o < size.otherNavaids) {
            const GeoPoint p = rng.Anywhere();
            text += NavaidRecordLine(Name("D", o), "DME ", Degrees(p.y), Degrees(p.x), "110.30", crlf);
            ++o;
        } else if (v >= size.vors && n >= size.ndbs) {
            break;
        }
    }
    WriteFile(root / "NavData" / "wpNavAID.txt", text + SampleRecords(sampleFolder, "NavData/wpNavAID.txt"));

    // Runway ends in pairs (09/27, 18L/36R, ...) near each airport in turn.
    text = ";runway ends" + crlf;
    // The airport index advances once per outer pass and wraps through the airports, which get 1,
    // 2, 3, 1, ... runways in turn until runwayEnds ends are written. Each runway adds two ends,
    // so e steps by 2.
    for (std::size_t e = 0, airport = 0; e < size.runwayEnds; ++airport) {
        const std::size_t a = airport % size.airports;
        const std::size_t runways = 1 + airport % 3;
        for (std::size_t k = 0; k < runways && e < size.runwayEnds; ++k, e += 2) {
            // Runway numbers run from 1 to 18, and the opposite end is 18 more. For airport 2 and
            // k = 1, (14 + 5) % 18 + 1 = 2, giving ends "02" and "20"; both fit the
            // three-character buffers with their terminator.
            const int number = 1 + static_cast<int>((airport * 7 + k * 5) % 18);
            const char* letters[][2] = {{"", ""}, {"L", "R"}, {"R", "L"}};
            // A lone runway gets no letters. With several runways, even k puts L then R on its two
            // ends, and odd k the reverse.
            const std::size_t kind = runways == 1 ? 0 : 1 + k % 2;
            // The first end lies within 20000 of the airport, and the other end within 30000 of
            // the first.
            const GeoPoint c = rng.Near(d.airportPositions[a], 20'000);
            const GeoPoint far = rng.Near(c, 30'000);
            char first[3], second[3];
            std::snprintf(first, sizeof first, "%02d", number);
            std::snprintf(second, sizeof second, "%02d", number + 18);
            text += RunwayRecordLine(FourLetters(a), first, letters[kind][0], Degrees(c.y), Degrees(c.x),
                                     k % 2 == 0 ? "110" : "000", crlf);
            text += RunwayRecordLine(FourLetters(a), second, letters[kind][1], Degrees(far.y), Degrees(far.x),
                                     "000", crlf);
        }
    }
    WriteFile(root / "NavData" / "wpNavAPT.txt", text + SampleRecords(sampleFolder, "NavData/wpNavAPT.txt"));

    // The ident line carries the world's name, as in "BENCH real-scale".
    WriteFile(root / "NavData" / "fmc_ident.txt", "[Ident]\r\nNavData=BENCH " + std::string(size.name) + "\r\n");
    // The sample's SIDSTARS folder is copied recursively over any existing one.
    if (!sampleFolder.empty())
        fs::copy(fs::path(sampleFolder) / "SIDSTARS", root / "SIDSTARS",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace corvane::bench
