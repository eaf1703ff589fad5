#!/usr/bin/env python3
"""Writes the sample navigation database of data/sample.

    python3 tools/sampledata/generate.py [--out data/sample]

Everything here is invented sample data for trying Corvane out, NOT for
real-world navigation. Airport reference points are the well-known public
positions; runway ends are laid out from a centre, a true heading and a
length, so they are close to the real runways but not surveyed. Navaids,
airways, fixes and procedures are our own, named and placed to look like
the real Korean and Japanese networks without copying them.

The files are written in the byte layouts Corvane reads (fixed-width runway
and navaid records, CR LF line ends as the data is distributed for Windows).
Fixes that a procedure file and an airway share must give exactly the same
micro-degrees from both, because the flight-plan writer joins the route to
the procedures by comparing longitudes; the generator checks that.
"""

import argparse
import math
import os
import sys

IDENT = "SAMPLE-2612 (sample data, not for navigation)"
NOTICE = "SAMPLE DATA - NOT FOR REAL-WORLD NAVIGATION"
EARTH_RADIUS_NM = 3440.065

# ---------------------------------------------------------------------------
# Geometry helpers (true bearings, nautical miles, spherical earth)


def destination(point, bearing, distance_nm):
    lat1 = math.radians(point[0])
    lon1 = math.radians(point[1])
    brg = math.radians(bearing)
    d = distance_nm / EARTH_RADIUS_NM
    lat2 = math.asin(math.sin(lat1) * math.cos(d) + math.cos(lat1) * math.sin(d) * math.cos(brg))
    lon2 = lon1 + math.atan2(math.sin(brg) * math.sin(d) * math.cos(lat1),
                             math.cos(d) - math.sin(lat1) * math.sin(lat2))
    return (math.degrees(lat2), math.degrees(lon2))


def offset_m(point, east_m, north_m):
    lat = point[0] + north_m / 111_120.0
    lon = point[1] + east_m / (111_120.0 * math.cos(math.radians(point[0])))
    return (lat, lon)


def to_hundredths_of_minutes(value):
    return int(round(value * 6000))


# ---------------------------------------------------------------------------
# Airports: ICAO, name, reference point, elevation (ft), variation (deg W),
# runways as (low end, high end, true heading of the low end, length m,
# centre offset east m, north m, ILS of the low end, ILS of the high end).

AIRPORTS = [
    ("RKSI", "INCHEON INTL", 37.469075, 126.450517, 23, 8, [
        ("15L", "33R", 143, 3750, 1030, 780, "110.10", "110.70"),
        ("15R", "33L", 143, 3750, 780, 450, "111.50", "109.90"),
        ("16L", "34R", 153, 4000, -1180, -560, "108.50", "109.30"),
        ("16R", "34L", 153, 3750, -1400, -680, None, "110.30"),
    ]),
    ("RKSS", "GIMPO INTL", 37.558311, 126.790586, 59, 8, [
        ("14L", "32R", 133, 3600, 130, 120, "110.90", "110.30"),
        ("14R", "32L", 133, 3200, -130, -120, "109.10", "108.90"),
    ]),
    ("RKPC", "JEJU INTL", 33.511306, 126.492919, 118, 7, [
        ("07", "25", 64, 3180, -150, 0, "110.30", "109.50"),
        ("13", "31", 121, 1910, 420, 240, None, None),
    ]),
    ("RKPK", "GIMHAE INTL", 35.179528, 128.938222, 6, 7, [
        ("18L", "36R", 173, 3200, 200, 30, None, "109.50"),
        ("18R", "36L", 173, 2743, -200, -30, "110.90", "111.50"),
    ]),
    ("RKTN", "DAEGU INTL", 35.894108, 128.658856, 116, 8, [
        ("13L", "31R", 125, 2755, 100, 130, None, "109.70"),
        ("13R", "31L", 125, 2743, -100, -130, None, "111.10"),
    ]),
    ("RKJJ", "GWANGJU", 35.126389, 126.808889, 39, 7, [
        ("04", "22", 35, 2835, 0, 0, "110.50", None),
    ]),
    ("RJTT", "TOKYO INTL HANEDA", 35.552250, 139.779694, 35, 7, [
        ("04", "22", 37, 2500, -700, -1500, None, "110.30"),
        ("05", "23", 43, 2500, 1900, -2700, None, "111.90"),
        ("16L", "34R", 157, 3360, 850, 300, "111.70", "111.50"),
        ("16R", "34L", 157, 3000, -550, -250, "110.90", "110.10"),
    ]),
    ("RJAA", "NARITA INTL", 35.764722, 140.386389, 141, 7, [
        ("16L", "34R", 157, 2500, 300, 1600, "109.90", "111.10"),
        ("16R", "34L", 157, 4000, -200, -300, "111.50", "110.70"),
    ]),
    ("RJBB", "KANSAI INTL", 34.427222, 135.244167, 26, 7, [
        ("06L", "24R", 59, 4000, -450, 1450, "110.35", "109.75"),
        ("06R", "24L", 59, 3500, 250, -250, "111.15", "111.75"),
    ]),
    ("RJOO", "OSAKA INTL ITAMI", 34.785528, 135.438222, 39, 7, [
        ("14L", "32R", 138, 1828, 170, 190, None, None),
        ("14R", "32L", 138, 3000, -80, -90, None, "110.55"),
    ]),
    ("RJGG", "CHUBU CENTRAIR INTL", 34.858414, 136.805408, 15, 7, [
        ("18", "36", 176, 3500, 0, 0, "110.50", "110.95"),
    ]),
    ("RJFF", "FUKUOKA", 33.585942, 130.450686, 30, 7, [
        ("16", "34", 157, 2800, 0, 0, "110.10", "109.10"),
    ]),
    ("RJCC", "NEW CHITOSE", 42.775222, 141.692283, 82, 9, [
        ("18L", "36R", 172, 3000, 750, 0, "109.35", "110.30"),
        ("18R", "36L", 172, 3000, -750, 0, "111.30", "110.50"),
    ]),
]

