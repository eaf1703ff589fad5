/*
 * Turns the plan tool's command line into a PlanOptions plus an error text, and builds the usage
 * text. ParseArguments runs getopt_long over the long-option table and converts each value as it
 * arrives: page texts become CP949, and numbers, dates and case-insensitive keywords are checked.
 * It stops at the first bad value. After the scan it checks which options belong together, in a
 * fixed order, so that each command line gets a single message; --help and --version skip those
 * checks. HelpText splices the lines that depend on the format table between fixed raw-string
 * blocks.
 */
#include "PlanOptions.h"

#include <getopt.h>

#include <charconv>
#include <cstring>
#include <string_view>

#include "PlanFormatTexts.h"
#include "export/PlanFormats.h"
#include "legs/MagneticVariation.h"
#include "navdata/Cp949.h"

namespace corvane::plan {
namespace {

// Ids start at 256, above every byte value, so neither getopt_long's own returns ':' and '?' nor
// any short option character can be taken for a long option. Each enumerator after kWorkdir counts
// up from it.
enum OptionId : int {
    kWorkdir = 256,
    kDeparture,
    kRunway,
    kSid,
    kSidTransition,
    kArrival,
    kApproach,
    kApproachTransition,
    kStar,
    kStarTransition,
    kRoute,
    kFindRoute,
    kPlanType,
    kCruiseAltitude,
    kFormat,
    kOutput,
    kList,
    kHelp,
    kVersion,
    kLegs,
    kLegsFormat,
    kGroundSpeed,
    kLegsDate,
    kOpen,
};

// Each row has a null flag pointer, so getopt_long returns the row's id itself. The all-null last
// row ends the table, as getopt_long requires.
constexpr option kLongOptions[] = {
    {"workdir", required_argument, nullptr, kWorkdir},
    {"departure", required_argument, nullptr, kDeparture},
    {"runway", required_argument, nullptr, kRunway},
    {"sid", required_argument, nullptr, kSid},
    {"sid-transition", required_argument, nullptr, kSidTransition},
    {"arrival", required_argument, nullptr, kArrival},
    {"approach", required_argument, nullptr, kApproach},
    {"approach-transition", required_argument, nullptr, kApproachTransition},
    {"star", required_argument, nullptr, kStar},
    {"star-transition", required_argument, nullptr, kStarTransition},
    {"route", required_argument, nullptr, kRoute},
    {"find-route", no_argument, nullptr, kFindRoute},
    {"plan-type", required_argument, nullptr, kPlanType},
    {"cruise-altitude", required_argument, nullptr, kCruiseAltitude},
    {"format", required_argument, nullptr, kFormat},
    {"output", required_argument, nullptr, kOutput},
    {"list", no_argument, nullptr, kList},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"legs", no_argument, nullptr, kLegs},
    {"legs-format", required_argument, nullptr, kLegsFormat},
    {"ground-speed", required_argument, nullptr, kGroundSpeed},
    {"legs-date", required_argument, nullptr, kLegsDate},
    {"open", required_argument, nullptr, kOpen},
    {nullptr, 0, nullptr, 0},
};

// Only ASCII letters are compared without case; every other byte, CP949 and UTF-8 bytes included,
// must match exactly. Texts of different lengths never match, so "ifr" equals "IFR" but "IFR "
// does not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// A whole number or decimal in the C locale, nothing after it.
std::optional<double> Number(std::string_view text)
{
    double value = 0;
    // std::from_chars ignores the locale, so the decimal point is always '.', and it takes no
    // leading '+' or space. The end check rejects trailing text: "420" gives 420, while "420kt"
    // and "" give nothing.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// YYYY-MM-DD as a decimal year.
std::optional<double> DateYear(std::string_view text)
{
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    // The fields have fixed widths of four, two and two digits, with a '-' after the first two. So
    // "2025-7-01" fails: from_chars stops after the "7" in the two-character month slot "7-".
    for (int k = 0; k < 3; ++k) {
        const std::size_t width = k == 0 ? 4 : 2;
        // A text that is too short fails here, before from_chars could be asked to read past its
        // end.
        if (at + width > text.size())
            return std::nullopt;
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, parts[k]);
        if (ec != std::errc() || end != text.data() + at + width)
            return std::nullopt;
        at += width;
        if (k < 2) {
            if (at >= text.size() || text[at] != '-')
                return std::nullopt;
            ++at;
        }
    }
    // February is listed with 29 days so that the table check accepts the 29th; the leap rule
    // below then decides. 2024-02-29 and 2000-02-29 pass, while 2026-02-29 and 2100-02-29 fail.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Anything after the day fails. Month and day are range-checked before kDays is indexed, so a
    // month of 0 or 13 never reads outside the table.
    if (at != text.size() || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > kDays[parts[1] - 1])
        return std::nullopt;
    const bool leap = (parts[0] % 4 == 0 && parts[0] % 100 != 0) || parts[0] % 400 == 0;
    if (parts[1] == 2 && parts[2] == 29 && !leap)
        return std::nullopt;
    // Only a complete, real calendar date reaches DecimalYear, which turns it into the decimal
    // year used for the magnetic variation.
    return DecimalYear(parts[0], parts[1], parts[2]);
}

}  // namespace

