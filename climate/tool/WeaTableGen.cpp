// WeaTableGen.cpp - writes the installation's tables "WeaData.dbf" and "VaporPress.dbf".
//
// Usage: WeaTableGen WEADATA.csv OUTDIR
// The weather table comes from its readable UTF-8 source (one row per city; '#' lines are
// comments naming the published table of every column). Latitudes and longitudes are given there
// in degrees and minutes as published and written here in decimal degrees. Rows delivered with
// the table are "System" rows, shown and unscaled. The vapour-pressure table holds the Goff-Gratch
// saturation pressure (hPa, over ice below 0 °C) every 0.1 °C from -20 to 65 °C.
// Both tables are written to a temporary name and renamed into place.
#include "DbfColumn.h"
#include "SaturationPressure.h"
#include "WeaTableLayout.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// "39°48'" -> "39.8": degrees plus minutes / 60, to four decimals without trailing zeros.
bool DegreesMinutes(const std::string& text, std::string& out) {
  size_t deg = text.find("°");
  if (deg == std::string::npos)
    return false;
  int d = 0, m = 0;
  std::string minutes = text.substr(deg + std::string("°").size());
  while (!minutes.empty() && (minutes.back() == '\'' || minutes.back() == ' '))
    minutes.pop_back();
  if (!ParseInt(text.substr(0, deg), d) || !ParseInt(minutes, m) || m < 0 || m >= 60)
    return false;
  out = FormatFixed(d + m / 60.0, 4);
  while (out.back() == '0')
    out.pop_back();
  if (out.back() == '.')
    out.pop_back();
  return true;
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "WeaTableGen: %s\n", message.c_str());
  return false;
}

bool RenameInto(const std::string& tmp, const std::string& path) {
  if (std::rename(tmp.c_str(), path.c_str()) != 0)
    return Fail(path + ": cannot rename the new table into place");
  return true;
}

bool WriteWeaData(const std::string& csvPath, const std::string& outDir) {
  std::string text, error;
  if (!ReadFileBytes(csvPath, text, &error))
    return Fail(error);
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  int lineNo = 0;
  for (const std::string& raw : Split(text, "\n")) {
    ++lineNo;
    std::string line = TrimRight(raw);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> cells = Split(line, ",");
    if (header.empty()) {
      header = cells;
      continue;
    }
    if (cells.size() != header.size())
      return Fail(csvPath + ": line " + std::to_string(lineNo) + ": " + std::to_string(cells.size()) +
                  " cells, the header has " + std::to_string(header.size()));
    rows.push_back(cells);
  }
  const std::string tmp = outDir + "/WeaData.tmp.dbf";
  std::remove(tmp.c_str()); // left over from an interrupted run
  CodeBase db;
  XDbfTable* table = db.Create(tmp, WeaDataFields());
  if (!table)
    return Fail(db.GetError());
  for (const auto& cells : rows) {
    std::map<std::string, std::string> v;
    for (size_t i = 0; i < header.size(); ++i)
      v[header[i]] = cells[i];
    std::string lat, lon;
    if (!DegreesMinutes(v["北纬"], lat) || !DegreesMinutes(v["东经"], lon))
      return Fail(csvPath + ": " + v["v2"] + ": latitude or longitude is not degrees and minutes");
    // The numbers the tool itself converts are read whole: "12a" is refused, never the number 12.
    std::string refusal;
    const std::optional<int> id = ReadFieldInt("编号", v["编号"], &refusal);
    if (!id)
      return Fail(csvPath + ": " + v["v2"] + ": " + refusal);
    table->AppendBegin();
    DbfSetInt(*table, "编号", *id);
    DbfSetText(*table, "recordstyl", "System");
    DbfSetText(*table, "v3", lat);
    DbfSetText(*table, "v4", lon);
    DbfSetInt(*table, "Bshow", 1);
    DbfSetDouble(*table, "ScaleH", 1.0);
    DbfSetDouble(*table, "ScaleC", 1.0);
    for (const auto& [name, value] : v) {
      if (name == "编号" || name == "北纬" || name == "东经" || value.empty() || !table->GetFieldContent(name))
        continue; // source-only columns (station) stay in the source
      if (name == "H") {
        const std::optional<double> h = ReadFieldNumber(name, value, &refusal);
        if (!h)
          return Fail(csvPath + ": " + v["v2"] + ": " + refusal);
        DbfSetDouble(*table, name, *h);
      } else if (!DbfSetText(*table, name, value))
        return Fail(csvPath + ": " + v["v2"] + ": cannot store \"" + value + "\" in " + name);
    }
    table->AppendEnd();
  }
  if (!table->Close())
    return Fail(tmp + ": cannot write the table");
  return RenameInto(tmp, outDir + "/WeaData.dbf");
}

bool WriteVaporPress(const std::string& outDir) {
  const std::string tmp = outDir + "/VaporPress.tmp.dbf";
  std::remove(tmp.c_str()); // left over from an interrupted run
  CodeBase db;
  XDbfTable* table = db.Create(tmp, VaporPressFields());
  if (!table)
    return Fail(db.GetError());
  // Temperatures from whole tenths, so that no rounding drift moves a row off its tenth.
  for (int tenth = -200; tenth <= 650; ++tenth) {
    double t = tenth / 10.0;
    table->AppendBegin();
    DbfSetDouble(*table, "温度", t);
    DbfSetDouble(*table, "饱和压力", GoffGratchSaturationPressure(t) / 100.0);
    table->AppendEnd();
  }
  if (!table->Close())
    return Fail(tmp + ": cannot write the table");
  return RenameInto(tmp, outDir + "/VaporPress.dbf");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: WeaTableGen WEADATA.csv OUTDIR\n");
    return 2;
  }
  return WriteWeaData(argv[1], argv[2]) && WriteVaporPress(argv[2]) ? 0 : 1;
}