AIRPORT_BY_ICAO = {a[0]: a for a in AIRPORTS}


def runway_ends(airport):
    """Runway ends of one airport: designator -> (lat, lon, true heading, ILS, length m)."""
    icao, _name, lat, lon, _elev, _var, runways = airport
    ends = {}
    for low, high, heading, length, east, north, ils_low, ils_high in runways:
        centre = offset_m((lat, lon), east, north)
        half = length / 2 / 1852.0
        low_thr = destination(centre, heading + 180, half)
        high_thr = destination(centre, heading, half)
        ends[low] = (low_thr[0], low_thr[1], heading % 360, ils_low, length)
        ends[high] = (high_thr[0], high_thr[1], (heading + 180) % 360, ils_high, length)
    return ends


RUNWAY_ENDS = {a[0]: runway_ends(a) for a in AIRPORTS}


def threshold(icao, runway):
    end = RUNWAY_ENDS[icao][runway]
    return (end[0], end[1])


def final_point(icao, runway, distance_nm, side_nm=0.0):
    """A point on the approach side of a threshold, distance_nm out on the
    extended centre line; side_nm moves it to the right of the final course
    (seen by the landing aircraft)."""
    end = RUNWAY_ENDS[icao][runway]
    point = destination((end[0], end[1]), end[2] + 180, distance_nm)
    if side_nm:
        point = destination(point, end[2] + 90, side_nm)
    return point


def departure_point(icao, runway, distance_nm, side_nm=0.0):
    """A point beyond the far end of the runway, along the take-off heading."""
    end = RUNWAY_ENDS[icao][runway]
    far = destination((end[0], end[1]), end[2], end[4] / 1852.0)
    point = destination(far, end[2], distance_nm)
    if side_nm:
        point = destination(point, end[2] + 90, side_nm)
    return point


# ---------------------------------------------------------------------------
# Navaids and en-route fixes. Their positions are snapped to sixteenths of a
# degree (minutes in steps of 3.75): such values are exact binary fractions,
# so the decimal degrees of the airway and navaid files and the degrees and
# minutes of the procedure files give the same micro-degrees in every reader.


def snap(value):
    return round(value * 16) / 16


VORS = [  # ident, name, lat, lon, frequency
    ("NCN", "INCHEON", 37.47, 126.44, "113.60"),
    ("GMP", "GIMPO", 37.56, 126.80, "113.20"),
    ("TGU", "DAEGU", 35.88, 128.62, "116.80"),
    ("PSN", "PUSAN", 35.10, 128.90, "112.60"),
    ("YSU", "YEOSU", 34.70, 127.60, "113.00"),
    ("CJU", "JEJU", 33.51, 126.47, "115.30"),
    ("KWJ", "GWANGJU", 35.13, 126.82, "112.10"),
    ("KPO", "POHANG", 36.00, 129.42, "112.40"),
    ("HME", "HANEDA", 35.55, 139.77, "112.20"),
    ("NRE", "NARITA", 35.76, 140.38, "115.70"),
    ("KNE", "KANSAI", 34.43, 135.23, "112.40"),
    ("ITM", "ITAMI", 34.79, 135.44, "113.50"),
    ("CBE", "CHUBU", 34.85, 136.80, "114.60"),
    ("FKO", "FUKUOKA", 33.60, 130.40, "112.70"),
    ("OSM", "OSHIMA", 34.78, 139.38, "113.90"),
    ("MHE", "MIHO", 35.49, 133.24, "112.00"),
    ("CHE", "CHITOSE", 42.78, 141.67, "116.70"),
]

NDBS = [  # ident, name, lat, lon, frequency
    ("SI", "INCHEON", 37.42, 126.52, "318.00"),
    ("KP", "GIMHAE", 35.13, 128.95, "390.00"),
    ("JU", "JEJU", 33.53, 126.41, "360.00"),
    ("TN", "DAEGU", 35.92, 128.63, "275.00"),
    ("HN", "HANEDA", 35.60, 139.83, "337.00"),
    ("KC", "KANSAI", 34.40, 135.18, "353.00"),
    ("FO", "FUKUOKA", 33.56, 130.47, "317.00"),
    ("TSM", "TSUSHIMA", 34.50, 129.40, "380.00"),
    ("CT", "CHITOSE", 42.69, 141.70, "285.00"),
]