// Returns at the first error, with options filled up to that point. A repeated text option
// replaces the earlier value, so "--runway 15L --runway 33R" asks for 33R.
ParseResult ParseArguments(int argc, char** argv)
{
    ParseResult result;
    PlanOptions& o = result.options;
    // Texts that reach the page logic go from UTF-8 to CP949 here. workdir, output and open stay
    // as typed because they are file system paths.
    auto text = [](const char* arg) { return Utf8ToCp949(arg); };

    opterr = 0;  // the messages below name the option the way it was typed
    // optind = 1 starts the scan at the first word after the program name.
    optind = 1;
    for (;;) {
        int index = 0;
        // The option string ":" declares no short options, so any short option comes back as
        // unknown. Its leading ':' makes a missing value come back as ':' instead of '?', which
        // lets the case ':' below report it on its own.
        const int id = getopt_long(argc, argv, ":", kLongOptions, &index);
        if (id == -1)
            break;
        switch (id) {
        case kWorkdir: o.workdir = optarg; break;
        case kDeparture: o.departure = text(optarg); break;
        case kRunway: o.runway = text(optarg); break;
        case kSid: o.sid = text(optarg); break;
        case kSidTransition: o.sidTransition = text(optarg); break;
        case kArrival: o.arrival = text(optarg); break;
        case kApproach: o.approach = text(optarg); break;
        case kApproachTransition: o.approachTransition = text(optarg); break;
        case kStar: o.star = text(optarg); break;
        case kStarTransition: o.starTransition = text(optarg); break;
        case kRoute: o.route = text(optarg); break;
        case kFindRoute: o.findRoute = true; break;
        case kCruiseAltitude: o.cruiseAltitude = text(optarg); break;
        case kOutput: o.output = optarg; break;
        case kOpen: o.open = optarg; break;
        case kList: o.list = true; break;
        case kHelp: o.help = true; break;
        case kVersion: o.version = true; break;
        // --legs alone asks for the text table but does not replace a format from an earlier
        // --legs-format, so "--legs-format csv --legs" still prints CSV.
        case kLegs:
            if (!o.legsFormat)
                o.legsFormat = "text";
            break;
        case kLegsFormat:
            // The keyword is accepted in any case and stored in lower case, e.g. "JSON" becomes
            // "json", the spelling Plan compares against.
            if (EqualsIgnoringCase(optarg, "text") || EqualsIgnoringCase(optarg, "csv") ||
                EqualsIgnoringCase(optarg, "json")) {
                std::string format = optarg;
                for (char& c : format)
                    if (c >= 'A' && c <= 'Z')
                        c = static_cast<char>(c - 'A' + 'a');
                o.legsFormat = format;
            } else {
                result.error = std::string("--legs-format takes text, csv or json, not \"") + optarg + "\"";
            }
            break;
        case kGroundSpeed:
            o.groundSpeed = Number(optarg);
            // The negated range also turns away NaN, because every comparison with NaN is false,
            // and infinity, which fails the upper bound. from_chars would accept both as "nan" and
            // "inf".
            if (!o.groundSpeed || !(*o.groundSpeed > 0 && *o.groundSpeed < 2000))
                result.error = std::string("--ground-speed takes knots above 0 and below 2000, not \"") + optarg +
                               "\"";
            break;
        case kLegsDate:
            o.legsYear = DateYear(optarg);
            if (!o.legsYear)
                result.error = std::string("--legs-date takes a date YYYY-MM-DD, not \"") + optarg + "\"";
            break;
        case kPlanType:
            // VFR and IFR become 0 and 1, the positions RoutePage::SelectFlightPlanType takes.
            if (EqualsIgnoringCase(optarg, "VFR"))
                o.planTypeIndex = 0;
            else if (EqualsIgnoringCase(optarg, "IFR"))
                o.planTypeIndex = 1;
            else
                result.error = std::string("--plan-type takes VFR or IFR, not \"") + optarg + "\"";
            break;
        case kFormat: {
            // The word names a row of the format table; its position is
            // the save dialog's file type.
            const auto formats = PlanFormats();
            // The stored index is one-based: the table's first row gives 1 and its third gives 3.
            // If two names matched, the later row would win.
            for (std::size_t i = 0; i < formats.size(); ++i)
                if (EqualsIgnoringCase(optarg, formats[i].name))
                    o.formatTypeIndex = static_cast<int>(i + 1);
            // An empty index here means no row's name matched. The message lists every format
            // name, joined as "A, B or C".
            if (!o.formatTypeIndex)
                result.error = "--format takes " + FormatWords(formats, " or ") + ", not \"" + optarg + "\"";
            break;
        }
        // getopt_long has already moved optind past the option it reports, so argv[optind - 1] is
        // the option exactly as the user typed it.
        case ':':
            result.error = std::string(argv[optind - 1]) + " needs a value";
            break;
        default:
            result.error = std::string("unknown option ") + argv[optind - 1];
            break;
        }
        // The first error ends parsing; later options are not read.
        if (!result.error.empty())
            return result;
    }
    // A word left at optind is not an option, and the tool takes no positional arguments.
    if (optind < argc) {
        result.error = std::string("unexpected argument \"") + argv[optind] + "\"";
        return result;
    }
    // Help and version answer on their own, so none of the combination checks below apply to them.
    if (o.help || o.version)
        return result;

    // An explicit empty --open, e.g. --open "", is refused here.
    if (o.open && o.open->empty()) {
        result.error = "--open needs a file";
        return result;
    }
    // --list only reads the page lists. It needs an airport or a file to list from, and it refuses
    // every option that picks, routes, saves or asks for legs. The result returns here whether or
    // not an error was set.
    if (o.list) {
        if (!o.departure && !o.arrival && !o.open)
            result.error = "--list needs --departure, --arrival or --open";
        else if (o.runway || o.sid || o.sidTransition || o.approach || o.approachTransition || o.star ||
                 o.starTransition || o.route || o.findRoute || o.planTypeIndex || o.cruiseAltitude || o.formatTypeIndex ||
                 o.output)
            result.error = "--list takes only --workdir, --open, --departure and --arrival";
        else if (o.legsFormat || o.groundSpeed || o.legsYear)
            result.error = "--list prints no leg table";
        return result;
    }
    // The leg options only tune the table, so they need --legs or --legs-format; both of those set
    // legsFormat.
    if ((o.groundSpeed || o.legsYear) && !o.legsFormat) {
        result.error = "--ground-speed and --legs-date need --legs";
        return result;
    }
    // The checks run in this order so that one message names the first missing piece; with --open,
    // the file supplies the airports and the format. A leg table with neither --format nor
    // --output is a complete request. With only one of the two, the other is asked for: --output
    // always, and --format unless --open gives it.
    if (o.route && o.findRoute)
        result.error = "--route and --find-route exclude each other: give the route or have it found";
    else if (!o.departure && !o.open)
        result.error = "--departure is required";
    else if (!o.arrival && !o.open)
        result.error = "--arrival is required";
    else if (o.legsFormat && !o.formatTypeIndex && !o.output)
        return result;  // the leg table alone: nothing is saved
    else if (!o.formatTypeIndex && !o.open)
        result.error = "--format is required";
    else if (!o.output || o.output->empty())
        result.error = "--output is required";
    return result;
}


