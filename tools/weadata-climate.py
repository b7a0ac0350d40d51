#!/usr/bin/env python3
"""Climate zones and degree days of the weather library's stations from GB 50176-2016 Appendix A.

Usage: python3 tools/weadata-climate.py DATA-SOURCES-DIR data/sys/src

Reads the transcription of GB 50176-2016 Table A.0.1 (gb50176_2016_city_climate.csv) and Table
A.0.2 (gb50176_2016_reference_towns.csv), the zones of the stations those leave out
(gb50176_2016_station_zones.csv) and JGJ 26-2018 Appendix A (jgj26_2018_appendix_a.csv) from
DATA-SOURCES-DIR and writes, in data/sys/src:
  GB50176-2016-CityClimate.csv     the rows of Table A.0.1 as transcribed (the columns this mapping
                                   and its tests use), in the transcription's order;
  GB50176-2016-ReferenceTowns.csv  the rows of Table A.0.2 likewise;
  GB50176-2016-StationZones.csv    the rows of gb50176_2016_station_zones.csv likewise;
  JGJ26-2018-AppendixA.csv         the towns and sub-zones of JGJ 26-2018 Appendix A likewise;
  WeaData.csv                      its columns zone, region, sub_region, HDD18, CDD26,
                                   climate_basis, climate_row and climate_note filled for every
                                   station (every other column and every comment line unchanged).
Then regenerate the table: build/bin/WeaTableGen data/sys/src/WeaData.csv data/sys

The rule, station by station (province v1; name = the station name 台站, else the city name v2):
  1. Table A.0.1 has a row of that province and name: when the transcription marks it usable
     (zone_hdd_cdd_usable = yes) the station takes its zone, HDD18 and CDD26 (basis "A.0.1"); when
     not, the station stays empty and says why.
  2. Otherwise Table A.0.2 has a row for that province and name ("本规范表A.0.1中未涉及的城镇可按表A.0.2
     确定参考城镇"): when that row is of confidence medium and the Table A.0.1 row of its reference
     town (same province, else the only row of that name) is usable, the station takes that row's
     values (basis "A.0.2"); otherwise it stays empty and says why.
  3. Otherwise the station's row of GB50176-2016-StationZones.csv (Table A.0.1 read column by
     column, a northern row of it left out for doubt in another cell, or GB 50189-2015 Table 3.1.2)
     gives its zone and, where printed, HDD18 and CDD26; a row of confidence low ("do not use
     without a second source") gives nothing. When JGJ 26-2018 Appendix A names the station, the
     sub-zone is the standard's own (basis "JGJ26-2018-A"; the two agree on every such station, and
     the script stops if they ever do not); else basis "A.0.1-reread" (a Table A.0.1 line) or
     "GB50189-2015" (zone only). A zone of the first level only ("3", "4": GB 50189-2015's
     夏热冬冷/夏热冬暖 sub-zone lists do not match GB 50176-2016) leaves sub_region empty.
  4. Otherwise it stays empty: no table lists it.
Every station JGJ 26-2018 Appendix A names must agree with the zone it takes (checked); its note says
so. Nothing is estimated and no cell is filled from another table.
"""
import csv
import os
import sys

CLIMATE_COLUMNS = ["zone", "region", "sub_region", "HDD18", "CDD26", "climate_basis", "climate_row", "climate_note"]

# The climate zone code of GB 50176-2016 (first level digit, second level letter) as the weather
# record's region and sub-region texts.
REGIONS = {"1": "严寒", "2": "寒冷", "3": "夏热冬冷", "4": "夏热冬暖", "5": "温和"}

A01_COLUMNS = ["table_string", "province", "city", "zone", "lon_E", "lat_N", "elevation_m", "hdd18", "cdd26",
               "zone_check", "zone_check_detail", "zone_hdd_cdd_usable", "a02_crosscheck", "confidence", "notes"]
ZONES_COLUMNS = ["station", "province", "zone", "hdd18", "cdd26", "source", "evidence", "confidence", "notes"]
APPA_COLUMNS = ["province", "city", "zone", "source", "evidence", "confidence", "notes"]
A02_COLUMNS = ["table_string", "target_town", "province", "lon_E", "lat_N", "elevation_m", "reference_town",
               "distance_km", "elevation_difference_m", "check_result", "confidence", "notes"]