# Distance-measuring equipment of the ILS: real files carry such records;
# the loader keeps only VORD and NDB records, so these are skipped.
DMES = [
    ("ISI", "INCHEON ILS33R", 37.49, 126.43, "110.70"),
    ("ITT", "HANEDA ILS34L", 35.56, 139.77, "110.10"),
]

ENROUTE = {
    "KAMSO": (37.15, 127.25), "PIRUN": (37.17, 127.00), "DOTRA": (36.80, 127.85),
    "PULAN": (36.40, 128.40), "MUGON": (36.05, 129.20), "SAKUN": (35.70, 130.20),
    "HAGIR": (35.45, 132.40), "ONOMI": (35.25, 133.90), "KIBEN": (35.10, 135.15),
    "NARUK": (35.00, 136.35), "TSUGO": (34.90, 137.45), "HAMAZ": (34.90, 138.50),
    "TOSAN": (33.90, 126.90), "GOKRI": (35.55, 128.00), "WONIL": (37.10, 128.60),
    "KANGN": (37.75, 128.95), "GENKI": (34.00, 130.00), "MARAD": (33.30, 127.60),
    "GOTOX": (33.40, 128.90), "OHAKU": (36.30, 140.45), "SENDA": (38.15, 140.95),
    "HACHI": (40.45, 141.40), "TOMAK": (42.30, 141.60), "YANGP": (37.50, 127.50),
}
for ident, _name, lat, lon, _freq in VORS + NDBS:
    ENROUTE[ident] = (lat, lon)
ENROUTE = {name: (snap(lat), snap(lon)) for name, (lat, lon) in ENROUTE.items()}

# Airways in file order; sequence numbers from 1 in the listed order.
# Y722 is listed from Tokyo westwards, so an eastbound route flies it
# backwards; Y711 crosses G597 at PULAN and A582 at DOTRA; B576 meets A582
# at FKO; B467 crosses G597 at WONIL.
AIRWAYS = [
    ("Y711", ["KAMSO", "DOTRA", "PULAN", "MUGON", "SAKUN"]),
    ("Y722", ["HAMAZ", "TSUGO", "NARUK", "KIBEN", "ONOMI", "HAGIR", "SAKUN"]),
    ("G597", ["TOSAN", "YSU", "GOKRI", "PULAN", "WONIL", "KANGN"]),
    ("A582", ["FKO", "GENKI", "TSM", "PSN", "TGU", "DOTRA"]),
    ("B576", ["CJU", "MARAD", "GOTOX", "FKO"]),
    ("B467", ["GMP", "YANGP", "WONIL", "KANGN"]),
    ("V11", ["HME", "OHAKU", "SENDA", "HACHI", "TOMAK", "CHE"]),
]

# ---------------------------------------------------------------------------
# Procedure files. Fix positions are computed here from the runway layout
# (final approach fixes on the extended centre line, and so on) and written
# as LATLON lines; a few are COLOCATED (bearing and distance from another
# fix of the file).


def latlon_fix(point):
    return ("LATLON", point)


def colocated(reference, bearing, distance):
    return ("COLOCATED", (reference, bearing, distance))


def enroute(name):
    return latlon_fix(ENROUTE[name])


RKSI_FIXES = [
    ("NCN", enroute("NCN")),
    ("OLMIK", latlon_fix((37.20, 126.75))),
    ("PIRUN", enroute("PIRUN")),
    ("KAMSO", enroute("KAMSO")),
    ("DOTRA", enroute("DOTRA")),
    ("SI150", latlon_fix((37.33, 126.60))),
    ("SI330", latlon_fix((37.42, 126.72))),
    ("SI340", latlon_fix((37.31, 126.79))),
    ("ANSEO", latlon_fix((36.93, 127.52))),
    ("GOMTA", latlon_fix((37.00, 127.22))),
    ("SI610", latlon_fix((37.10, 126.95))),
    ("SAPAL", latlon_fix(final_point("RKSI", "33R", 17, 4))),
    ("SI620", latlon_fix((37.36, 126.98))),
    ("SI630", latlon_fix((37.62, 126.62))),
    ("ELPOS", latlon_fix(final_point("RKSI", "15L", 16, -4))),
    ("CF33R", latlon_fix(final_point("RKSI", "33R", 11))),
    ("FF33R", latlon_fix(final_point("RKSI", "33R", 6))),
    ("CF33L", latlon_fix(final_point("RKSI", "33L", 11))),
    ("FF33L", latlon_fix(final_point("RKSI", "33L", 6))),
    ("IF15L", latlon_fix(final_point("RKSI", "15L", 10))),
    ("FF15L", latlon_fix(final_point("RKSI", "15L", 5))),
    ("CF15R", latlon_fix(final_point("RKSI", "15R", 11))),
    ("FF15R", latlon_fix(final_point("RKSI", "15R", 6))),
    ("SI720", latlon_fix((37.62, 126.30))),
    ("SI750", latlon_fix((37.30, 126.70))),
    # DME fixes of the transitions: bearing and distance from NCN, and one
    # from another of them.
    ("D143P", colocated("NCN", 143, 15)),
    ("D146P", colocated("D143P", 90, 2)),
    ("D323P", colocated("NCN", 323, 13)),
]