namespace {

// The usage's saving line; the --format choices go on a line of their own
// when the table's formats make it longer than a terminal line.
std::string SavingUsageLine()
{
    const std::string indent(15, ' ');
    const std::string format = "--format " + FormatChoices() + " --output FILE\n";
    const std::string line = indent + "[--cruise-altitude TEXT] " + format;
    // The one-line form is 64 characters plus the choices, newline included: 15 of indent, 25 for
    // the altitude part, 9 for "--format " and 15 for " --output FILE\n". Choices of up to 17
    // characters keep it within 81, i.e. 80 visible columns; longer choices move the format part
    // to a line of its own.
    return line.size() <= 81 ? line : indent + "[--cruise-altitude TEXT]\n" + indent + format;
}

}  // namespace

// Three fixed raw-string blocks with the table-dependent parts between them: the saving usage line
// after the first block, and the --format and --output entries after the second. A new format row
// therefore changes these lines without an edit here.
std::string HelpText()
{
    return R"HELP(Usage:
  corvane-plan [--workdir DIR] --departure ICAO [--runway RWY] [--sid NAME]
               [--sid-transition NAME] --arrival ICAO [--approach NAME]
               [--approach-transition NAME] [--star NAME] [--star-transition NAME]
               [--route "FIX AIRWAY FIX ..." | --find-route] [--plan-type VFR|IFR]
)HELP" +
           SavingUsageLine() + R"HELP(  corvane-plan ... --legs [--legs-format text|csv|json] [--ground-speed KT]
               [--legs-date YYYY-MM-DD] [--format ... --output FILE]
  corvane-plan [--workdir DIR] --open FILE [choices ...] [--format ...] --output FILE
  corvane-plan [--workdir DIR] --open FILE [choices ...] --legs [...]
  corvane-plan [--workdir DIR] --departure ICAO --list
  corvane-plan [--workdir DIR] --arrival ICAO --list
  corvane-plan [--workdir DIR] --open FILE [--departure ICAO] [--arrival ICAO] --list
  corvane-plan --help
  corvane-plan --version

