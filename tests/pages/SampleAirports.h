#pragma once

// The two airports the page tests search: Incheon for the departure page,
// Gimhae for the arrival page, each with its runway ends and procedure
// file, and an airport of each world that has no procedure file.

#include "PageFixture.h"

namespace corvane::testing {

// Runway 33 is listed before 15 in the procedure file, so it owns SID
// block 0; the transitions of NOLKA1 come as T2, then T1.
inline constexpr const char* kIncheonProcedures =
    "// RKSI Test Incheon\n"
    "FIXES\n"
    "FIX DOKAN LATLON N 37 30.00 E 126 20.00\n"
    "FIX NOLKA LATLON N 37 40.00 E 126 10.00\n"
    "FIX TOBUL LATLON N 37 20.00 E 126 50.00\n"
    "FIX PIPOS LATLON N 37 50.00 E 126 00.00\n"
    "ENDFIXES\n"
    "RNWS\n"
    "RNW 33\n"
    "RNW 15\n"
    "ENDRNWS\n"
    "SIDS\n"
    "SID NOLKA1 RNW 33 FIX DOKAN FIX NOLKA\n"
    "TRANSITION T2 FIX PIPOS\n"
    "TRANSITION T1 FIX PIPOS FIX DOKAN\n"
    "SID TOBUL1 RNW 33 FIX TOBUL\n"
    "SID DOKAN1 RNW 33 FIX DOKAN\n"
    "SID NOLKA2 RNW 15 FIX NOLKA\n"
    "ENDSIDS\n"
    "APPROACHES\n"
    "ENDAPPROACHES\n";

inline constexpr GeoPoint kIncheon{126'450'000, 37'460'000};
inline constexpr GeoPoint kThreshold15{126'430'000, 37'480'000};
inline constexpr GeoPoint kThreshold33{126'460'000, 37'440'000};
inline constexpr GeoPoint kDokan{126'333'333, 37'500'000};
inline constexpr GeoPoint kNolka{126'166'666, 37'666'666};
inline constexpr GeoPoint kPipos{126'000'000, 37'833'333};

// RKSI at the last entry of the airport table (which is searched too) and
// RKSS at entry 3, which has a runway end but no procedure file.
inline void AddIncheon(PageWorld& world)
{
    world.AddAirport(3, "RKSS", GeoPoint{126'790'000, 37'550'000});
    world.AddAirport(14'999, "RKSI", kIncheon);
    world.WriteRunways(RunwayEndRecord("RKSS", "14", 'L', 37.56, 126.8, "000") +
                       RunwayEndRecord("RKSI", "15", ' ', 37.48, 126.43, "000") +
                       RunwayEndRecord("RKSI", "33", ' ', 37.44, 126.46, "110"));
    world.WriteProcedures("RKSI", kIncheonProcedures);
}

// Approaches ILS15L and VOR33; STARs XYZ1A (ends at BBB, runways 15L and
// 15R) and XYZ1B (ends at CCC, runway 33); approach transitions BBB and
// CCC of ILS15L; STAR transition T1 of XYZ1A.
inline constexpr const char* kGimhaeProcedures =
    "// RKPK Test Gimhae)\n"
    "FIXES\n"
    "FIX AAA LATLON N 35 00.00 E 128 50.00\n"
    "FIX BBB LATLON N 35 10.00 E 128 55.00\n"
    "FIX CCC LATLON N 35 20.00 E 129 00.00\n"
    "FIX DDD LATLON N 35 15.00 E 128 57.00\n"
    "FIX EEE LATLON N 34 50.00 E 128 40.00\n"
    "ENDFIXES\n"
    "RNWS\n"
    "RNW 15L\n"
    "RNW 15R\n"
    "RNW 33\n"
    "ENDRNWS\n"
    "STARS\n"
    "STAR XYZ1A FIX AAA FIX BBB\n"
    "RNW 15L RNW 15R\n"
    "TRANSITION T1 FIX EEE\n"
    "STAR XYZ1B FIX AAA FIX CCC\n"
    "RNW 33\n"
    "ENDSTARS\n"
    "APPROACHES\n"
    "APPROACH ILS15L FIX DDD FIX AAA RNW 15L\n"
    "TRANSITION BBB FIX BBB FIX CCC\n"
    "TRANSITION CCC FIX CCC\n"
    "APPROACH VOR33 FIX CCC RNW 33\n"
    "ENDAPPROACHES\n";

inline constexpr GeoPoint kGimhae{128'938'000, 35'179'000};
inline constexpr GeoPoint kAaa{128'833'333, 35'000'000};
inline constexpr GeoPoint kBbb{128'916'666, 35'166'666};
inline constexpr GeoPoint kCcc{129'000'000, 35'333'333};
inline constexpr GeoPoint kDdd{128'949'999, 35'250'000};  // 57 / 60 + 128 lies just below 128.95
inline constexpr GeoPoint kEee{128'666'666, 34'833'333};

// RKPK with its procedure file and RKPC, which has none.
inline void AddGimhae(PageWorld& world)
{
    world.AddAirport(0, "RKPK", kGimhae);
    world.AddAirport(1, "RKPC", GeoPoint{126'490'000, 33'510'000});
    world.WriteRunways(RunwayEndRecord("RKPK", "15", 'L', 35.19, 128.93, "000") +
                       RunwayEndRecord("RKPK", "33", 'R', 35.16, 128.95, "000"));
    world.WriteProcedures("RKPK", kGimhaeProcedures);
}

}  // namespace corvane::testing
