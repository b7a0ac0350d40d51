// OpenTypeHostTest.cpp - "MCLX" through cadhost on a copy of the residential sample with two more
// south windows (2 m² and 1.8 m²): the window driven with "in 201 ..." lines, OK under the
// orientation filter, the drawing saved, and the reopened drawing's types and openings.
#include "options/project/OptionsTestSupport.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/EdCodes.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/CMarkup.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

std::string RunHost(const TempFolder& dir, const std::string& script, bool save, int& status) {
  dir.WriteBytes("run.scr", script);
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load ") +
                          (std::string("EnergyModel,'") + PROJECT_OPTIONS_PLUGIN + "' '") + dir.File("residential-2storey.dwx") + "'" +
                          (save ? " --save" : "") + " --script '" + dir.File("run.scr") + "' </dev/null";
  std::string out;
  status = optionstest::RunCommand(cmd, out);
  return out;
}

// Adds a 2 m² window "C20" and a 1.8 m² window "C18" to the first two pieces of the first storey's
// south wall (the exterior walls running east at the lowest y, from the west) and saves the drawing.
void AddSouthWindows(const std::string& path) {
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument(path, error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  struct SPiece {
    AcDbObjectId id;
    double x, y;
  };
  std::vector<SPiece> south;
  PickSet walls;
  ASSERT_EQ(walls.Get("X", RBList(RTDXF0, "QEL_WALL", 75, TDbWall::kExterior)), RTNORM);
  for (AcDbObjectId id : walls.GetIds()) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    const TDbWall* w = TDbWall::cast(e);
    const XPoint a = w->GetStartPoint(), b = w->GetEndPoint();
    if (std::fabs(a.y - b.y) < 1.0 && b.x > a.x)
      south.push_back({id, a.x, a.y});
    e->close();
  }
  std::sort(south.begin(), south.end(), [](const SPiece& p, const SPiece& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
  ASSERT_GE(south.size(), 2u);
  BuildingBuilder b(*doc->database());
  b.AddWindow(south[0].id, 3050.0, 800.0, 2500.0, 300.0, "C20");
  b.AddWindow(south[1].id, 3050.0, 1000.0, 1800.0, 900.0, "C18");
  ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// The rows of the table as "in 201 show" writes them: label -> (row, cells), the first row of each
// label.
struct SRow {
  int row = -1;
  std::vector<std::string> cells;
};
std::map<std::string, SRow> Rows(const std::string& out, size_t from = 0) {
  std::map<std::string, SRow> rows;
  const size_t start = out.find("grid 200 (", from);
  if (start == std::string::npos)
    return rows;
  std::istringstream lines(out.substr(start));
  std::string line;
  static const std::regex rowLine(R"(^    (\d+)[ *](.*)$)");
  bool inRows = false; // the header's texts run over several lines
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, rowLine)) {
      if (inRows)
        break;
      continue;
    }
    inRows = true;
    SRow r;
    r.row = std::stoi(m[1]);
    r.cells = Split(m[2].str(), " | ");
    rows.emplace(r.cells[0], r);
  }
  return rows;
}

// Every file of a folder with its bytes, the backup of the previous save left out.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() != ".bak") {
      std::string bytes;
      EXPECT_TRUE(ReadFileBytes(e.path().string(), bytes)) << e.path();
      files[fs::relative(e.path(), folder).string()] = bytes;
    }
  return files;
}

} // namespace

