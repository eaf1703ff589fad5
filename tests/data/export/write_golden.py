#!/usr/bin/env python3
"""Writes the expected files of the export tests.

Every line below is written out by hand from the record layouts of the
route file and the two PLN files, for the two plans that ExportGoldenTest
builds (the same positions, names and leg texts). Only the record tail and
the CR LF line ends are produced by a helper. Run it from anywhere; it
writes next to itself. Review a change line by line before committing.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def tail(variant, flag="0"):
    zeros = 10 + (1 if variant == "747" else 0) + 7
    return ["0"] * zeros + [flag, ""]


def write(name, lines):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def rte_header(count):
    return ["PMDG737NGFMC *2.1* and PMDGFMC *3.0*", "", str(count), ""]


def no_constraint():
    return ["0", "0", "0"]


def constraint(alt, kind, alt2, speed):
    return ["0", "0", "1", alt, kind, alt2, speed]


# --- (a) departure and arrival airports only --------------------------------
# Airport table: RJAA at (140.390000, 35.760000), RKSI at (126.440000,
# 37.460000); the document's own positions differ and only the PLN files
# use them.

def minimal_rte(v):
    lines = rte_header(2)
    lines += ["RKSI", "1", "", "1 N 37.460000 E 126.440000 30", "", "1",
              "1 S 0.000000W 0.000000 30",
              "", "1", "30", "-", "-1000000", "-1000000"] + tail(v)
    lines += ["RJAA", "1", "-", "1 N 35.760000 E 140.390000 30", "-----", "0", "0",
              "", "1", "30", "-", "-1000000", "-1000000"] + tail(v)
    lines += ["-----"] * 6
    lines += ["-1e+006", "0"]
    return lines


FSX_HEAD = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    "",
    '<SimBase.Document Type="AceXML" version="1,0">',
    "    <Descr>AceXML Document</Descr>",
    "    <FlightPlan.FlightPlan>",
    "        <Title>RKSI to RJAA</Title>",
]
FSX_TAIL = ["    </FlightPlan.FlightPlan>", "</SimBase.Document>"]


def fsx_header(fptype, alt):
    return FSX_HEAD + [
        "        <FPType>%s</FPType>" % fptype,
        "        <RouteType>HighAlt</RouteType>",
        "        <CruisingAlt>%s</CruisingAlt>" % alt,
        "        <DepartureID>RKSI</DepartureID>",
        "        <DepartureLLA>37.469075,126.450517,+00000.00</DepartureLLA>",
        "        <DestinationID>RJAA</DestinationID>",
        "        <DestinationLLA>35.764722,140.386389,+00000.00</DestinationLLA>",
        "        <Descr>RKSI, RJAA</Descr>",
        "        <DeparturePosition>15L</DeparturePosition>",
        "        <DepartureName>INCHEON INTL</DepartureName>",
        "        <DestinationName>NARITA INTL</DestinationName>",
        "        <AppVersion>",
        "            <AppVersionMajor>10</AppVersionMajor>",
        "            <AppVersionBuild>61472</AppVersionBuild>",
        "        </AppVersion>",
    ]


def fsx_point(ident, kind, pos, airway=None):
    lines = ['        <ATCWaypoint id="%s">' % ident,
             "            <ATCWaypointType>%s</ATCWaypointType>" % kind,
             "            <WorldPosition>%s,+00000.00</WorldPosition>" % pos]
    if airway is not None:
        lines.append("            <ATCAirway>%s</ATCAirway>" % airway)
    lines += ["            <ICAO>",
              "                <ICAOIdent>%s</ICAOIdent>" % ident,
              "            </ICAO>",
              "        </ATCWaypoint>"]
    return lines


def fs9_header(fptype, alt):
    return [
        "[flightplan]",
        "AppVersion=9.1.40901",
        "title=RKSI to RJAA",
        "description=RKSI, RJAA",
        "type=%s" % fptype,
        "routetype=3",
        "cruising_altitude=%s" % alt,
        "departure_id=RKSI, 37.469075, 126.450517, +000000.00",
        "departure_position=15L",
        "destination_id=RJAA, 35.764722, 140.386389, +000000.00",
        "departure_name=INCHEON INTL",
        "destination_name=NARITA INTL",
    ]


def minimal_fsx():
    return (fsx_header("VFR", "10000")
            + fsx_point("RKSI", "Airport", "37.469075,126.450517")
            + fsx_point("RJAA", "Airport", "35.764722,140.386389")
            + FSX_TAIL)


def minimal_fs9():
    return fs9_header("VFR", "10000") + [
        "waypoint.0=, RKSI, , RKSI, A, 37.469075, 126.450517, +000000.00, ",
        "waypoint.1=, RJAA, , RJAA, A, 35.764722, 140.386389, +000000.00, ",
    ]


# --- (b) the whole plan -------------------------------------------------------
# SID BOPTA1L from 15L (runway ends, (600), SI730, BOPTA), transition KARBU
# (BOPTA, ANSAM, KARBU), route BOPTA Y711 PULGA Y722 MOLKA (first point is the
# last SID point, last point the first STAR-transition point), STAR
# transition KAGIS (MOLKA, KAGIS, AKSEL), STAR AKSEL2 (AKSEL, SWAMP, TT506),
# approach transition BOSO (TT506, a hold at BOSO without altitude, CIVIC),
# approach ILS34L (CIVIC, KUBOX, RNW, 34L, (1000), TUNAM, hold at TUNAM).

BOSO_HOLD = "BOSO     090 L -1e+006 4 230 -1000000 -1000000"


def full_rte(v):
    t = lambda flag="0": tail(v, flag)
    lines = rte_header(21)
    # departure record
    lines += ["RKSI", "1", "BOPTA1L", "1 N 37.460000 E 126.440000 30", "15L", "1",
              "1 N 37.475000 E 126.435000 30",
              "", "1", "30", "-", "-1000000", "-1000000"] + t()
    # SID: a transition follows, so every point is "3" via the SID
    lines += ["(600)", "3", "BOPTA1L", "1 N 37.420000 E 126.480000 0"] + no_constraint() + t()
    lines += ["SI730", "3", "BOPTA1L", "1 N 37.200000 E 126.700000 0"] + constraint("5000", "A", "-1000000", "-1000000") + t()
    lines += ["BOPTA", "3", "BOPTA1L", "1 N 36.900000 E 127.000000 0"] + no_constraint() + t()
    # SID transition: slot 0 repeats BOPTA and is not written
    lines += ["ANSAM", "3", "BOPTA1L", "1 N 36.600000 E 127.300000 0"] + constraint("8000", "B", "-1000000", "250") + t()
    lines += ["KARBU", "2", "Y711", "1 N 36.300000 E 127.600000 0"] + constraint("11000", "W", "9000", "-1000000") + t()
    # en-route: BOPTA (point 0) and MOLKA (point 4) are left out
    lines += ["SAPRA", "5", "Y711", "1 N 36.000000 E 127.900000 0"] + no_constraint() + t()
    lines += ["PULGA", "2", "Y722", "1 N 35.500000 E 128.500000 0"] + no_constraint() + t()
    lines += ["KAMPO", "5", "Y722", "1 N 34.800000 E 129.800000 0"] + no_constraint() + t()
    # STAR transition, STAR (their last slots are not written)
    lines += ["MOLKA", "2", "AKSEL2", "1 N 34.200000 E 131.000000 0"] + no_constraint() + t()
    lines += ["KAGIS", "4", "AKSEL2", "1 N 34.500000 E 134.000000 0"] + constraint("13000", "A", "-1000000", "-1000000") + t()
    lines += ["AKSEL", "2", "AKSEL2", "1 N 35.000000 E 137.000000 0"] + constraint("11000", "-", "-1000000", "280") + t()
    lines += ["SWAMP", "4", "AKSEL2", "1 N 35.300000 E 139.000000 0"] + constraint("9000", "B", "-1000000", "250") + t()
    # approach transition: the hold has no altitude and approach leg 2 exists,
    # so its whole leg text is the name
    lines += ["TT506", "2", "ILS34L", "1 N 35.400000 E 139.900000 0"] + no_constraint() + t()
    lines += [BOSO_HOLD, "4", "ILS34L", "1 N 35.200000 E 140.100000 0"] + no_constraint() + t()
    # approach
    lines += ["CIVIC", "4", "ILS34L", "1 N 35.500000 E 140.300000 0"] + constraint("3000", "A", "-1000000", "-1000000") + t()
    lines += ["KUBOX", "4", "ILS34L", "1 N 35.650000 E 140.350000 0"] + constraint("1800", "-", "-1000000", "-1000000") + t()
    lines += ["RJAA", "1", "MISSED APPRCH", "1 N 35.760000 E 140.390000 30", "34L", "0",
              "1 N 35.750000 E 140.380000 30",
              "", "1", "30", "-", "-1000000", "-1000000"] + t()
    lines += ["(1000)", "3", "MISSED APPRCH", "1 N 35.810000 E 140.360000 0"] + no_constraint() + t()
    lines += ["TUNAM", "2", "MISSED APPRCH", "1 N 36.000000 E 140.200000 0"] + constraint("4000", "A", "-1000000", "-1000000") + t()
    lines += ["TUNAM", "2", "-", "1 N 36.000000 E 140.200000 0"] + no_constraint() + t("1")
    # holding block of the final hold
    lines += (["TUNAM"] if v == "737TNG" else []) + [
        "0", "1 270", "R", "1", "-1e+006", "230", "-1000000", "-1000000", ""]
    lines += ["BOPTA1L", "KARBU", "AKSEL2", "KAGIS", "ILS34L", "BOSO"]
    lines += ["-1e+006", "0"]
    return lines


def full_fsx():
    return (fsx_header("IFR", "35000")
            + fsx_point("RKSI", "Airport", "37.469075,126.450517")
            + fsx_point("(600)", "Intersection", "37.420000,126.480000", "BOPTA1L")
            + fsx_point("SI730", "Intersection", "37.200000,126.700000", "BOPTA1L")
            + fsx_point("BOPTA", "Intersection", "36.900000,127.000000", "BOPTA1L")
            + fsx_point("ANSAM", "Intersection", "36.600000,127.300000", "BOPTA1L")
            + fsx_point("KARBU", "Intersection", "36.300000,127.600000", "Y711")
            + fsx_point("SAPRA", "VOR", "36.000000,127.900000", "Y711")
            + fsx_point("PULGA", "NDB", "35.500000,128.500000", "Y711")
            + fsx_point("KAMPO", "Intersection", "34.800000,129.800000", "Y722")
            + fsx_point("MOLKA", "Intersection", "34.200000,131.000000", "AKSEL2")
            + fsx_point("KAGIS", "Intersection", "34.500000,134.000000", "AKSEL2")
            + fsx_point("AKSEL", "Intersection", "35.000000,137.000000", "AKSEL2")
            + fsx_point("SWAMP", "Intersection", "35.300000,139.000000", "AKSEL2")
            + fsx_point("TT506", "Intersection", "35.400000,139.900000", "AKSEL2")
            + fsx_point(BOSO_HOLD, "Intersection", "35.200000,140.100000", "AKSEL2")
            + fsx_point("CIVIC", "Intersection", "35.500000,140.300000", "ILS34L")
            + fsx_point("KUBOX", "Intersection", "35.650000,140.350000", "ILS34L")
            + fsx_point("RJAA", "Airport", "35.764722,140.386389")
            + FSX_TAIL)


def full_fs9():
    rows = [
        ("RKSI", "A", "37.469075, 126.450517"),
        ("(600)", "I", "37.420000, 126.480000"),
        ("SI730", "I", "37.200000, 126.700000"),
        ("BOPTA", "I", "36.900000, 127.000000"),
        ("ANSAM", "I", "36.600000, 127.300000"),
        ("KARBU", "I", "36.300000, 127.600000"),
        ("SAPRA", "V", "36.000000, 127.900000"),
        ("PULGA", "N", "35.500000, 128.500000"),
        ("KAMPO", "I", "34.800000, 129.800000"),
        ("MOLKA", "I", "34.200000, 131.000000"),
        ("KAGIS", "I", "34.500000, 134.000000"),
        ("AKSEL", "I", "35.000000, 137.000000"),
        ("SWAMP", "I", "35.300000, 139.000000"),
        ("TT506", "I", "35.400000, 139.900000"),
        ("BOSO", "I", "35.200000, 140.100000"),
        ("CIVIC", "I", "35.500000, 140.300000"),
        ("KUBOX", "I", "35.650000, 140.350000"),
        ("RJAA", "A", "35.764722, 140.386389"),
    ]
    return fs9_header("IFR", "35000") + [
        "waypoint.%d=, %s, , %s, %s, %s, +000000.00, " % (n, name, name, letter, pos)
        for n, (name, letter, pos) in enumerate(rows)]


write("minimal_747.rte", minimal_rte("747"))
write("minimal_737ng.rte", minimal_rte("737TNG"))
write("minimal_fsx.pln", minimal_fsx())
write("minimal_fs9.pln", minimal_fs9())
write("full_747.rte", full_rte("747"))
write("full_737ng.rte", full_rte("737TNG"))
write("full_fsx.pln", full_fsx())
write("full_fs9.pln", full_fs9())