RKSI_PROCEDURES = """\
SIDS
SID OLMIK1S FIX SI150 AT OR ABOVE 4000 FIX OLMIK AT OR ABOVE 7000 SPEED 250
RNW 15L HDG 143 UNTIL 1500 TRK 110 UNTIL 6 FROM FIX NCN
RNW 15R HDG 143 UNTIL 1500 TRK 110 UNTIL 6 FROM FIX NCN
RNW 16L HDG 153 UNTIL 1500 HDG 100 UNTIL 7 FROM FIX NCN
RNW 16R HDG 153 UNTIL 1500 HDG 100 UNTIL 7 FROM FIX NCN
TRANSITION KAMSO FIX PIRUN FIX KAMSO AT OR ABOVE 11000
TRANSITION DOTRA FIX PIRUN FIX KAMSO AT OR ABOVE 11000 FIX DOTRA
SID OLMIK1N RNW 33L HDG 323 UNTIL 1000 HDG 050 INTERCEPT COURSE 120 TO FIX SI330 FIX SI330 AT OR ABOVE 5000 FIX OVERFLY SI340 FIX OLMIK AT OR ABOVE 7000
SID OLMIK1N RNW 33R HDG 323 UNTIL 1000 HDG 050 INTERCEPT COURSE 120 TO FIX SI330 FIX SI330 AT OR ABOVE 5000 FIX OVERFLY SI340 FIX OLMIK AT OR ABOVE 7000
SID OLMIK1N RNW 34L HDG 333 UNTIL 1000 TRK 060 INTERCEPT COURSE 120 TO FIX SI330 FIX SI330 AT OR ABOVE 5000 FIX OVERFLY SI340 FIX OLMIK AT OR ABOVE 7000
SID OLMIK1N RNW 34R HDG 333 UNTIL 1000 TRK 060 INTERCEPT COURSE 120 TO FIX SI330 FIX SI330 AT OR ABOVE 5000 FIX OVERFLY SI340 FIX OLMIK AT OR ABOVE 7000
TRANSITION KAMSO FIX PIRUN FIX KAMSO AT OR ABOVE 11000
TRANSITION DOTRA FIX PIRUN FIX KAMSO AT OR ABOVE 11000 FIX DOTRA
ENDSIDS
STARS
STAR GOMTA1A FIX GOMTA AT OR BELOW 15000 AT OR ABOVE 11000 SPEED 250 FIX SI610 AT OR ABOVE 8000 FIX SAPAL AT OR ABOVE 5000
TRANSITION DOTRA FIX DOTRA AT OR ABOVE 16000 FIX ANSEO AT OR BELOW 15000
TRANSITION KAMSO FIX KAMSO 12000
RNW 33L RNW 33R RNW 34L RNW 34R
STAR GOMTA1B FIX GOMTA AT OR BELOW 15000 AT OR ABOVE 11000 SPEED 250 FIX SI620 AT OR BELOW 10000 FIX SI630 8000 FIX ELPOS AT OR ABOVE 5000
TRANSITION DOTRA FIX DOTRA AT OR ABOVE 16000 FIX ANSEO AT OR BELOW 15000
TRANSITION KAMSO FIX KAMSO 12000
RNW 15L RNW 15R RNW 16L RNW 16R
ENDSTARS
APPROACHES
APPROACH ILS33R FIX CF33R 3000 FIX FF33R AT OR ABOVE 2000 RNW 33R HDG 323 UNTIL 1000 TRK 290 UNTIL 3000 FIX SI720 AT OR ABOVE 4000 HOLD AT FIX SI720 LEFT TURN INBOUND 110 ALT 4000 LEGTIME 1
TRANSITION SAPAL FIX SAPAL AT OR ABOVE 5000 FIX D143P 4000
APPROACH ILS33L FIX CF33L 3000 FIX FF33L AT OR ABOVE 2000 RNW 33L HDG 323 UNTIL 1000 TRK 290 UNTIL 3000 FIX SI720 AT OR ABOVE 4000 HOLD AT FIX SI720 LEFT TURN INBOUND 110 ALT 4000 LEGTIME 1
TRANSITION SAPAL FIX SAPAL AT OR ABOVE 5000 FIX D146P 4000
APPROACH RNAV15L FIX IF15L AT OR ABOVE 3000 FIX FF15L 2000 RNW 15L HDG 143 UNTIL 800 TRK 110 UNTIL 8 FROM FIX NCN FIX SI750 AT OR ABOVE 4000 SPEED 210 HOLD AT FIX SI750 RIGHT TURN INBOUND 290 ALT 4000 SPEED 210 LEGTIME 1.5
TRANSITION ELPOS FIX ELPOS AT OR ABOVE 5000 FIX D323P 4000
APPROACH ILS15R FIX CF15R 3000 FIX FF15R AT OR ABOVE 2000 RNW 15R HDG 143 UNTIL 800 TRK 110 UNTIL 8 FROM FIX NCN FIX SI750 AT OR ABOVE 4000 HOLD AT FIX SI750 RIGHT TURN INBOUND 290 LEGDIST 4
TRANSITION ELPOS FIX ELPOS AT OR ABOVE 5000 FIX D323P 4000
ENDAPPROACHES
"""