// A window only looked at changes nothing stored: OK on the untouched table (all rows, or under
// the orientation filter) and on the table whose edit was undone leaves the drawing and the
// working set byte for byte as they were, the dormer's window type and the objects'
// constructions included.
TEST(OpenTypeHost, mclx_ok_on_an_untouched_table_leaves_the_project_files_as_they_were) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  // Saved once first: the save itself writes the working set in the current form.
  int status = -1;
  std::string out = RunHost(dir, "MCLX\nin 201 show\nin 201 cancel\n", true, status);
  ASSERT_EQ(status, 0) << out;
  std::map<std::string, SRow> rows = Rows(out);
  ASSERT_TRUE(rows.count("C1")) << out;
  const std::string c1 = std::to_string(rows["C1"].row);
  const std::string ratio = rows["C1"].cells[1];
  fs::remove(dir.File("run.scr"));
  const std::map<std::string, std::string> before = FolderBytes(dir.Path());
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"untouched", "MCLX\nin 201 OK\n"},
      {"filtered", "MCLX\nin 201 select 10250 南\nin 201 OK\n"},
      {"edit undone", "MCLX\nin 201 edit 200 " + c1 + " 1 0.5\nin 201 edit 200 " + c1 + " 1 " + ratio + "\nin 201 OK\n"},
  };
  for (const auto& c : cases) {
    out = RunHost(dir, c.script, true, status);
    ASSERT_EQ(status, 0) << c.what << out;
    fs::remove(dir.File("run.scr"));
    EXPECT_TRUE(FolderBytes(dir.Path()) == before) << c.what << out;
  }
}

// An edit committed keeps the stored type of the dormer's window, which the table does not list,
// byte for byte as it was stored.
TEST(OpenTypeHost, mclx_after_an_edit_keeps_the_dormer_windows_stored_type) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  const auto typeXml = [&](const char* label) {
    AdsOutCapture quiet; // the test program has no weather library for the project's city
    TWorkSet ws;
    EXPECT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
    const COpeningType* t = ws.FindOpeningType(label, COpeningType::GT_WINDOW);
    if (!t)
      return std::string();
    CMarkup xml;
    t->SaveTo(xml);
    return xml.GetDoc();
  };
  const std::string dormer = typeXml("LHC1");
  ASSERT_FALSE(dormer.empty()) << "the sample stores the dormer window's type";
  int status = -1;
  std::string out = RunHost(dir, "MCLX\nin 201 show\nin 201 cancel\n", false, status);
  ASSERT_EQ(status, 0) << out;
  std::map<std::string, SRow> rows = Rows(out);
  ASSERT_TRUE(rows.count("C1")) << out;
  ASSERT_FALSE(rows.count("LHC1")) << "the table does not list the dormer's window";
  out = RunHost(dir, "MCLX\nin 201 edit 200 " + std::to_string(rows["C1"].row) + " 1 0.5\nin 201 OK\n", true, status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(typeXml("LHC1"), dormer);
  EXPECT_NE(typeXml("C1").find("<OpenRatio>0.5</OpenRatio>"), std::string::npos) << typeXml("C1");
}

