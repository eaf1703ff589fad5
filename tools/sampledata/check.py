#!/usr/bin/env python3
"""Self-check of the sample world in data/sample.

    python3 tools/sampledata/check.py [data/sample]

Reads the files the way Corvane does (Windows text mode, fixed columns,
whitespace-separated fields) and checks what a hand edit most easily breaks:

- wpNavAPT.txt and wpNavAID.txt records sit in their exact columns and have
  the exact length that the end-of-line rule of the readers needs;
- every runway end finds its opposite with the runway pairing;
- every airway's sequence starts at 1 and ascends by one, in one run;
- every procedure file has balanced sections, every fix named in a leg is
  defined in the file's FIXES section, and every leg translates to a
  position near its airport (the leg translation is re-done here in
  Python, rule for rule);
- fixes that a procedure file shares with an airway are at the same
  micro-degrees in both;
- the suggested flight plans of data/sample/README.md fit together: SID,
  transition, route, STAR transition, STAR, approach transition, approach.

Prints one line per problem and a summary; exits 1 when anything failed.
"""

import math
import os
import re
import sys

NAVAID_RECORD_LENGTH = 61   # columns 1-61, the line feed in column 62
RUNWAY_RECORD_LENGTH = 74   # columns 1-74, the line feed in column 75
COMMENT_LIMIT = 80          # ";" and at most 79 more characters
LINE_PIECE = 99             # line-oriented files are read in 99-byte pieces
COASTLINE_CAPACITY = 237_317
IDENT_LIMIT = 49

K = 0.01745328888888889
CLIMB_ANGLE = 0.1745328888888889
CLIMB_GRADIENT_FACTOR = 2.65
MICRO_DEGREES_PER_MILE = 17038

SECTIONS = {"FIXES": "ENDFIXES", "RNWS": "ENDRNWS", "SIDS": "ENDSIDS",
            "STARS": "ENDSTARS", "APPROACHES": "ENDAPPROACHES"}

# Plans that data/sample/README.md suggests; they must keep working.
PLANS = [
    dict(departure="RKSI", runway="15L", sid="OLMIK1S", sid_transition="KAMSO",
         route="KAMSO Y711 SAKUN Y722 HAMAZ",
         arrival="RJTT", star="KAIRI1A", star_transition="HAMAZ",
         approach="ILS34L", approach_transition="UMIBE"),
    dict(departure="RJBB", runway="24L", sid="SHIRO1", sid_transition="ONOMI",
         route="ONOMI Y722 SAKUN Y711 DOTRA",
         arrival="RKSI", star="GOMTA1A", star_transition="DOTRA",
         approach="ILS33R", approach_transition="SAPAL"),
    dict(departure="RJTT", runway="16R", sid="SAGMI1", sid_transition="TSUGO",
         route="TSUGO Y722 NARUK",
         arrival="RJBB", star="IGAKO1A", star_transition="NARUK",
         approach="ILS24R", approach_transition="SENBA"),
]


class Problems:
    def __init__(self):
        self.items = []
        self.checks = 0

    def check(self, ok, where, message):
        self.checks += 1
        if not ok:
            self.items.append(f"{where}: {message}")
        return ok


def read_text_mode(path):
    """Windows text mode: CR LF becomes LF, Ctrl+Z ends the file."""
    with open(path, "rb") as f:
        data = f.read()
    cut = data.find(b"\x1a")
    if cut >= 0:
        data = data[:cut]
    return data.replace(b"\r\n", b"\n").decode("latin-1")


def lines_of(path):
    text = read_text_mode(path)
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def leading_int(token):
    m = re.match(r"[ \t]*([+-]?\d+)", token)
    return int(m.group(1)) if m else 0


def trunc(value):
    if not math.isfinite(value):
        raise ValueError("not a finite number")
    return int(value)


def micro(text):
    return trunc(float(text) * 1_000_000)


# ---------------------------------------------------------------------------
# Navigation data files


def check_fixed_width(path, record_length, problems, parse):
    records = []
    for number, line in enumerate(lines_of(path), start=1):
        where = f"{os.path.basename(path)}:{number}"
        if line.startswith(";"):
            problems.check(len(line) <= COMMENT_LIMIT, where,
                           f"comment longer than {COMMENT_LIMIT} characters shifts the next record")
            continue
        if not problems.check(len(line) == record_length, where,
                              f"record is {len(line)} characters, not {record_length}"):
            continue
        record = parse(line, where, problems)
        if record is not None:
            records.append(record)
    return records


def parse_number(text, low, high, where, what, problems):
    try:
        value = float(text)
    except ValueError:
        problems.check(False, where, f"{what} {text!r} is not a number")
        return None
    if not problems.check(low <= value <= high, where, f"{what} {value} out of range"):
        return None
    return value