RJTT_FIXES = [
    ("HME", enroute("HME")),
    ("OSM", enroute("OSM")),
    ("HAMAZ", enroute("HAMAZ")),
    ("TSUGO", enroute("TSUGO")),
    ("OHAKU", enroute("OHAKU")),
    ("SENDA", enroute("SENDA")),
    ("KAIRI", latlon_fix((35.05, 139.62))),
    ("TT501", latlon_fix((35.12, 139.88))),
    ("UMIBE", latlon_fix(final_point("RJTT", "34L", 19, 3))),
    ("TT511", latlon_fix((35.30, 140.10))),
    ("TT512", latlon_fix((35.55, 140.20))),
    ("NOGIK", latlon_fix(final_point("RJTT", "22", 15, -3))),
    ("TT520", latlon_fix((35.90, 140.30))),
    ("TT521", latlon_fix((35.45, 140.10))),
    ("TT530", latlon_fix((37.20, 140.70))),
    ("CF34L", latlon_fix(final_point("RJTT", "34L", 12))),
    ("FF34L", latlon_fix(final_point("RJTT", "34L", 6))),
    ("CF34R", latlon_fix(final_point("RJTT", "34R", 12))),
    ("FF34R", latlon_fix(final_point("RJTT", "34R", 6))),
    ("IF22", latlon_fix(final_point("RJTT", "22", 10))),
    ("FF22", latlon_fix(final_point("RJTT", "22", 5))),
    ("IF23", latlon_fix(final_point("RJTT", "23", 10))),
    ("FF23", latlon_fix(final_point("RJTT", "23", 5))),
    ("TT551", latlon_fix(final_point("RJTT", "34L", 15))),
    ("TT552", latlon_fix(final_point("RJTT", "34R", 15))),
    ("TT580", latlon_fix((35.33, 139.60))),
    ("TT610", latlon_fix((35.32, 139.72))),
    ("SAGMI", latlon_fix((35.10, 139.30))),
    ("ENSHU", latlon_fix((34.80, 138.10))),
    ("TT640", latlon_fix((35.95, 140.10))),
    ("TT560", colocated("HME", 70, 16)),
    ("TT561", colocated("TT560", 30, 3)),
]

RJTT_PROCEDURES = """\
SIDS
SID SAGMI1 FIX TT610 AT OR ABOVE 5000 FIX SAGMI AT OR ABOVE 11000
RNW 16L HDG 157 UNTIL 1000 TRK 220 UNTIL 8 FROM FIX HME
RNW 16R HDG 157 UNTIL 1000 TRK 220 UNTIL 8 FROM FIX HME
RNW 05 HDG 043 UNTIL 1500 HDG 230 INTERCEPT COURSE 200 TO FIX TT610
RNW 34R HDG 337 UNTIL 1500 TRK 080 INTERCEPT COURSE 200 TO FIX TT610
TRANSITION TSUGO FIX ENSHU AT OR ABOVE 15000 FIX TSUGO
TRANSITION HAMAZ FIX HAMAZ AT OR ABOVE 15000
SID OHAKU1 RNW 34R HDG 337 UNTIL 1500 TRK 020 UNTIL 15 FROM FIX HME FIX TT640 AT OR ABOVE 9000 FIX OHAKU AT OR ABOVE 13000
SID OHAKU1 RNW 05 HDG 043 UNTIL 1500 TRK 030 UNTIL 15 FROM FIX HME FIX TT640 AT OR ABOVE 9000 FIX OHAKU AT OR ABOVE 13000
TRANSITION SENDA FIX TT530 FIX SENDA
ENDSIDS
STARS
STAR KAIRI1A FIX KAIRI AT OR BELOW 13000 AT OR ABOVE 9000 SPEED 250 FIX TT501 AT OR ABOVE 7000 FIX UMIBE 6000
TRANSITION HAMAZ FIX HAMAZ AT OR ABOVE 17000 FIX OSM AT OR BELOW 16000
RNW 34L RNW 34R
STAR KAIRI1B FIX KAIRI AT OR BELOW 13000 AT OR ABOVE 9000 SPEED 250 FIX TT511 AT OR BELOW 9000 FIX TT512 8000 FIX NOGIK AT OR ABOVE 5000
TRANSITION HAMAZ FIX HAMAZ AT OR ABOVE 17000 FIX OSM AT OR BELOW 16000
RNW 22 RNW 23
STAR OHAKU1A FIX OHAKU AT OR BELOW 17000 FIX TT520 AT OR BELOW 12000 SPEED 250 FIX TT521 8000 FIX UMIBE 6000
TRANSITION SENDA FIX SENDA FIX TT530 AT OR BELOW 21000
RNW 34L RNW 34R
ENDSTARS
APPROACHES
APPROACH ILS34L FIX CF34L 4000 FIX FF34L AT OR ABOVE 2000 RNW 34L HDG 337 UNTIL 1000 TRK 060 UNTIL 10 FROM FIX HME FIX TT560 AT OR ABOVE 5000 HOLD AT FIX TT560 RIGHT TURN INBOUND 240 ALT 5000 LEGTIME 1
TRANSITION UMIBE FIX UMIBE 6000 FIX TT551 5000
APPROACH ILS34R FIX CF34R 4000 FIX FF34R AT OR ABOVE 2000 RNW 34R HDG 337 UNTIL 1000 TRK 060 UNTIL 10 FROM FIX HME FIX TT561 AT OR ABOVE 5000 HOLD AT FIX TT561 RIGHT TURN INBOUND 210 ALT 5000 SPEED 220 LEGDIST 5
TRANSITION UMIBE FIX UMIBE 6000 FIX TT552 5000
APPROACH RNAV22 FIX IF22 AT OR ABOVE 4000 FIX FF22 AT OR ABOVE 2200 RNW 22 HDG 217 UNTIL 800 TRK 170 INTERCEPT COURSE 250 TO FIX TT580 FIX TT580 AT OR ABOVE 4000 HOLD AT FIX TT580 LEFT TURN INBOUND 070 LEGDIST 5
TRANSITION NOGIK FIX NOGIK AT OR ABOVE 5000
APPROACH RNAV23 FIX IF23 AT OR ABOVE 4000 FIX FF23 AT OR ABOVE 2200 RNW 23 HDG 223 UNTIL 800 TRK 170 INTERCEPT COURSE 250 TO FIX TT580 FIX TT580 AT OR ABOVE 4000 HOLD AT FIX TT580 LEFT TURN INBOUND 070 LEGDIST 5
TRANSITION NOGIK FIX NOGIK AT OR ABOVE 5000
ENDAPPROACHES
"""