Makes a flight plan without a window, with the same page logic and file
writers as the Corvane desktop program, and saves it: the file holds exactly
the bytes Corvane saves for the same choices.

Start-up
  --workdir DIR      Start in DIR as Corvane does (default: the current
                     folder): read Corvane.ini there, the coastline
                     worldmap.txt, the navigation data files it names, and
                     load Corvane.dat (or rebuild it there when it is missing
                     or of another AIRAC cycle).

Opening
  --open FILE        Start from a saved plan, as 열기 in Corvane opens it:
                     its format is told by its content (then by its
                     extension), its airports are searched, its runway,
                     procedures and transitions selected where the
                     procedure files offer them, and its route expanded.
                     What cannot be matched is named on standard error and
                     the rest is used. The choices below, when given, then
                     override the file's. Without --format the plan is
                     saved in the file's own format. A file that is not a
                     plan, or is broken, is named with its line on
                     standard error (exit status 1).

Choices, made in the order a pilot makes them on the pages
  --departure ICAO   Departure airport ("찾기" on the departure page; lower
                     case is accepted).
  --runway RWY       Departure runway, as the runway list shows it.
  --sid NAME         SID of that runway.
  --sid-transition NAME
                     Transition of that SID.
  --arrival ICAO     Arrival airport ("찾기" on the arrival page).
  --approach NAME    Approach, as the approach list shows it.
  --approach-transition NAME
                     Transition of that approach; it also narrows the STAR
                     list to the STARs that end where it begins.
  --star NAME        STAR among those the approach (and its transition)
                     offer.
  --star-transition NAME
                     Transition of that STAR.
  --route TEXT       En-route text FIX AIRWAY FIX AIRWAY FIX ..., expanded
                     along the airways as "확인" on the route page does.
                     A segment whose first fix is not on its airway adds no
                     point; it is named on standard error.
  --find-route       Find the route over the airways instead, as "경로 찾기"
                     on the route page does: from the end of the SID
                     transition (else of the SID, else the departure
                     airport) to the start of the STAR transition (else of
                     the STAR, the approach transition, the approach, else
                     the arrival airport), joining the airways within
                     100 NM of an end that is not an airway fix. The route
                     text found is printed on standard error and used as
                     --route would be. Without a route nothing is saved
                     (exit status 1).
  --plan-type VFR|IFR
                     Flight-plan type of the PLN files (default VFR).
  --cruise-altitude TEXT
                     Cruise altitude of the PLN files, as typed (default
                     10000).

Saving
)HELP" + FormatHelp() +
           OutputHelp() + R"HELP(
Listing
  --list             Print what the page lists offer, one choice a line:
                     under "departure ICAO (name)" each runway with its
                     SIDs and their transitions; under "arrival ICAO (name)"
                     each approach with the STARs it lists and their
                     transitions, then each approach transition with the
                     STARs it lists. Every line begins with the option that
                     takes the choice; an empty choice is shown as "".

Leg table
  --legs             After the choices, print the plan's legs on standard
                     output, the table the desktop program shows: every
                     waypoint in the order the flight-plan files list them,
                     with what it is reached by, position, navaid frequency,
                     leg distance (NM, WGS84 geodesic), true and magnetic
                     course (World Magnetic Model 2025), cumulative distance,
                     leg time and elapsed time, then the totals with the
                     great-circle distance and the route's ratio to it.
                     With --legs, --format and --output are optional; given,
                     the plan is saved as well.
  --legs-format text|csv|json
                     Aligned text (default), CSV or JSON; implies --legs.
  --ground-speed KT  Ground speed of the times (default 420 knots).
  --legs-date YYYY-MM-DD
                     Date of the magnetic variation (default today; held
                     within the model's years 2025 to 2029).

Texts
  Arguments are read as UTF-8 and handed to the planner in the code page of
  the navigation data (CP949); listed names and Corvane's messages are
  printed in UTF-8. Messages that Corvane shows in a message box go to
  standard error.

Exit status
  0    the plan was saved, or the lists were printed
  1    an airport was not found, --find-route found no route, the file
       could not be written, or the --open file is no plan or is broken
  2    the command line is wrong, or a choice is not one the list offers
       (the message names what the list offers)
  255  Corvane.ini or a navigation data file is missing (as Corvane itself)
)HELP";
}

}  // namespace corvane::plan