def parse_runway_end(line, where, problems):
    icao = line[24:28]
    number = line[28:30]
    letter = line[30]
    ok = problems.check(re.fullmatch(r"[A-Z]{4}", icao) is not None, where,
                        f"columns 25-28 {icao!r} are no ICAO code")
    ok &= problems.check(re.fullmatch(r"\d\d", number) is not None and 1 <= int(number) <= 36,
                         where, f"columns 29-30 {number!r} are no two-digit runway number")
    ok &= problems.check(letter in "LRC ", where, f"column 31 {letter!r} is no runway letter")
    ok &= problems.check(line[31:36].isdigit(), where, "columns 32-36 are no length")
    ok &= problems.check(line[36:39].isdigit(), where, "columns 37-39 are no heading")
    ok &= problems.check(line[60:63].isdigit(), where, "columns 61-63 are no ILS field")
    lat = parse_number(line[39:49], -90, 90, where, "latitude (columns 40-49)", problems)
    lon = parse_number(line[49:60], -180, 180, where, "longitude (columns 50-60)", problems)
    if not ok or lat is None or lon is None:
        return None
    x = micro(line[49:60])
    y = micro(line[39:49])
    label = f"{number}{letter} {x} , {y}"
    return dict(icao=icao, number=int(number), number_text=number, letter=letter,
                x=x, y=y, ils=leading_int(line[60:63]), label=label, where=where)


def parse_navaid(line, where, problems):
    ident = line[24:29].strip()
    kind = line[29:33]
    ok = problems.check(ident != "" and " " not in ident, where,
                        f"columns 25-29 {line[24:29]!r} hold no identifier")
    ok &= problems.check(kind in ("VORD", "NDB ", "DME ", "VOR ", "TACN"), where,
                         f"columns 30-33 {kind!r} are no navaid type")
    lat = parse_number(line[33:43], -90, 90, where, "latitude (columns 34-43)", problems)
    lon = parse_number(line[43:54], -180, 180, where, "longitude (columns 44-54)", problems)
    freq = parse_number(line[54:60], 100, 2000, where, "frequency (columns 55-60)", problems)
    if not ok or lat is None or lon is None or freq is None:
        return None
    return dict(ident=ident, kind=kind, x=micro(line[43:54]), y=micro(line[33:43]),
                frequency=line[54:60], where=where)


def opposite_for_pairing(end):
    o = end["number"] + 18
    if o > 36:
        o -= 36
    return str(o) + {"L": "R", "R": "L", "C": "C"}.get(end["letter"], "")


def check_runway_pairing(ends_by_airport, problems):
    """The runway geometry pairs first-half ends with the last end whose
    label starts with the opposite designator."""
    for icao, ends in ends_by_airport.items():
        problems.check(len(ends) <= 20, icao, "more than 20 runway ends")
        k = (len(ends) + 1) // 2
        used = set()
        for i in range(k):
            wanted = opposite_for_pairing(ends[i])
            match = None
            for j, other in enumerate(ends):
                if other["label"].split(" ")[0] == wanted:
                    match = j
            if problems.check(match is not None, ends[i]["where"],
                              f"{icao} {ends[i]['number_text']}{ends[i]['letter'].strip()} "
                              f"finds no opposite end {wanted}"):
                used.update((i, match))
                a, b = ends[i], ends[match]
                problems.check((a["x"], a["y"]) != (b["x"], b["y"]), a["where"],
                               "both runway ends at the same position")
        problems.check(len(used) == len(ends), icao,
                       "some runway ends belong to no runway (list them in ascending number)")


def check_runways(navdata, problems):
    path = os.path.join(navdata, "wpNavAPT.txt")
    records = check_fixed_width(path, RUNWAY_RECORD_LENGTH, problems, parse_runway_end)
    ends_by_airport = {}
    previous = None
    for record in records:
        icao = record["icao"]
        if icao != previous:
            problems.check(icao not in ends_by_airport, record["where"],
                           f"runway ends of {icao} are not consecutive")
        ends_by_airport.setdefault(icao, []).append(record)
        previous = icao
    check_runway_pairing(ends_by_airport, problems)
    return ends_by_airport


def check_navaids(navdata, problems):
    path = os.path.join(navdata, "wpNavAID.txt")
    records = check_fixed_width(path, NAVAID_RECORD_LENGTH, problems, parse_navaid)
    return [r for r in records if r["kind"] in ("VORD", "NDB ")]


def check_line_file(path, problems):
    """Line-oriented files: every line, comments included, must fit one
    99-byte piece, or its rest is read as another record."""
    good = []
    for number, line in enumerate(lines_of(path), start=1):
        where = f"{os.path.basename(path)}:{number}"
        if problems.check(len(line) <= LINE_PIECE - 1, where,
                          f"line of {len(line)} characters is read in two pieces") \
                and not line.startswith(";"):
            good.append((where, line.split()))
    return good


