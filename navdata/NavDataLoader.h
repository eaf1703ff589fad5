#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FrameworkServices.h"
#include "GeoPoint.h"
#include "NavigationStore.h"

namespace corvane {

// Start-up loading, run once when the map view's window is created:
// resets the view state, reads Corvane.ini from the working directory, the
// coastline and the navigation data files into the store, and loads or
// rebuilds the runway cache Corvane.dat. A missing configuration or data
// file shows its message and ends the process through services (status
// 255); the function then returns false and the store is left as far as it
// got.
//
// Lines that do not parse are skipped (they take no table entry), and every
// table stops filling at its capacity.
bool LoadNavigationData(NavigationStore& store, FrameworkServices& services);

// The AIRAC identification of the data in navDataPath: key NavData of
// section Ident in fmc_ident.txt, cut to bufferSize - 1 bytes, with the
// default "버젼 정보가 없음" (in CP949). The view reads it into 50 bytes,
// the frame title into 80.
std::string ReadAiracIdentification(const std::string& navDataPath, std::size_t bufferSize);

// The latitude and longitude fields of a fixed-width record (0-based
// column and width of each, decimal degrees) as a position in
// micro-degrees; false, with out untouched, when either does not read or
// does not fit. Shared by the navaid file and the runway file.
bool ReadFixedWidthPosition(std::string_view line, std::size_t latitudeColumn, std::size_t latitudeWidth,
                            std::size_t longitudeColumn, std::size_t longitudeWidth, GeoPoint& out);

}  // namespace corvane
