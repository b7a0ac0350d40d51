// MatLibGen.cpp - writes the installation's starter library tables "MATERIAL.DBF" and
// "STRUCTURE.DBF" (code page 936) from their readable UTF-8 sources.
//
//   MatLibGen <Materials.csv> <Constructions.csv> <output folder>
//
// Materials.csv names the published table every number comes from, in the table's units; they are
// converted to the library's (specific heat J/(kg·K), vapour permeability g/(m·h·kPa)). The
// constructions' K and D are computed from their layers with the surface resistances of their rows.
// The tables are created with the library editor's column layout and filled through the library's
// own writer, so the files are exactly what the suite writes. Existing tables are replaced.
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Row = std::map<std::string, std::string>;

// One CSV line into fields; fields may be quoted with '"' (a doubled quote inside stands for one).
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The rows of a CSV file with a header line; lines starting with '#' and blank lines are skipped.
bool ReadCsv(const std::string& path, std::vector<Row>& rows, std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, &error))
    return false;
  std::vector<std::string> header;
  int lineNo = 0;
  for (const std::string& raw : Split(bytes, "\n")) {
    ++lineNo;
    const std::string line = TrimRight(raw);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> fields = SplitCsvLine(line);
    if (header.empty()) {
      header = std::move(fields);
      continue;
    }
    if (fields.size() != header.size()) {
      error = StrFormat("%s: line %d: %zu fields, the header has %zu", path, lineNo, fields.size(), header.size());
      return false;
    }
    Row row;
    for (size_t i = 0; i < header.size(); ++i)
      row[header[i]] = Trim(fields[i]);
    row["#line"] = std::to_string(lineNo);
    rows.push_back(std::move(row));
  }
  return true;
}

// A number of the source scaled into the library's unit; empty stays empty.
std::string Scaled(const std::string& text, double factor) {
  if (text.empty())
    return {};
  double v = 0;
  if (!ParseDouble(text, v))
    return "?";
  return FormatGeneral(v * factor, 10);
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "MatLibGen: %s\n", message.c_str());
  return false;
}

bool BuildMaterials(const std::vector<Row>& rows, const std::string& csv, TMatLib& lib) {
  for (const Row& r : rows) {
    const std::string where = csv + ": line " + r.at("#line");
    for (const char* col : {"density", "conductivity", "heat_storage", "specific_heat_kJ", "permeability_g_m_h_Pa"}) {
      double v = 0;
      if (!r.at(col).empty() && !ParseDouble(r.at(col), v))
        return Fail(where + ": " + col + " is not a number");
    }
    TMaterial::Texts t;
    t[0] = r.at("id");
    t[1] = TPath(r.at("path")).GetLast();
    t[2] = r.at("density");
    t[3] = r.at("conductivity");
    t[4] = Scaled(r.at("specific_heat_kJ"), 1000.0); // kJ/(kg·K) -> J/(kg·K)
    t[7] = r.at("hatch");
    t[8] = r.at("colour");
    t[9] = "来源：《民用建筑热工设计规范（GB50176-93）》附表4.1 " + r.at("table_row");
    t[10] = r.at("heat_storage");
    t[11] = Scaled(r.at("permeability_g_m_h_Pa"), 1000.0); // g/(m·h·Pa) -> g/(m·h·kPa)
    auto* mat = new TMaterial(t[1]);
    mat->Init(t);
    if (lib.FindMatByID(t[0])) {
      delete mat;
      return Fail(where + ": id " + t[0] + " is used twice");
    }
    if (!lib.Append(mat, r.at("path"), false)) {
      delete mat;
      return Fail(where + ": " + r.at("path") + " clashes with another item");
    }
  }
  return true;
}