def check_airports(navdata, problems):
    airports = {}
    for where, fields in check_line_file(os.path.join(navdata, "airports.dat"), problems):
        if not problems.check(len(fields) == 3 and len(fields[0]) <= 4, where,
                              "expected ICAO (at most 4 characters), latitude, longitude"):
            continue
        lat = parse_number(fields[1], -90, 90, where, "latitude", problems)
        lon = parse_number(fields[2], -180, 180, where, "longitude", problems)
        if lat is not None and lon is not None:
            problems.check(fields[0] not in airports, where, f"{fields[0]} listed twice")
            airports[fields[0]] = (micro(fields[2]), micro(fields[1]))
    return airports


def check_airways(navdata, problems):
    records = []
    for where, fields in check_line_file(os.path.join(navdata, "wpNavRTE.txt"), problems):
        if not problems.check(len(fields) == 5, where,
                              "expected airway, sequence, fix, latitude, longitude"):
            continue
        name, sequence, fix, lat, lon = fields
        ok = problems.check(len(name) <= 9, where, f"airway name {name} longer than 9")
        ok &= problems.check(len(fix) <= 6, where, f"fix name {fix} longer than 6")
        ok &= problems.check(sequence.isdigit(), where, f"sequence {sequence!r} is no number")
        ok &= parse_number(lat, -90, 90, where, "latitude", problems) is not None
        ok &= parse_number(lon, -180, 180, where, "longitude", problems) is not None
        if ok:
            records.append(dict(airway=name, sequence=int(sequence), fix=fix,
                                x=micro(lon), y=micro(lat), where=where))
    seen = set()
    previous = None
    for record in records:
        if record["airway"] != previous:
            problems.check(record["airway"] not in seen, record["where"],
                           f"airway {record['airway']} appears in two runs")
            seen.add(record["airway"])
            expected = 1
        problems.check(record["sequence"] == expected, record["where"],
                       f"{record['airway']} sequence {record['sequence']}, expected {expected}")
        expected = record["sequence"] + 1
        previous = record["airway"]
    runs = {}
    for record in records:
        runs.setdefault(record["airway"], []).append(record)
    for airway, fixes in runs.items():
        problems.check(len(fixes) >= 2, airway, "an airway needs at least two fixes")
    return records


def check_coastline(root, problems):
    """One check for the whole file: its 60,000 lines are not counted one by one."""
    path = os.path.join(root, "worldmap.txt")
    points = 0
    failures = []
    for number, line in enumerate(lines_of(path), start=1):
        where = f"worldmap.txt:{number}"
        if len(line) > LINE_PIECE - 1:
            failures.append(f"{where}: line is read in two pieces")
            continue
        if line.startswith(";"):
            continue
        fields = line.split()
        try:
            lon, lat, pen = float(fields[0]), float(fields[1]), int(fields[2])
        except (ValueError, IndexError):
            failures.append(f"{where}: expected longitude latitude pen")
            continue
        if len(fields) != 3 or not (-180 <= lon <= 180 and -90 <= lat <= 90):
            failures.append(f"{where}: not a point in range")
        if points == 0 and pen != 0:
            failures.append(f"{where}: the first point must start a ring (pen 0)")
        points += 1
    if points > COASTLINE_CAPACITY:
        failures.append(f"worldmap.txt: {points} points exceed the capacity {COASTLINE_CAPACITY}")
    problems.check(not failures, "worldmap.txt", "; ".join(failures[:10]))
    return points


def read_ini(path):
    values = {}
    section = None
    for line in lines_of(path):
        text = line.strip()
        if text.startswith("[") and "]" in text:
            section = text[1:text.index("]")].strip().upper()
        elif "=" in text and section:
            key, value = text.split("=", 1)
            values[(section, key.strip().upper())] = value.strip()
    return values


# ---------------------------------------------------------------------------
# Procedure files: parser and leg translation, as Corvane does them