A01_HEADER = """\
# GB 50176-2016 (民用建筑热工设计规范) Appendix A, Table A.0.1 (the stations' climate zone code, HDD18
# and CDD26), as one public OCR transcription gives it; the source of the columns zone, region,
# sub_region, HDD18 and CDD26 of WeaData.csv (see its header). Written by tools/weadata-climate.py;
# do not edit by hand.
#
# Source of every row: the repository EXCEED2050/building-code-kb at commit
# 3adec2502bc729a3433f7740cb9722c8847b3097, data/chunks/GB_50176-2016.jsonl, record
# "GB_50176-2016#正文#9.2.5" (table strings 1 to 26; the record's text does not name the table, the
# record that follows is A.0.2: "本规范表A.0.1中未涉及的城镇可按表A.0.2确定参考城镇"). Its transcriber marks
# the record "待核" (not checked against print). Rows in file order as transcribed, with the checks of
# that transcription: zone_check (the printed zone against the printed criteria of Table 4.1.2),
# zone_hdd_cdd_usable (yes: zone, HDD18 and CDD26 may be used: outside the seven blocks whose names
# and value lines do not pair, zone fitting the printed criteria, no doubt about those cells, the
# name or the pairing), confidence and notes. Only rows marked usable give a station its values.
# Units: HDD18, CDD26 in °C·d; longitude, latitude in degrees; elevation in m.
"""

A02_HEADER = """\
# GB 50176-2016 Appendix A, Table A.0.2 (参考城镇: towns not in Table A.0.1 with their reference town,
# distance and height difference), as one public OCR transcription gives it: "A.0.2 本规范表A.0.1中
# 未涉及的城镇可按表A.0.2确定参考城镇". A station of WeaData.csv that Table A.0.1 does not list takes the
# zone, HDD18 and CDD26 of its reference town's usable row of GB50176-2016-CityClimate.csv when its
# row here is of confidence medium. Written by tools/weadata-climate.py; do not edit by hand.
#
# Source of every row: the repository EXCEED2050/building-code-kb at commit
# 3adec2502bc729a3433f7740cb9722c8847b3097, data/chunks/GB_50176-2016.jsonl, record
# "GB_50176-2016#正文#A.0.2" (marked "待核" by its transcriber). check_result: the printed distance and
# height difference against those computed from the two towns' coordinates. Units: km, m.
"""

ZONES_HEADER = """\
# Climate zone (and HDD18/CDD26 where printed) of weather-library stations that Tables A.0.1 and
# A.0.2 of GB 50176-2016 leave without one, with the source, evidence and confidence of each row:
# Table A.0.1 strings 18-28 read column by column (each column a whole sequence, paired with the name
# column; checked against Table A.0.2's distances, Table 4.1.2's bounds and the station positions of
# GB 50736-2012), northern rows of Table A.0.1 left out for doubt in another cell, and GB 50189-2015
# Table 3.1.2 (zone only; first level only for 夏热冬冷/夏热冬暖, whose sub-zone lists do not match
# GB 50176-2016). The source of the columns zone..CDD26 of the WeaData.csv stations whose
# climate_basis is "A.0.1-reread", "GB50189-2015" or "JGJ26-2018-A". A row of confidence low gives
# nothing. Written by tools/weadata-climate.py; do not edit by hand. Units: HDD18, CDD26 in °C·d.
"""

APPA_HEADER = """\
# JGJ 26-2018 (严寒和寒冷地区居住建筑节能设计标准) Appendix A: the towns it names with their climate
# sub-zone (气候区), as one public OCR transcription gives it (the repository EXCEED2050/building-code-kb
# at commit 3adec2502bc729a3433f7740cb9722c8847b3097, data/chunks/JGJ_26-2018.jsonl, record
# "JGJ_26-2018#正文#附录A", marked "待核" by its transcriber). A station of WeaData.csv this table
# names takes this sub-zone (climate_basis "JGJ26-2018-A" where GB 50176-2016 Table A.0.1 gives it
# none; where it does, the two agree). Written by tools/weadata-climate.py; do not edit by hand.
"""


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def write_csv(path, header, columns, rows):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write(header)
        w = csv.writer(f, lineterminator="\n")
        w.writerow(columns)
        for r in rows:
            w.writerow([r[c] for c in columns])
    os.replace(tmp, path)


def no_commas(text):
    # WeaData.csv is read by splitting at every comma: a note never holds one.
    return text.replace(",", ";")