RJBB_FIXES = [
    ("KNE", enroute("KNE")),
    ("KIBEN", enroute("KIBEN")),
    ("ONOMI", enroute("ONOMI")),
    ("NARUK", enroute("NARUK")),
    ("MAIKO", latlon_fix((34.72, 135.02))),
    ("KB501", latlon_fix((34.90, 135.10))),
    ("KB511", latlon_fix((34.74, 135.34))),
    ("SENBA", latlon_fix(final_point("RJBB", "24L", 16, -3))),
    ("KB521", latlon_fix((34.48, 134.92))),
    ("SUMOT", latlon_fix(final_point("RJBB", "06R", 15, 3))),
    ("KB530", latlon_fix((34.95, 136.10))),
    ("IGAKO", latlon_fix((34.78, 135.85))),
    ("KB531", latlon_fix((34.68, 135.66))),
    ("CF24L", latlon_fix(final_point("RJBB", "24L", 11))),
    ("FF24L", latlon_fix(final_point("RJBB", "24L", 5.5))),
    ("CF24R", latlon_fix(final_point("RJBB", "24R", 11))),
    ("FF24R", latlon_fix(final_point("RJBB", "24R", 5.5))),
    ("IF06R", latlon_fix(final_point("RJBB", "06R", 10))),
    ("FF06R", latlon_fix(final_point("RJBB", "06R", 5))),
    ("KB560", latlon_fix((34.20, 135.00))),
    ("KB570", latlon_fix(final_point("RJBB", "24L", 14, -1))),
    ("SHIRO", latlon_fix((34.62, 134.75))),
    ("KB710", latlon_fix((34.95, 134.30))),
    ("KIIHA", latlon_fix((34.25, 135.62))),
    ("KB720", latlon_fix((34.62, 136.05))),
    ("D240K", colocated("KNE", 240, 12)),
]