class ProcedureFile:
    def __init__(self, icao, path, labels, problems):
        self.icao = icao
        self.labels = labels
        self.problems = problems
        self.fixes = {}          # name -> (x, y), first definition wins
        self.fix_order = []
        self.runways = []
        self.sids = {}           # (name, runway) -> points
        self.transitions = {}    # "procedure transition" -> points
        self.stars = {}          # name -> (last fix, [runways], points)
        self.approaches = {}     # name -> (runway, points)
        self.lines = []          # (where, tokens) of every translated procedure line
        self.title = ""
        self.parse(path)

    def where(self, number):
        return f"SIDSTARS/{self.icao}.txt:{number}"

    def parse(self, path):
        text = read_text_mode(path)
        problems = self.problems
        first_line = text.split("\n", 1)[0]
        problems.check(len(first_line) > 8, self.where(1),
                       "the first line must be longer than 8 characters (the title follows them)")
        problems.check(first_line.strip() not in SECTIONS, self.where(1),
                       "a section on the first line is lost in the title read")
        self.title = first_line[8:57].strip().replace(")", "")
        lines = text.split("\n")[1:]
        if lines and lines[-1] == "":
            lines.pop()

        section = None
        opened_at = None
        seen = set()
        colocated = []
        common = []
        procedure = ""
        star_pending = None
        for number, line in enumerate(lines, start=2):
            where = self.where(number)
            problems.check(len(line) < 599, where, "line longer than 598 characters")
            stripped = line.strip()
            if section is None:
                if line in SECTIONS:
                    problems.check(line not in seen, where, f"second {line} section")
                    seen.add(line)
                    section, opened_at = line, number
                elif stripped in SECTIONS or stripped in SECTIONS.values():
                    problems.check(False, where, f"{stripped!r} has blanks around it and is not seen")
                elif stripped:
                    problems.check(not re.match(r"(SID|STAR|APPROACH|TRANSITION|RNW|FIX)\b", stripped),
                                   where, "procedure line outside any section is ignored")
                continue
            if line == SECTIONS[section]:
                if section == "FIXES":
                    self.resolve_colocated(colocated)
                if section == "STARS":
                    problems.check(star_pending is None, where,
                                   f"STAR {star_pending} has no RNW line and is lost")
                section = None
                continue
            problems.check(line not in SECTIONS and line not in SECTIONS.values(), where,
                           f"{line} inside the {section} section (sections do not nest)")
            if stripped != line or stripped == "":
                problems.check(stripped != "", where, "blank line inside a section")
                if stripped == "":
                    continue
            tokens = [t for t in re.split(r"[ \n]+", line) if t]
            if section == "FIXES":
                self.fix_line(tokens, colocated, where)
            elif section == "RNWS":
                if problems.check(len(tokens) == 2 and tokens[0] == "RNW" and len(tokens[1]) <= 6,
                                  where, "expected RNW and a designator"):
                    self.runways.append(tokens[1])
                    problems.check(tokens[1] in self.labels, where,
                                   f"runway {tokens[1]} has no runway end in wpNavAPT.txt")
            elif section == "SIDS":
                procedure, common = self.sid_line(tokens, procedure, common, where)
            elif section == "STARS":
                procedure, star_pending = self.star_line(tokens, procedure, star_pending, where)
            elif section == "APPROACHES":
                procedure = self.approach_line(tokens, procedure, where)
        problems.check(section is None, self.where(opened_at or 0),
                       f"section {section} is never closed")
        for required in ("FIXES", "RNWS", "SIDS", "STARS", "APPROACHES"):
            problems.check(required in seen, self.where(0), f"no {required} section")

    def fix_line(self, tokens, colocated, where):
        problems = self.problems
        if not problems.check(len(tokens) >= 3 and len(tokens[1]) <= 6, where,
                              "expected FIX, a name of at most 6 characters and a kind"):
            return
        name, kind = tokens[1], tokens[2]
        if kind == "LATLON":
            if not problems.check(len(tokens) == 9 and tokens[3] in "NS" and tokens[6] in "EW",
                                  where, "expected LATLON N|S deg min E|W deg min"):
                return
            try:
                lat_deg, lat_min = int(tokens[4]), float(tokens[5])
                lon_deg, lon_min = int(tokens[7]), float(tokens[8])
            except ValueError:
                problems.check(False, where, "LATLON numbers do not parse")
                return
            problems.check(0 <= lat_min < 60 and 0 <= lon_min < 60, where, "minutes out of range")
            x = trunc((lon_min / 60 + lon_deg) * 1_000_000)
            y = trunc((lat_min / 60 + lat_deg) * 1_000_000)
            if tokens[3] == "S":
                y = -y
            if tokens[6] == "W":
                x = -x
            self.add_fix(name, (x, y), where)
        elif kind == "COLOCATED":
            if problems.check(len(tokens) == 6 and tokens[4].isdigit() and tokens[5].isdigit(),
                              where, "expected COLOCATED reference bearing distance (integers)"):
                colocated.append((where, name, tokens[3], int(tokens[4]), int(tokens[5])))
        else:
            problems.check(False, where, f"fix kind {kind} is ignored by the parser")

    def add_fix(self, name, position, where):
        self.problems.check(name not in self.fixes, where, f"fix {name} defined twice")
        self.fixes.setdefault(name, position)
        self.fix_order.append(name)

    def resolve_colocated(self, colocated):
        for where, name, reference, bearing, distance in colocated:
            if not self.problems.check(reference in self.fixes, where,
                                       f"COLOCATED reference {reference} is not defined before it"):
                continue
            rx, ry = self.fixes[reference]
            a = (bearing + 90) * K
            x = trunc(rx - math.cos(a) * MICRO_DEGREES_PER_MILE * distance)
            y = trunc(math.sin(a) * MICRO_DEGREES_PER_MILE * distance + ry)
            self.add_fix(name, (x, y), where)

    def sid_line(self, tokens, procedure, common, where):
        problems = self.problems
        head = tokens[0]
        if head == "SID":
            problems.check(len(tokens) >= 3, where, "SID line without legs")
            procedure = tokens[1]
            common = []
            third = tokens[2] if len(tokens) > 2 else ""
            if third == "RNW":
                self.register_sid(tokens, procedure, where)
            elif third in ("FIX", "TRK", "HDG"):
                common = tokens[2:]
            else:
                problems.check(False, where, f"SID line whose third word {third} is ignored")
        elif head == "RNW":
            problems.check(procedure != "", where, "RNW line before any SID")
            self.register_sid(tokens + common, procedure, where)
        elif head == "TRANSITION":
            self.transition(tokens, procedure, where)
        else:
            problems.check(False, where, f"line starting with {head} is ignored")
        return procedure, common

    def register_sid(self, tokens, procedure, where):
        runways = [tokens[i + 1] for i, t in enumerate(tokens[:-1]) if t == "RNW"]
        for runway in runways:
            self.problems.check(runway in self.runways, where,
                                f"SID {procedure} names runway {runway}, not in RNWS")
        self.problems.check(len(runways) == 1, where,
                            "a SID line naming several runways gives all of them the last one's points")
        points = self.translate(tokens, where)
        for runway in runways:
            self.problems.check((procedure, runway) not in self.sids, where,
                                f"SID {procedure} registered twice for {runway}")
            self.sids[(procedure, runway)] = points

    def transition(self, tokens, procedure, where):
        problems = self.problems
        if not problems.check(len(tokens) >= 3 and procedure != "", where,
                              "TRANSITION needs a name, legs and a procedure before it"):
            return
        full = f"{procedure} {tokens[1]}"
        problems.check(full not in self.transitions, where, f"transition {full} defined twice")
        self.transitions[full] = self.translate(tokens, where)

    def star_line(self, tokens, procedure, pending, where):
        problems = self.problems
        head = tokens[0]
        if head == "STAR":
            problems.check(pending is None, where, f"STAR {pending} has no RNW line and is lost")
            procedure = tokens[1]
            fix_positions = [i for i, t in enumerate(tokens) if t == "FIX"]
            last_fix = tokens[fix_positions[-1] + 1] if fix_positions and fix_positions[-1] + 1 < len(tokens) else ""
            problems.check(last_fix not in ("", "OVERFLY"), where,
                           "the STAR's last FIX leg must name its last fix")
            self.stars[procedure] = (last_fix, [], self.translate(tokens, where))
            pending = procedure
        elif head == "TRANSITION":
            self.transition(tokens, procedure, where)
        elif head == "RNW":
            if problems.check(pending is not None, where, "RNW line without a STAR before it"):
                runways = tokens[1::2]
                problems.check(all(t == "RNW" for t in tokens[0::2]), where,
                               "a STAR runway line is RNW d RNW d ...")
                for runway in runways:
                    problems.check(runway in self.runways, where, f"STAR runway {runway} not in RNWS")
                self.stars[pending][1].extend(runways)
            pending = None
        else:
            problems.check(False, where, f"line starting with {head} is ignored")
        return procedure, pending

    def approach_line(self, tokens, procedure, where):
        problems = self.problems
        head = tokens[0]
        if head == "APPROACH":
            procedure = tokens[1]
            runway = ""
            if "RNW" in tokens:
                i = tokens.index("RNW")
                runway = tokens[i + 1] if i + 1 < len(tokens) else ""
            problems.check(runway in self.runways, where,
                           f"approach {procedure} lands on {runway or 'no runway'}, not in RNWS")
            problems.check(procedure not in self.approaches, where, f"approach {procedure} twice")
            self.approaches[procedure] = (runway, self.translate(tokens, where))
        elif head == "TRANSITION":
            self.transition(tokens, procedure, where)
        else:
            problems.check(False, where, f"line starting with {head} is ignored")
        return procedure

    # -- leg translation ----------------------------------------------------

    def label_position(self, designator):
        return self.labels.get(designator)

    def fix_position(self, name, where):
        position = self.fixes.get(name)
        self.problems.check(position is not None, where, f"fix {name} is not in the FIXES section")
        return position

    def translate(self, line_tokens, where):
        tokens = list(line_tokens) + ["end"]
        tokens = tokens[:110]
        n_limit = len(tokens)
        self.lines.append((where, list(line_tokens)))

        def t(p, k):
            i = p + k
            return tokens[i] if 0 <= i < len(tokens) else ""

        slots = [None] * 32   # (x, y, text); count is the next slot to write
        count = 0
        p = 0
        while p < n_limit and tokens[p] != "end" and count < 30:
            previous = slots[count - 1] if count > 0 else None
            # RNW: threshold and far end; of several in a row the last wins.
            if t(p, 0) == "RNW":
                d = t(p, 1)
                near = self.label_position(d)
                self.problems.check(near is not None, where, f"runway {d} has no runway end")
                o = leading_int(d[:2]) + 18
                if o > 36:
                    o -= 36
                opposite = f"{o:02d}" + {"L": "R", "R": "L", "C": "C"}.get(d[2:3], "")
                far = self.label_position(opposite)
                self.problems.check(far is not None, where, f"runway {d} has no opposite end {opposite}")
                if near and far:
                    slots[count] = (near[0], near[1], "RNW")
                    slots[count + 1] = (far[0], far[1], d)
                if t(p, 2) != "RNW":
                    count += 2
            # FIX: plain, overflown, constrained or held
            if t(p, 0) == "FIX":
                if t(p, 1) == "OVERFLY":
                    position = self.fix_position(t(p, 2), where)
                    if position:
                        slots[count] = (position[0], position[1], t(p, 2))
                        count += 1
                else:
                    name = t(p, 1)
                    position = self.fix_position(name, where)
                    if t(p, 2) == "AT":
                        self.problems.check(t(p, 3) == "OR" and t(p, 4) in ("ABOVE", "BELOW")
                                            and t(p, 5)[:1].isdigit(), where,
                                            f"constraint at {name} is not AT OR ABOVE|BELOW altitude")
                        if t(p, 4) == "BELOW" and t(p, 6) == "AT" and t(p, 7) == "OR":
                            p += 9
                        else:
                            p += 5
                        if t(p, 1) == "SPEED":
                            p += 2
                    elif t(p, 2)[:1].isdigit():
                        p += 2
                        if t(p, 1) == "SPEED":
                            p += 2
                    elif t(p, -2) == "HOLD" and t(p, -1) == "AT":
                        self.problems.check(t(p, 2) in ("LEFT", "RIGHT"), where,
                                            f"hold at {name} without LEFT or RIGHT")
                        self.problems.check(t(p, 5).isdigit(), where,
                                            f"hold at {name} without an inbound course")
                        step = 8 if t(p, 6) == "ALT" else 6
                        p += step
                        if t(p, 0) == "SPEED":
                            p += 2
                        self.problems.check(t(p, 0) in ("LEGTIME", "LEGDIST"), where,
                                            f"hold at {name} without LEGTIME or LEGDIST")
                    else:
                        p += 1
                    if position:
                        slots[count] = (position[0], position[1], name)
                        count += 1
            # HDG/TRK until an altitude, until a distance from a fix, or to an intercept
            if t(p, 0) in ("TRK", "HDG"):
                if previous is None or count == 0:
                    self.problems.check(False, where, f"{t(p, 0)} leg without a point before it")
                elif t(p, 2) == "UNTIL" and t(p, 4) != "FROM":
                    altitude = leading_int(t(p, 3))
                    self.problems.check(altitude > 0, where, "UNTIL without an altitude")
                    dist = altitude * CLIMB_GRADIENT_FACTOR / math.tan(CLIMB_ANGLE)
                    px, py = slots[count - 1][0], slots[count - 1][1]
                    if t(p, -2) == "RNW":
                        qx, qy = slots[count - 2][0], slots[count - 2][1]
                        length = math.hypot(px - qx, py - qy)
                        x = trunc(px + dist * (px - qx) / length)
                        y = trunc(py + dist * (py - qy) / length)
                    else:
                        c = leading_int(t(p, 1))
                        x = trunc(dist * math.cos((90 - c) * K) + px)
                        y = trunc(dist * math.sin((90 - c) * K) + py)
                    slots[count] = (x, y, f"({t(p, 3)})")
                    count += 1
                elif t(p, 4) == "FROM":
                    c = leading_int(t(p, 1))
                    if c > 360:
                        c -= 360
                    self.problems.check(c % 180 != 0, where, "distance leg on a north or south course")
                    fix = self.fix_position(t(p, 6), where)
                    radius = leading_int(t(p, 3)) * MICRO_DEGREES_PER_MILE
                    px, py = slots[count - 1][0], slots[count - 1][1]
                    if fix and c % 180 != 0:
                        a = 1 / math.tan(c * K)
                        b = py - px * a
                        A = 1 + a * a
                        B = a * (b - fix[1]) - fix[0]
                        C = fix[0] ** 2 + fix[1] ** 2 - radius ** 2 + b * b - 2 * fix[1] * b
                        disc = B * B - A * C
                        if self.problems.check(disc >= 0, where,
                                               f"course {c} never comes {t(p, 3)} from {t(p, 6)}"):
                            s = math.sqrt(disc)
                            x1 = trunc((s - B) / A)
                            x2 = trunc((-B - s) / A)
                            y1 = trunc(a * x1 + b)
                            y2 = trunc(a * x2 + b)
                            x, y = x1, y1
                            if 0 < c <= 180 and px < x1 and px < x2:
                                x, y = x2, y2
                            elif 180 < c <= 360 and x2 < px < x1:
                                x, y = x2, y2
                            ahead = (x - px) * math.sin(c * K) + (y - py) * math.cos(c * K)
                            self.problems.check(ahead >= 0, where,
                                                f"the {t(p, 3)} from {t(p, 6)} point lies behind the turn")
                            slots[count] = (x, y, f"({t(p, 6)}-{t(p, 3)})")
                            count += 1
                    if p + 5 < len(tokens):
                        tokens[p + 5] = "xxx"
                elif t(p, 2) == "INTERCEPT":
                    c1 = leading_int(t(p, 1))
                    c2 = leading_int(t(p, 4))
                    c1 -= 360 if c1 > 360 else 0
                    c2 -= 360 if c2 > 360 else 0
                    fix = self.fix_position(t(p, 7), where)
                    self.problems.check(t(p, 6) == "FIX", where, "INTERCEPT without FIX")
                    m1 = math.tan(c1 * K)
                    m2 = math.tan(c2 * K)
                    px, py = slots[count - 1][0], slots[count - 1][1]
                    if fix and self.problems.check(abs(m1 - m2) > 1e-9, where, "parallel intercept"):
                        x = trunc((fix[0] * m1 - px * m2 + (py - fix[1]) * m1 * m2) / (m1 - m2))
                        y = trunc((fix[0] - px + py * m1 - fix[1] * m2) / (m1 - m2))
                        ahead = (x - px) * math.sin(c1 * K) + (y - py) * math.cos(c1 * K)
                        self.problems.check(ahead >= 0, where, "the intercept lies behind the turn")
                        slots[count] = (x, y, "(INTC)")
                        count += 1
                    if p + 6 < len(tokens):
                        tokens[p + 6] = "xxx"
            p += 1
        points = []
        for slot in slots[:min(count, 30)]:
            if slot is None or slot[0] == 0:
                break
            points.append(slot)
        self.problems.check(len(points) > 0, where, "line gives no point")
        self.problems.check(count <= 30, where, "line gives more than 30 points")
        return points