TEST(OpenTypeHost, mclx_edits_filters_commits_and_the_saved_drawing_keeps_the_values) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  AddSouthWindows(dir.File("residential-2storey.dwx"));

  // The rows as the window lists them.
  int status = -1;
  std::string out = RunHost(dir, "MCLX\nMCLX\nin 201 show\nin 201 cancel\n", false, status);
  ASSERT_EQ(status, 0) << out;
  std::map<std::string, SRow> rows = Rows(out);
  for (const char* label : {"C20", "C18", "C1", "C2", "C3N", "M1"})
    ASSERT_TRUE(rows.count(label)) << label << out;
  EXPECT_EQ(rows["C20"].cells[8], "普通外窗");
  const auto r = [&](const char* label) { return std::to_string(rows[label].row); };

  const std::string script =
      "MCLX\n"
      "MCLX\n"
      // By ratio: 0.5 of 2 m²; out of range refused (each with its message box); five decimals.
      "in 201 edit 200 " + r("C20") + " 1 0.5\n"
      "in 201 show\n"
      "in 201 edit 200 " + r("C20") + " 1 1.0001\n"
      "box ok\n"
      "in 201 edit 200 " + r("C20") + " 1 -0.1\n"
      "box ok\n"
      "in 201 edit 200 " + r("C20") + " 1 1.00000\n"
      "in 201 show\n"
      // By size: 1.2 x 1 with the aluminium frame on 2 m².
      "in 201 press 10149\n"
      "in 201 edit 200 " + r("C20") + " 2 1.2\n"
      "in 201 edit 200 " + r("C20") + " 3 1\n"
      "in 201 edit 200 " + r("C20") + " 4 铝合金框80%\n"
      // A rectangle of 600 x 1500 drawn for the 1.8 m² row.
      "in 201 cellbutton 200 " + r("C18") + " 2\n"
      "F\n"
      "0,0\n"
      "600,1500\n"
      // The gap template on two selected rows; the north window to a curtain wall; a construction
      // of the window group for C2.
      "in 201 select 200 " + r("C1") + " " + r("C2") + "\n"
      "in 201 menu 10000\n"
      "in 201 cellbutton 200 " + r("C1") + " 7\n"
      "in 201 menu 1001\n"
      "in 201 rclick 200 " + r("C3N") + " 8\n"
      "in 201 edit 200 " + r("C2") + " 9 #1\n"
      "in 201 show\n"
      // Only the south rows shown, then OK.
      "in 201 select 10250 南\n"
      "in 201 show\n"
      "in 201 OK\n";
  out = RunHost(dir, script, true, status);
  ASSERT_EQ(status, 0) << out;
  // After 0.5: 1 m² open over a count of 1.
  size_t at = out.find("dialog 201");
  std::map<std::string, SRow> shown = Rows(out, at);
  EXPECT_EQ(shown["C20"].cells[1], "0.5");
  EXPECT_EQ(shown["C20"].cells[2], "1");
  EXPECT_EQ(shown["C20"].cells[3], "1");
  EXPECT_EQ(shown["C20"].cells[4], "实际开启100%");
  at = out.find("dialog 201", at + 1);
  shown = Rows(out, at);
  EXPECT_EQ(shown["C20"].cells[1], "1.00000") << "equal to 1 at five decimals";
  at = out.find("dialog 201", at + 1);
  shown = Rows(out, at);
  EXPECT_EQ(shown["C20"].cells[1], "0.48");
  EXPECT_EQ(shown["C18"].cells[1], "0.5");
  EXPECT_EQ(shown["C18"].cells[2], "0.9");
  EXPECT_EQ(shown["C18"].cells[3], "1");
  EXPECT_EQ(shown["C1"].cells[7], "2*W+3*H");
  EXPECT_EQ(shown["C2"].cells[7], "2*W+3*H");
  EXPECT_EQ(shown["C3N"].cells[8], "幕墙");
  const std::string windowStruct = shown["C2"].cells[9];
  EXPECT_FALSE(windowStruct.empty());
  EXPECT_EQ(windowStruct.find("[默认]"), std::string::npos) << windowStruct;
  at = out.find("dialog 201", at + 1);
  shown = Rows(out, at);
  EXPECT_TRUE(shown.count("C20"));
  EXPECT_FALSE(shown.count("C3N")) << "a north row is hidden by the filter";

  // Reopened: the working set's types and the openings' constructions and curtain flags fill the
  // rows, the hidden north row included.
  out = RunHost(dir, "MCLX\nin 201 show\nin 201 cancel\n", false, status);
  ASSERT_EQ(status, 0) << out;
  rows = Rows(out);
  EXPECT_EQ(rows["C20"].cells[1], "0.480");
  EXPECT_EQ(rows["C20"].cells[2], "1.2");
  EXPECT_EQ(rows["C20"].cells[3], "1");
  EXPECT_EQ(rows["C20"].cells[4], "铝合金框80%");
  EXPECT_EQ(rows["C18"].cells[1], "0.500");
  EXPECT_EQ(rows["C18"].cells[2], "0.9");
  EXPECT_EQ(rows["C1"].cells[7], "2*W+3*H");
  EXPECT_EQ(rows["C3N"].cells[8], "幕墙") << "the windows carry the curtain flag now";
  EXPECT_EQ(rows["C2"].cells[9], windowStruct) << "the windows carry the construction";

  // Left open when the script ends: the unload of the plug-in closes it.
  out = RunHost(dir, "MCLX\n", false, status);
  EXPECT_EQ(status, 0) << out;
}