RJBB_PROCEDURES = """\
SIDS
SID SHIRO1 RNW 24L HDG 239 UNTIL 1500 TRK 290 UNTIL 10 FROM FIX KNE FIX SHIRO AT OR ABOVE 9000
SID SHIRO1 RNW 24R HDG 239 UNTIL 1500 TRK 290 UNTIL 10 FROM FIX KNE FIX SHIRO AT OR ABOVE 9000
SID SHIRO1 RNW 06L HDG 059 UNTIL 1500 HDG 300 INTERCEPT COURSE 250 TO FIX SHIRO FIX SHIRO AT OR ABOVE 9000
SID SHIRO1 RNW 06R HDG 059 UNTIL 1500 HDG 300 INTERCEPT COURSE 250 TO FIX SHIRO FIX SHIRO AT OR ABOVE 9000
TRANSITION ONOMI FIX KB710 AT OR ABOVE 13000 FIX ONOMI
TRANSITION KIBEN FIX KIBEN AT OR ABOVE 11000
SID KIIHA1 HDG 150 UNTIL 9 FROM FIX KNE FIX KIIHA AT OR ABOVE 8000
RNW 06L HDG 059 UNTIL 1000
RNW 06R HDG 059 UNTIL 1000
SID KIIHA1 RNW 24L HDG 239 UNTIL 1000 TRK 150 UNTIL 9 FROM FIX KNE FIX KIIHA AT OR ABOVE 8000
SID KIIHA1 RNW 24R HDG 239 UNTIL 1000 TRK 150 UNTIL 9 FROM FIX KNE FIX KIIHA AT OR ABOVE 8000
TRANSITION NARUK FIX KB720 AT OR ABOVE 12000 FIX NARUK
ENDSIDS
STARS
STAR MAIKO1A FIX MAIKO AT OR BELOW 12000 AT OR ABOVE 8000 SPEED 250 FIX KB511 7000 SPEED 230 FIX SENBA AT OR ABOVE 5000
TRANSITION KIBEN FIX KIBEN AT OR ABOVE 14000 FIX KB501 AT OR BELOW 13000
TRANSITION ONOMI FIX ONOMI AT OR ABOVE 16000 FIX KB501 AT OR BELOW 13000
RNW 24L RNW 24R
STAR MAIKO1B FIX MAIKO AT OR BELOW 12000 AT OR ABOVE 8000 SPEED 250 FIX KB521 AT OR BELOW 8000 FIX SUMOT AT OR ABOVE 4000
TRANSITION KIBEN FIX KIBEN AT OR ABOVE 14000 FIX KB501 AT OR BELOW 13000
TRANSITION ONOMI FIX ONOMI AT OR ABOVE 16000 FIX KB501 AT OR BELOW 13000
RNW 06L RNW 06R
STAR IGAKO1A FIX IGAKO AT OR BELOW 11000 FIX KB531 8000 FIX SENBA AT OR ABOVE 5000
TRANSITION NARUK FIX NARUK AT OR ABOVE 13000 FIX KB530
RNW 24L RNW 24R
ENDSTARS
APPROACHES
APPROACH ILS24L FIX CF24L 3000 FIX FF24L AT OR ABOVE 1800 RNW 24L HDG 239 UNTIL 1000 TRK 190 UNTIL 12 FROM FIX KNE FIX KB560 AT OR ABOVE 4000 HOLD AT FIX KB560 RIGHT TURN INBOUND 030 ALT 4000 LEGTIME 1
TRANSITION SENBA FIX SENBA AT OR ABOVE 5000 FIX KB570 4000
APPROACH ILS24R FIX CF24R 3000 FIX FF24R AT OR ABOVE 1800 RNW 24R HDG 239 UNTIL 1000 TRK 190 UNTIL 12 FROM FIX KNE FIX KB560 AT OR ABOVE 4000 HOLD AT FIX KB560 RIGHT TURN INBOUND 030 ALT 4000 LEGTIME 1
TRANSITION SENBA FIX SENBA AT OR ABOVE 5000 FIX KB570 4000
APPROACH RNAV06R FIX IF06R AT OR ABOVE 3000 FIX FF06R 1800 RNW 06R HDG 059 UNTIL 1000 TRK 260 INTERCEPT COURSE 200 TO FIX D240K FIX D240K AT OR ABOVE 4000 HOLD AT FIX D240K LEFT TURN INBOUND 020 LEGDIST 4
TRANSITION SUMOT FIX SUMOT AT OR ABOVE 4000
ENDAPPROACHES
"""

PROCEDURE_FILES = [
    ("RKSI", RKSI_FIXES, RKSI_PROCEDURES),
    ("RJTT", RJTT_FIXES, RJTT_PROCEDURES),
    ("RJBB", RJBB_FIXES, RJBB_PROCEDURES),
]

# ---------------------------------------------------------------------------
# Writers