def check_procedures(root, sidstars, airports, ends_by_airport, airway_records, problems):
    files = {}
    airway_fix_positions = {}
    for record in airway_records:
        airway_fix_positions.setdefault(record["fix"], set()).add((record["x"], record["y"]))
    for name in sorted(os.listdir(sidstars)):
        if not name.endswith(".txt"):
            continue
        icao = name[:-4]
        problems.check(icao in airports, name, f"{icao} is not in airports.dat")
        labels = {}
        for end in ends_by_airport.get(icao, []):
            designator = end["label"].split(" ")[0]
            labels[designator] = (end["x"], end["y"])
        procedure_file = ProcedureFile(icao, os.path.join(sidstars, name), labels, problems)
        files[icao] = procedure_file
        centre = airports.get(icao)
        all_points = [pt for pts in procedure_file.sids.values() for pt in pts]
        all_points += [pt for pts in procedure_file.transitions.values() for pt in pts]
        all_points += [pt for star in procedure_file.stars.values() for pt in star[2]]
        all_points += [pt for approach in procedure_file.approaches.values() for pt in approach[1]]
        for x, y, text in all_points:
            if centre:
                distance = math.hypot(x - centre[0], y - centre[1]) / 1e6
                problems.check(distance < 3.5, name,
                               f"point {text} lies {distance:.2f} degrees from {icao}")
            problems.check(x != 0, name, f"point {text} at longitude 0 ends its procedure")
        for fix, position in procedure_file.fixes.items():
            if fix in airway_fix_positions:
                problems.check(position in airway_fix_positions[fix], name,
                               f"fix {fix} is at {position}, the airway has {airway_fix_positions[fix]}")
        for star, (last_fix, runways, _points) in procedure_file.stars.items():
            problems.check(len(runways) > 0, name, f"STAR {star} serves no runway")
        for approach, (runway, _points) in procedure_file.approaches.items():
            approach_transitions = [k.split(" ")[1] for k in procedure_file.transitions
                                    if k.split(" ")[0] == approach]
            for transition in approach_transitions:
                feeding = [s for s, (last, runways, _p) in procedure_file.stars.items()
                           if last == transition and runway in runways]
                problems.check(feeding, name,
                               f"no STAR ends at {transition} for {approach} on {runway}")
    return files