def appendix_and_take(province, names, appa):
    """The JGJ 26-2018 Appendix A row naming the station (or None) and the function that makes the
    climate columns of a source row."""
    appendix = None
    for name in names:
        appendix = appendix or appa.get((province, name))

    def with_appendix(zone, note):
        if appendix is None:
            return note
        if appendix["zone"] != zone:
            sys.exit("weadata-climate: %s-%s: JGJ 26-2018 Appendix A gives %s; the station takes %s"
                     % (province, appendix["city"], appendix["zone"], zone))
        return note + "; JGJ 26-2018 Appendix A gives %s %s (agrees)" % (appendix["city"], appendix["zone"])

    def take(row, basis, note, city_column="city"):
        zone = row["zone"]
        if not (len(zone) in (1, 2) and zone[0] in REGIONS and (len(zone) == 1 or zone[1] in "ABC")):
            sys.exit("weadata-climate: %s-%s: usable row with zone %r" % (row["province"], row[city_column], zone))
        return {"zone": zone, "region": REGIONS[zone[0]], "sub_region": zone[1:] + "区" if len(zone) == 2 else "",
                "HDD18": row["hdd18"], "CDD26": row["cdd26"], "climate_basis": basis,
                "climate_row": row["province"] + "-" + row[city_column],
                "climate_note": no_commas(with_appendix(zone, note))}

    return appendix, take


def tables_climate(station, a01, a02, appa):
    """The climate columns by Tables A.0.1 and A.0.2 of GB 50176-2016."""
    province = station["v1"]
    names = [station["台站"], station["v2"]]
    empty = {c: "" for c in CLIMATE_COLUMNS}
    appendix, take = appendix_and_take(province, names, appa)

    for name in names:
        row = a01.get((province, name))
        if row is None:
            continue
        if row["zone_hdd_cdd_usable"] == "yes":
            return take(row, "A.0.1", "Table A.0.1 lists %s" % name)
        out = dict(empty)
        out["climate_row"] = province + "-" + name
        out["climate_note"] = no_commas("Table A.0.1 row of %s not usable (confidence %s; zone check: %s)"
                                        % (name, row["confidence"], row["zone_check"]))
        return out

    for name in names:
        ref = a02.get((province, name))
        if ref is None:
            continue
        town = ref["reference_town"]
        row = a01.get((province, town))
        if row is None:
            same_name = [r for (p, c), r in a01.items() if c == town]
            row = same_name[0] if len(same_name) == 1 else None
        out = dict(empty)
        if ref["confidence"] != "medium":
            out["climate_note"] = no_commas("Table A.0.2 row of %s (reference town %s) of confidence %s"
                                            % (name, town, ref["confidence"]))
            return out
        if row is None:
            out["climate_note"] = no_commas("Table A.0.2 gives %s the reference town %s; Table A.0.1 has no row of it"
                                            % (name, town))
            return out
        if row["zone_hdd_cdd_usable"] != "yes":
            out["climate_row"] = row["province"] + "-" + row["city"]
            out["climate_note"] = no_commas(
                "Table A.0.2 gives %s the reference town %s; its Table A.0.1 row not usable (confidence %s; zone check: %s)"
                % (name, town, row["confidence"], row["zone_check"]))
            return out
        return take(row, "A.0.2", "not in Table A.0.1; Table A.0.2 gives %s the reference town %s (%s km; height difference %s m; %s)"
                    % (name, town, ref["distance_km"], ref["elevation_difference_m"], ref["check_result"]))

    out = dict(empty)
    out["climate_note"] = "in neither Table A.0.1 nor Table A.0.2"
    return out


def climate_of(station, a01, a02, zones, appa):
    """The climate columns of one station (a dict of WeaData.csv's columns)."""
    found = tables_climate(station, a01, a02, appa)
    if found["zone"]:
        return found
    from_zones = zones_climate(station, zones, appa)
    if from_zones is None:
        return found
    if not from_zones["zone"] or from_zones["climate_note"].startswith("StationZones"):
        from_zones["climate_note"] = no_commas(found["climate_note"] + "; " + from_zones["climate_note"])
    else:
        from_zones["climate_note"] = no_commas(from_zones["climate_note"] + "; " + found["climate_note"])
    return from_zones