def write_lines(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            data = line.encode("ascii")
            if b"\n" in data or b"\r" in data:
                raise ValueError(f"line break inside a record of {path}")
            f.write(data + b"\r\n")


def degrees_text(value, width):
    return f"{value:{width}.6f}"


def latlon_micro(hundredths):
    """What the procedure parser computes from a LATLON line:
    (minutes / 60 + degrees) x 1,000,000, truncated."""
    degrees, rest = divmod(hundredths, 6000)
    minutes = float(f"{rest / 100:.2f}")
    return int((minutes / 60 + degrees) * 1_000_000)


def decimal_text_matching(hundredths):
    """The decimal text of a snapped position, checked to give the same
    micro-degrees as the LATLON form of it."""
    text = f"{hundredths / 6000:.6f}"
    if int(float(text) * 1_000_000) != latlon_micro(hundredths):
        raise ValueError(f"{text} reads differently as degrees and as LATLON")
    return text


def rounded(point):
    return (to_hundredths_of_minutes(point[0]), to_hundredths_of_minutes(point[1]))


def enroute_hundredths(name):
    return rounded(ENROUTE[name])


def airports_dat():
    lines = [f"; Airports of the Corvane sample world. {NOTICE}.",
             "; ICAO latitude longitude"]
    for icao, _name, lat, lon, *_ in AIRPORTS:
        lines.append(f"{icao} {lat:.6f} {lon:.6f}")
    return lines


def runway_record(icao, name, designator, end, elevation, variation):
    lat, lon, heading, ils, length_m = end
    number = designator[:2]
    letter = designator[2:] or " "
    magnetic = int(round(heading + variation)) % 360 or 360
    feet = int(round(length_m * 3.28084))
    ils_text = ils if ils else "000.00"
    ils_course = f"{magnetic:03d}" if ils else "000"
    record = (f"{name[:24]:<24}"      # columns 1-24: airport name
              f"{icao}"               # 25-28: ICAO code
              f"{number}{letter}"     # 29-31: runway number and letter
              f"{feet:05d}"           # 32-36: length (ft)
              f"{magnetic:03d}"       # 37-39: heading (magnetic)
              f"{degrees_text(lat, 10)}"   # 40-49: threshold latitude
              f"{degrees_text(lon, 11)}"   # 50-60: threshold longitude
              f"{ils_text}"           # 61-66: ILS frequency, 000.00 when none
              f"{ils_course}"         # 67-69: ILS course
              f"{elevation:05d}")     # 70-74: threshold elevation (ft)
    assert len(record) == 74, record
    return record


def wpnavapt():
    lines = [";Corvane sample runway ends - SAMPLE DATA, NOT FOR NAVIGATION"]
    for icao, name, _lat, _lon, elevation, variation, runways in AIRPORTS:
        ends = RUNWAY_ENDS[icao]
        # Ascending runway number, so every first-half end finds its
        # opposite among the second half.
        for designator in sorted(ends, key=lambda d: (int(d[:2]), d[2:])):
            lines.append(runway_record(icao, name, designator, ends[designator],
                                       elevation, variation))
    return lines


def navaid_record(ident, name, kind, lat, lon, frequency, klass):
    record = (f"{name[:24]:<24}"         # columns 1-24: name
              f"{ident:<5}"              # 25-29: identifier
              f"{kind:<4}"               # 30-33: type
              f"{lat}"                   # 34-43: latitude
              f"{lon}"                   # 44-54: longitude
              f"{frequency:>6}"          # 55-60: frequency
              f"{klass}")                # 61: class
    assert len(record) == 61, record
    return record


def navaid_position(lat, lon):
    return (degrees_text(lat, 10), degrees_text(lon, 11))


def wpnavaid():
    lines = [";Corvane sample navaids - SAMPLE DATA, NOT FOR NAVIGATION"]
    for ident, name, _lat, _lon, freq in VORS:
        lines.append(navaid_record(ident, f"{name} VOR", "VORD", *navaid_position(*ENROUTE[ident]), freq, "H"))
    for ident, name, lat, lon, freq in DMES:
        lines.append(navaid_record(ident, name, "DME", *navaid_position(lat, lon), freq, "T"))
    for ident, name, _lat, _lon, freq in NDBS:
        lines.append(navaid_record(ident, f"{name} NDB", "NDB", *navaid_position(*ENROUTE[ident]), freq, "M"))
    return lines


def wpnavrte():
    lines = [f"; Airways of the Corvane sample world. {NOTICE}.",
             "; airway sequence fix latitude longitude"]
    for airway, fixes in AIRWAYS:
        for sequence, fix in enumerate(fixes, start=1):
            h = enroute_hundredths(fix)
            lines.append(f"{airway} {sequence} {fix} "
                         f"{decimal_text_matching(h[0])} {decimal_text_matching(h[1])}")
    return lines


def latlon_text(hundredths, positive, negative):
    letter = positive if hundredths >= 0 else negative
    degrees, rest = divmod(abs(hundredths), 6000)
    return f"{letter} {degrees} {rest / 100:05.2f}"


def procedure_file(icao, fixes, body):
    name = AIRPORT_BY_ICAO[icao][1]
    lines = [f"// {icao} {name}",
             f"// Corvane sample procedures. {NOTICE}.",
             "FIXES"]
    for fix, (kind, data) in fixes:
        if kind == "LATLON":
            h = rounded(data)
            lines.append(f"FIX {fix} LATLON {latlon_text(h[0], 'N', 'S')} {latlon_text(h[1], 'E', 'W')}")
        else:
            reference, bearing, distance = data
            lines.append(f"FIX {fix} COLOCATED {reference} {bearing:03d} {distance}")
    lines.append("ENDFIXES")
    lines.append("RNWS")
    for designator in sorted(RUNWAY_ENDS[icao], key=lambda d: (int(d[:2]), d[2:])):
        lines.append(f"RNW {designator}")
    lines.append("ENDRNWS")
    lines.extend(body.splitlines())
    return lines


def check_shared_fixes():
    """Fixes that a procedure file takes from the airway network must be the
    same micro-degrees in both."""
    for icao, fixes, _body in PROCEDURE_FILES:
        for fix, (kind, data) in fixes:
            if kind == "LATLON" and fix in ENROUTE and rounded(data) != enroute_hundredths(fix):
                raise ValueError(f"{icao}: {fix} differs from the en-route position")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "sample")
    parser.add_argument("--out", default=default_out, help="the sample working directory")
    args = parser.parse_args()

    check_shared_fixes()
    out = os.path.normpath(args.out)
    navdata = os.path.join(out, "NavData")
    sidstars = os.path.join(out, "SIDSTARS")
    os.makedirs(navdata, exist_ok=True)
    os.makedirs(sidstars, exist_ok=True)

    write_lines(os.path.join(out, "Corvane.ini"),
                ["[PATH]", "NavData=NavData", "SIDSTARS=SIDSTARS"])
    write_lines(os.path.join(navdata, "fmc_ident.txt"),
                ["[Ident]", f"NavData={IDENT}"])
    write_lines(os.path.join(navdata, "airports.dat"), airports_dat())
    write_lines(os.path.join(navdata, "wpNavAPT.txt"), wpnavapt())
    write_lines(os.path.join(navdata, "wpNavAID.txt"), wpnavaid())
    write_lines(os.path.join(navdata, "wpNavRTE.txt"), wpnavrte())
    for icao, fixes, body in PROCEDURE_FILES:
        write_lines(os.path.join(sidstars, f"{icao}.txt"), procedure_file(icao, fixes, body))
    print(f"sample world written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
