#pragma once

// An approach's name taken apart into what the simulators' plans store
// instead of the name: the kind of approach, the runway and the letter
// that tells two approaches of one kind to one runway apart. The procedure
// files name approaches "ILS34L", "RNAV22", "RNAVZ34L", "VORDME16"; X-Plane
// wants the ARINC 424 form ("I34L", "R22", "R34LZ") and MSFS the kind as a
// word ("ILS", "RNAV") beside runway number, designator and suffix.

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct ApproachKind {
    std::string_view name;     // how the procedure files begin the name
    char arincLetter;          // the first character of the ARINC 424 name
    std::string_view msfsType; // the word of MSFS's ApproachTypeFP
};

struct ApproachParts {
    const ApproachKind* kind = nullptr;
    std::string runwayNumber;  // "34", "09": the digits as written
    char designator = 0;       // 'L', 'R', 'C' or none
    char suffix = 0;           // 'Z', 'Y', ... or none
};

// The parts of a name the procedure files give; none when the name is not
// a known kind followed by a runway.
std::optional<ApproachParts> SplitApproachName(std::string_view name);

// "ILS34L", "RNAVZ34L": the kind's name, the suffix, the runway.
std::string ProcedureApproachName(const ApproachParts& parts);

// "I34L", "R34LZ", "R22-Z": ARINC 424 (the suffix in the sixth place, a
// "-" filling the designator's place when the runway has none).
std::string ArincApproachName(const ApproachParts& parts);
std::optional<ApproachParts> SplitArincApproachName(std::string_view name);

// The kind whose MSFS word this is; none for another word.
const ApproachKind* ApproachKindOfMsfsType(std::string_view type);

// "34L": the runway the approach leads to.
std::string ApproachRunway(const ApproachParts& parts);

// Runway "15L" as MSFS stores it: number without leading zero ("15") and
// the designator as a word ("LEFT"); "NONE" without one.
struct MsfsRunway {
    std::string number;
    std::string_view designator;
};
std::optional<MsfsRunway> MsfsRunwayOf(std::string_view runway);
// Back to "15L" ("NONE" and an unknown word give no letter); two digits as
// the procedure files write runways.
std::string RunwayOfMsfs(std::string_view number, std::string_view designator);

}  // namespace corvane
