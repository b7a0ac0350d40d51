// MatLibGen.cpp - writes the installation's starter library tables "MATERIAL.DBF" and
// "STRUCTURE.DBF" (code page 936) from their readable UTF-8 sources.
//
//   MatLibGen <materials.csv>... <Constructions.csv> <output folder>
//
// Each materials source names the published table every number comes from (and the evidence of each
// row), in the table's units; they are converted to the library's (specific heat J/(kg·K), vapour
// permeability g/(m·h·kPa)): the permeability column "permeability_g_m_h_Pa" holds g/(m·h·Pa), the
// column "permeability_1e-4_g_m_h_Pa" the 10⁻⁴ g/(m·h·Pa) a table prints. Ids run across all sources. The
// constructions' K and D are computed from their layers with the surface resistances of their rows.
// The tables are created with the library editor's column layout and filled through the library's
// own writer, so the files are exactly what the suite writes. Existing tables are replaced.
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "library/tool/SourceCsv.h"
#include "settings/CWinStructTrans.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Row = SourceRow;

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

bool HasColumns(const std::vector<Row>& rows, const std::string& csv, std::initializer_list<const char*> columns) {
  std::string error;
  return SourceHasColumns(rows, csv, columns, error) || Fail(error);
}

// The permeability column of a source and its factor to g/(m·h·kPa); null when it has neither.
const char* PermeabilityColumn(const Row& r, double& factor) {
  if (r.count("permeability_g_m_h_Pa")) {
    factor = 1000.0; // g/(m·h·Pa) -> g/(m·h·kPa)
    return "permeability_g_m_h_Pa";
  }
  if (r.count("permeability_1e-4_g_m_h_Pa")) {
    factor = 0.1; // 10⁻⁴ g/(m·h·Pa) -> g/(m·h·kPa)
    return "permeability_1e-4_g_m_h_Pa";
  }
  return nullptr;
}

bool BuildMaterials(const std::vector<Row>& rows, const std::string& csv, TMatLib& lib) {
  if (!HasColumns(rows, csv,
                  {"id", "path", "density", "conductivity", "heat_storage", "specific_heat_kJ", "hatch", "colour",
                   "standard_table", "table_row"}))
    return false;
  for (const Row& r : rows) {
    const std::string where = csv + ": line " + r.at("#line");
    double muFactor = 0;
    const char* mu = PermeabilityColumn(r, muFactor);
    if (!mu)
      return Fail(csv + ": no column permeability_g_m_h_Pa or permeability_1e-4_g_m_h_Pa");
    for (const char* col : {"density", "conductivity", "heat_storage", "specific_heat_kJ", mu}) {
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
    // The remark names the published table and row the values come from.
    if (r.at("standard_table").empty() || r.at("table_row").empty())
      return Fail(where + ": standard_table and table_row name the source of the row");
    t[9] = "来源：" + r.at("standard_table") + " " + r.at("table_row");
    t[10] = r.at("heat_storage");
    t[11] = Scaled(r.at(mu), muFactor);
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
  if (!HasColumns(rows, csv, {"id", "path", "make_up", "r_in", "r_out", "glass", "remark"}))
    return false;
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
    // A window named with a glass of the window make-up's glass table takes its shading
    // coefficient from the glass; its K stays the product's (none here).
    const std::string& glass = r.at("glass");
    if (!glass.empty()) {
      CWinStructTrans make;
      if (!st->ParentNameIsWindow() || !make.SetWinMat(glass) || make.m_iGlassLayerNum != st->GetWinNumLayer()) {
        delete st;
        return Fail(where + ": the glass \"" + glass +
                    "\" is not a glass of the window make-up's table with the window's number of panes");
      }
      st->SetSC(make.m_dWinSc);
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
  if (argc < 4) {
    std::fprintf(stderr, "usage: MatLibGen <materials.csv>... <Constructions.csv> <output folder>\n");
    return 2;
  }
  // Absolute paths: relative ones would be taken under the installation root.
  const std::string structCsv = std::filesystem::absolute(argv[argc - 2]).string();
  const std::string outDir = std::filesystem::absolute(argv[argc - 1]).string();
  std::vector<Row> structRows;
  std::string error;
  if (!ReadSourceCsv(structCsv, structRows, error))
    return Fail(error), 1;

  TMatLib mats("材料库");
  TStructLib structs("构造库");
  structs.Clear(); // the tables hold the source's constructions only, not the default content
  for (int i = 1; i < argc - 2; ++i) {
    const std::string matCsv = std::filesystem::absolute(argv[i]).string();
    std::vector<Row> matRows;
    if (!ReadSourceCsv(matCsv, matRows, error))
      return Fail(error), 1;
    if (!BuildMaterials(matRows, matCsv, mats))
      return 1;
  }
  if (!BuildConstructions(structRows, structCsv, mats, structs))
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