# ---------------------------------------------------------------------------
# Suggested plans


def expand_route(text, records):
    """Route expansion as the route page does it, fix names only."""
    tokens = text.upper().split()
    route = []
    for j in range(0, len(tokens), 2):
        entry = tokens[j]
        airway = tokens[j + 1] if j + 1 < len(tokens) else ""
        exit_fix = tokens[j + 2] if j + 2 < len(tokens) else ""
        exit_seen = False
        start = None
        for r, record in enumerate(records):
            if record["fix"] == exit_fix and record["airway"] == airway:
                exit_seen = True
            if record["fix"] == entry and record["airway"] == airway:
                start = r
                break
        if start is None:
            if j + 1 < len(tokens):
                return None, f"{entry} is not on {airway}"
            continue
        step = -1 if exit_seen else 1
        v = start + (step if route else 0)
        for _ in range(230):
            if not 0 <= v < len(records):
                break
            route.append(records[v])
            if records[v]["fix"] == exit_fix:
                break
            v += step
        if route[-1]["fix"] != exit_fix:
            return None, f"{exit_fix} is never reached on {airway}"
    return route, ""


def check_plans(files, airway_records, problems):
    for plan in PLANS:
        where = f"plan {plan['departure']}-{plan['arrival']}"
        dep = files.get(plan["departure"])
        arr = files.get(plan["arrival"])
        if not problems.check(dep is not None and arr is not None, where, "no procedure file"):
            continue
        sid = dep.sids.get((plan["sid"], plan["runway"]))
        if not problems.check(sid is not None, where,
                              f"no SID {plan['sid']} for runway {plan['runway']}"):
            continue
        problems.check(sid[0][2] == "RNW", where, "a SID starts with its runway")
        sid_transition = dep.transitions.get(f"{plan['sid']} {plan['sid_transition']}")
        if not problems.check(sid_transition is not None, where,
                              f"no transition {plan['sid_transition']} of {plan['sid']}"):
            continue
        route, error = expand_route(plan["route"], airway_records)
        if not problems.check(route is not None, where, f"route does not expand: {error}"):
            continue
        problems.check(route[0]["x"] == sid_transition[-1][0], where,
                       "the route must start at the last point of the SID transition")
        star = arr.stars.get(plan["star"])
        if not problems.check(star is not None, where, f"no STAR {plan['star']}"):
            continue
        star_transition = arr.transitions.get(f"{plan['star']} {plan['star_transition']}")
        if not problems.check(star_transition is not None, where,
                              f"no transition {plan['star_transition']} of {plan['star']}"):
            continue
        problems.check(route[-1]["x"] == star_transition[0][0], where,
                       "the route must end at the first point of the STAR transition")
        approach = arr.approaches.get(plan["approach"])
        if not problems.check(approach is not None, where, f"no approach {plan['approach']}"):
            continue
        problems.check(approach[0] in star[1], where,
                       f"STAR {plan['star']} does not serve runway {approach[0]}")
        problems.check(star[0] == plan["approach_transition"], where,
                       f"STAR {plan['star']} ends at {star[0]}, not at {plan['approach_transition']}")
        problems.check(f"{plan['approach']} {plan['approach_transition']}" in arr.transitions, where,
                       f"no transition {plan['approach_transition']} of {plan['approach']}")
        texts = [pt[2] for pt in approach[1]]
        problems.check("RNW" in texts, where, "the approach has no runway point")
        problems.check(len(approach[1]) > texts.index("RNW") + 2 if "RNW" in texts else False,
                       where, "the approach has no missed approach")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sample")
    root = os.path.normpath(root)
    problems = Problems()

    ini = read_ini(os.path.join(root, "Corvane.ini"))
    navdata = os.path.join(root, ini.get(("PATH", "NAVDATA"), ""))
    sidstars = os.path.join(root, ini.get(("PATH", "SIDSTARS"), ""))
    problems.check(os.path.isdir(navdata), "Corvane.ini", f"NavData folder {navdata} missing")
    problems.check(os.path.isdir(sidstars), "Corvane.ini", f"SIDSTARS folder {sidstars} missing")
    ident = read_ini(os.path.join(navdata, "fmc_ident.txt")).get(("IDENT", "NAVDATA"), "")
    problems.check(0 < len(ident) <= IDENT_LIMIT, "fmc_ident.txt",
                   f"identification {ident!r} must have 1 to {IDENT_LIMIT} characters")

    points = check_coastline(root, problems)
    airports = check_airports(navdata, problems)
    ends_by_airport = check_runways(navdata, problems)
    for icao in ends_by_airport:
        problems.check(icao in airports, "wpNavAPT.txt", f"{icao} has runways but no airport")
    for icao in airports:
        problems.check(icao in ends_by_airport, "airports.dat", f"{icao} has no runway ends")
    navaids = check_navaids(navdata, problems)
    airway_records = check_airways(navdata, problems)
    files = check_procedures(root, sidstars, airports, ends_by_airport, airway_records, problems)
    check_plans(files, airway_records, problems)

    for item in problems.items:
        print(item)
    for icao, f in files.items():
        sid_runways = sorted({runway for _name, runway in f.sids})
        print(f"{icao}.txt: {len(f.runways)} runways, {len(f.fixes)} fixes, "
              f"{len(f.sids)} SID entries on {len(sid_runways)} runways, {len(f.stars)} STARs, "
              f"{len(f.approaches)} approaches, {len(f.transitions)} transitions")
    runway_ends = sum(len(v) for v in ends_by_airport.values())
    print(f"{root}: {points} coastline points, {len(airports)} airports, {runway_ends} runway ends, "
          f"{len(navaids)} VOR/NDB, {len(airway_records)} airway records, "
          f"{len(files)} procedure files, {len(PLANS)} plans")
    failed = len(problems.items)
    print(f"{problems.checks - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