bool BuildConstructions(const std::vector<Row>& rows, const std::string& csv, TMatLib& mats, TStructLib& lib) {
  for (const Row& r : rows) {
    const std::string where = csv + ": line " + r.at("#line");
    TMatStruct::Texts t;
    t[0] = r.at("id");
    t[1] = TPath(r.at("path")).GetLast();
    t[5] = r.at("make_up");
    t[7] = r.at("remark");
    auto* st = new TMatStruct(t[1]);
    st->Init(t);
    std::string group;
    TPath(r.at("path")).GetHead(group);
    st->SetUsageName(group);
    if (!st->ParentNameIsWindow() && st->GetLayers().GetLength() > 0) {
      if (!st->FindMatPtrIn(mats, false)) {
        delete st;
        return Fail(where + ": a layer names a material that Materials.csv does not hold");
      }
      double rIn = 0, rOut = 0;
      if (!ParseDouble(r.at("r_in"), rIn) || !ParseDouble(r.at("r_out"), rOut)) {
        delete st;
        return Fail(where + ": r_in and r_out must be numbers for a layered construction");
      }
      st->SetUValue(AtofC(FormatFixed(st->GetLayers().CalUValue(rIn, rOut), 3)));
      st->CalInertiaIndex();
    }
    if (lib.FindStructByID(t[0]) || !lib.Append(st, r.at("path"), false)) {
      delete st;
      return Fail(where + ": id or path used twice");
    }
  }
  return true;
}

// The column layouts the library editor creates its empty tables with; the long texts take the
// widest character column the dBase layer writes (254 bytes).
constexpr int kLongText = 254;

std::vector<FieldInfo> MaterialFields() {
  return {{"编号", 'C', 8, 0},      {"名称", 'C', kLongText, 0},     {"密度", 'C', 10, 0},     {"导热系数", 'C', 12, 0},
          {"定压比热", 'C', 12, 0}, {"蓄热系数", 'C', 12, 0},   {"渗透系数", 'C', 12, 0}, {"热惰性指标", 'C', 12, 0},
          {"折射系数", 'C', 12, 0}, {"消光指数", 'C', 12, 0},   {"填充图案", 'C', 16, 0}, {"颜色", 'C', 8, 0},
          {"备注", 'C', kLongText, 0}};
}

std::vector<FieldInfo> StructureFields() {
  return {{"编号", 'C', 15, 0},       {"名称", 'C', kLongText, 0},     {"作法", 'C', kLongText, 0}, {"作法2", 'C', kLongText, 0},
          {"透光比例", 'C', 10, 0},   {"传热系数", 'C', 12, 0},  {"热惰性指标", 'C', 12, 0},
          {"备注", 'C', kLongText, 0},      {"图片", 'C', 50, 0},      {"属性", 'C', 50, 0}};
}

bool CreateEmpty(const std::string& path, const std::vector<FieldInfo>& fields) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  CodeBase cb;
  XDbfTable* t = cb.Create(path, fields);
  if (!t)
    return Fail(cb.GetError());
  return t->Close() || Fail(path + ": cannot be written");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: MatLibGen <Materials.csv> <Constructions.csv> <output folder>\n");
    return 2;
  }
  // Absolute paths: relative ones would be taken under the installation root.
  const std::string matCsv = std::filesystem::absolute(argv[1]).string();
  const std::string structCsv = std::filesystem::absolute(argv[2]).string();
  const std::string outDir = std::filesystem::absolute(argv[3]).string();
  std::vector<Row> matRows, structRows;
  std::string error;
  if (!ReadCsv(matCsv, matRows, error) || !ReadCsv(structCsv, structRows, error))
    return Fail(error), 1;

  TMatLib mats("材料库");
  TStructLib structs("构造库");
  structs.Clear(); // the tables hold the source's constructions only, not the default content
  if (!BuildMaterials(matRows, matCsv, mats) || !BuildConstructions(structRows, structCsv, mats, structs))
    return 1;

  const std::string matPath = outDir + "/MATERIAL.DBF";
  const std::string structPath = outDir + "/STRUCTURE.DBF";
  if (!CreateEmpty(matPath, MaterialFields()) || !CreateEmpty(structPath, StructureFields()))
    return 1;
  if (!mats.Save(matPath, true) || !structs.Save(structPath, false))
    return Fail("writing the tables failed"), 1;
  std::printf("%s: %ld materials\n%s: %ld constructions\n", matPath.c_str(), mats.GetLeafNum(), structPath.c_str(),
              structs.GetLeafNum());
  return 0;
}