def zones_climate(station, zones, appa):
    """The climate columns from GB50176-2016-StationZones.csv, or None when it has no row."""
    province = station["v1"]
    names = [station["台站"], station["v2"]]
    empty = {c: "" for c in CLIMATE_COLUMNS}
    appendix, take = appendix_and_take(province, names, appa)
    for name in names:
        row = zones.get((province, name))
        if row is None:
            continue
        if row["confidence"] == "low":
            out = dict(empty)
            out["climate_row"] = province + "-" + name
            out["climate_note"] = no_commas("StationZones row of %s of confidence low (%s)" % (name, row["notes"]))
            return out
        if appendix is not None:
            basis = "JGJ26-2018-A"
            note = "JGJ 26-2018 Appendix A names %s (sub-zone %s); degree days: %s" % (
                appendix["city"], appendix["zone"],
                "Table A.0.1 line (StationZones row)" if row["hdd18"] or row["cdd26"] else "none printed")
            # The sub-zone is the standard's own; the StationZones row must agree.
            if row["zone"] != appendix["zone"]:
                sys.exit("weadata-climate: %s-%s: JGJ 26-2018 Appendix A gives %s; StationZones %s"
                         % (province, name, appendix["zone"], row["zone"]))
            return take(dict(row, zone=appendix["zone"]), basis, note, "station") | {
                "climate_note": no_commas(note + " (StationZones row agrees: %s)" % row["zone"])}
        if "#9.2.5" in row["source"]:
            basis, note = "A.0.1-reread", "Table A.0.1 line of %s read column by column or kept from a row left out for another cell (confidence %s)" % (name, row["confidence"])
        else:
            basis, note = "GB50189-2015", "GB 50189-2015 Table 3.1.2 lists %s (zone only; confidence %s)" % (name, row["confidence"])
        return take(row, basis, note, "station")

    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: weadata-climate.py DATA-SOURCES-DIR data/sys/src")
    sources, src = sys.argv[1], sys.argv[2]
    a01_rows = read_csv(os.path.join(sources, "gb50176_2016_city_climate.csv"))
    a02_rows = read_csv(os.path.join(sources, "gb50176_2016_reference_towns.csv"))
    a01 = {}
    for r in a01_rows:
        key = (r["province"], r["city"])
        if key in a01 and "yes" in (r["zone_hdd_cdd_usable"], a01[key]["zone_hdd_cdd_usable"]):
            sys.exit("weadata-climate: two rows of %s-%s" % key)
        a01.setdefault(key, r)
    a02 = {(r["province"], r["target_town"]): r for r in a02_rows}
    zones_rows = read_csv(os.path.join(sources, "gb50176_2016_station_zones.csv"))
    zones = {(r["province"], r["station"]): r for r in zones_rows}
    appa_rows = read_csv(os.path.join(sources, "jgj26_2018_appendix_a.csv"))
    appa = {}
    for r in appa_rows:
        # The transcription prints the municipalities under the heading "直辖市".
        province = r["city"] if r["province"] == "直辖市" else r["province"]
        appa[(province, r["city"])] = dict(r, province=province)

    write_csv(os.path.join(src, "GB50176-2016-CityClimate.csv"), A01_HEADER, A01_COLUMNS, a01_rows)
    write_csv(os.path.join(src, "GB50176-2016-ReferenceTowns.csv"), A02_HEADER, A02_COLUMNS, a02_rows)
    write_csv(os.path.join(src, "GB50176-2016-StationZones.csv"), ZONES_HEADER, ZONES_COLUMNS, zones_rows)
    write_csv(os.path.join(src, "JGJ26-2018-AppendixA.csv"), APPA_HEADER, APPA_COLUMNS, list(appa.values()))

    path = os.path.join(src, "WeaData.csv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out, header, counts = [], None, {"A.0.1": 0, "A.0.2": 0, "A.0.1-reread": 0, "GB50189-2015": 0, "JGJ26-2018-A": 0, "": 0}
    for line in lines:
        if not line.strip() or line.startswith("#"):
            out.append(line)
            continue
        cells = line.split(",")
        if header is None:
            header = [c for c in cells if c not in CLIMATE_COLUMNS] + CLIMATE_COLUMNS
            width = len(cells)
            old_header = cells
            out.append(",".join(header))
            continue
        if len(cells) != width:
            sys.exit("weadata-climate: %s: a row of %d cells: %s" % (path, len(cells), line))
        station = dict(zip(old_header, cells))
        station.update(climate_of(station, a01, a02, zones, appa))
        counts[station["climate_basis"]] += 1
        out.append(",".join(station[c] for c in header))
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    os.replace(tmp, path)
    print("weadata-climate: " + ", ".join("%s %d" % (k or "without", v) for k, v in counts.items()))


if __name__ == "__main__":
    main()
