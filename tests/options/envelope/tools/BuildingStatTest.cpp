// BuildingStatTest.cpp - the building data extraction: the sums of the storey rows, the shape factor
// kept when there is no volume, the dialog without a buildable model and without a spreadsheet
// program, and "SJTQ" through cadhost on a copy of the residential sample against figures worked out
// by hand from the sample's dimensions.
#include "tools/BuildingStat.h"
#include "tools/CCalTXXSDlg.h"

#include "../../project/OptionsTestSupport.h"
#include "options/envelope/support/EnvelopeFixture.h"

#include "buildings/BuildingBuilder.h"
#include "core/model/QuantityFixture.h"

#include "app/CurWorkSet.h"
#include "settings/SettingsContext.h"
#include "app/SettingsLink.h"
#include "library/CNewLinearThermalLib.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/EdResponder.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbText.h"

#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "platform/office/OfficeOracle.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/NumberText.h"

#include "support/ScopedGlobals.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <filesystem>
#include <numbers>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

// The text after `key` up to the end of its line.
std::string After(const std::string& text, const std::string& key, size_t from = 0) {
  const size_t at = text.find(key, from);
  if (at == std::string::npos)
    return {};
  const size_t start = at + key.size();
  return text.substr(start, text.find('\n', start) - start);
}

} // namespace

// Underground rows (number 0 or less) count apart; with no above-ground volume the shape factor is
// left as it was and the result says none was computed.
TEST(BuildingStat, rows_sum_above_and_below_ground_and_zero_volume_keeps_the_shape_factor) {
  const SEBuilding empty;
  std::vector<StoreyStatRow> rows(4);
  rows[0].number = -1, rows[0].height = 3.0, rows[0].area = 50.0;
  rows[1].number = 0, rows[1].height = 2.5, rows[1].area = 40.0;
  rows[2].number = 1, rows[2].height = 3.0, rows[2].area = 100.0;
  rows[3].number = 2, rows[3].height = 2.8, rows[3].area = 90.0;
  CCurEnvSetting::BuildingStatData stat;
  stat.shapeCoe = 0.42;
  stat.storeysUnderGround = 9; // restarted, not added to
  EXPECT_FALSE(SumBuildingStat(empty, stat, rows));
  EXPECT_DOUBLE_EQ(stat.shapeCoe, 0.42);
  EXPECT_DOUBLE_EQ(stat.areaUnderGround, 90.0);
  EXPECT_DOUBLE_EQ(stat.depthUnderGround, 5.5);
  EXPECT_EQ(stat.storeysUnderGround, 2);
  EXPECT_DOUBLE_EQ(stat.areaAboveGround, 190.0);
  EXPECT_DOUBLE_EQ(stat.heightAboveGround, 5.8);
  EXPECT_DOUBLE_EQ(stat.volume, 0.0);
}

// A storey of two 600 km rooms under one of them: the roof the upper storey leaves uncovered lies
// beyond the region boolean's grid (2^29 mm from the first outline's first point), so it is no
// figure. Its row says so, the sums keep
// no roof, no external surface and no shape factor (0, read as unknown; not the previous one, and
// not the volume's share of a roof measured as nothing), and the reason is said once.
TEST(BuildingStat, a_roof_the_boolean_cannot_measure_leaves_the_surface_and_the_shape_factor_unknown) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  ScopedValue<int> noDbRegion(g_iNoDbRegion, 1);
  const double room = 600000.0; // m
  QuantityBuilding qb;
  SEStorey* s1 = qb.AddStorey(1, 1, 0.0, 3.0);
  s1->AddOutline(PlanBox(0, 0, room, room));
  s1->AddOutline(PlanBox(room, 0, 2 * room, room));
  qb.AddSpace(s1);
  SEStorey* s2 = qb.AddStorey(2, 1, 3.0, 3.0);
  s2->AddOutline(PlanBox(0, 0, room, room));
  qb.AddSpace(s2);
  AdsOutCapture out;
  std::vector<StoreyStatRow> rows;
  BuildStoreyStatRows(qb.Building(), rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].roofKnown);
  EXPECT_FALSE(rows[1].roofKnown);
  CCurEnvSetting::BuildingStatData stat;
  stat.shapeCoe = 0.42;
  std::string why;
  EXPECT_FALSE(SumBuildingStat(qb.Building(), stat, rows, &why));
  EXPECT_EQ(stat.shapeCoe, 0.0);
  EXPECT_EQ(stat.extSurfArea, 0.0);
  EXPECT_EQ(stat.roofArea, 0.0);
  EXPECT_EQ(why, "外表面积与体形系数无法计算: 屋面面积无法计算 (面域运算失败)");
  // Once for storey 2, whose roof and whose part standing out over storey 1 both fail alike; the
  // sums measure neither again.
  EXPECT_EQ(out.Text(), "\n 面域运算中输入输出错误!");
}

TEST(BuildingStat, bay_columns_are_shown_unless_both_flags_leave_the_additions_out) {
  ScopedValue<CVesStdSetting> restore(CVesStdSetting::g_stdSet);
  const struct {
    int vol, surf;
    bool shown;
  } cases[] = {{0, 0, true}, {1, 0, true}, {0, 1, true}, {1, 1, false}};
  for (const auto& c : cases) {
    CVesStdSetting::g_stdSet.SetBldgVolFlag(kLeaveOutBayAdditions, c.vol);
    CVesStdSetting::g_stdSet.SetBldgSurfAreaFlag(kLeaveOutBayAdditions, c.surf);
    CVesStdSetting::g_stdSet.SetBldgVolFlag(1, 1); // other bits do not matter
    EXPECT_EQ(BayAdditionsShown(), c.shown) << c.vol << c.surf;
  }
}

namespace {

// A new, empty drawing made current; the project settings' figures and the bridge library's error
// mode put back afterwards.
class BuildingStatDialog : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    acDocManager->setCurDocument(m_doc);
    m_saved = GetCurEnvSetting().GetBuildingStatData();
    m_height = GetCurEnvSetting().GetHeight();
    m_area = GetCurEnvSetting().GetArea();
  }
  void TearDown() override {
    GetCurEnvSetting().SetBuildingStatData(m_saved);
    GetCurEnvSetting().SetHeight(m_height);
    GetCurEnvSetting().SetArea(m_area);
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  int Run(CCalTXXSDlg& dlg, const char* script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    EXPECT_EQ(responder.Errors(), 0) << script;
    return result;
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  CCurEnvSetting::BuildingStatData m_saved;
  double m_height = 0, m_area = 0;
};

} // namespace

// Nothing stored: the dialog measures at once; the empty drawing has no model, so only the message
// is written and the edits keep their figures. The export stores nothing either.
TEST_F(BuildingStatDialog, a_model_that_cannot_be_built_says_so_and_keeps_the_figures) {
  ScopedValue<int> mode(g_iNewLTLibErrMode, 0);
  CCurEnvSetting::BuildingStatData zero;
  GetCurEnvSetting().SetBuildingStatData(zero);
  GetCurEnvSetting().SetHeight(0);
  AdsOutCapture out;
  CCalTXXSDlg dlg;
  EXPECT_EQ(Run(dlg, "press 1089\nCancel\n"), IDCANCEL);
  EXPECT_NE(out.Text().find("\n模型错误!"), std::string::npos) << out.Text();
  EXPECT_EQ(dlg.List().GetItemCount(), 0);
  EXPECT_EQ(g_iNewLTLibErrMode, 0) << "the error mode is put back";

  CCurEnvSetting::BuildingStatData marked;
  marked.shapeCoe = 0.5;
  GetCurEnvSetting().SetBuildingStatData(marked);
  out.Clear();
  EXPECT_FALSE(CalcCurEnvBldAreaInfo());
  EXPECT_EQ(out.Text().find("\n模型错误!") != std::string::npos, true) << out.Text();
  EXPECT_DOUBLE_EQ(GetCurEnvSetting().GetBuildingStatData().shapeCoe, 0.5);
}

// Without the spreadsheet program the export shows the bridge's message and the dialog stays open
// for the next lines of the script.
TEST_F(BuildingStatDialog, export_without_a_spreadsheet_program_shows_the_message_and_stays_open) {
  CCurEnvSetting::BuildingStatData stored;
  stored.buildingArea = 100, stored.extSurfArea = 60, stored.volume = 300, stored.shapeCoe = 0.2;
  GetCurEnvSetting().SetBuildingStatData(stored);
  GetCurEnvSetting().SetHeight(6);
  office::SetProgramInstalled(office::OfficeProgram::Excel, false);
  MessageBoxRecorder boxes;
  AdsOutCapture out;
  CCalTXXSDlg dlg;
  const int result = Run(dlg, "press 6079\ntype 6075 0.3\nCancel\n");
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "请先安装OFFICE!");
  EXPECT_EQ(out.Text().find("模型错误"), std::string::npos) << "stored figures open without measuring";
  EXPECT_DOUBLE_EQ(GetCurEnvSetting().GetBuildingStatData().shapeCoe, 0.2) << "Cancel stores nothing";
}

// ---- through cadhost on the residential sample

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

// The sample's figures worked out from its dimensions (samples/buildings/SampleBuildings.cpp): two
// storeys of 2 x 2 rooms of 3.6 x 4.8 m on the axes, 3 m high; over storey 2 a flat roof on the west
// half and a 30° slope rising north on the east half with a gable dormer; a 1.8 x 1.5 m bay window
// standing 0.6 m out of the west wall of storey 1. The external surface is the walls, the roof faces
// (the slope, the faces closing the wedge under it, the dormer's surface less the roof it covers)
// and the bay's box; the volume the two storeys, the wedge, the dormer and the bay's box.
struct SHandFigures {
  double area, side, roof, volume, bayArea, bayVolume;
  double Surface() const { return side + roof + bayArea; }
  double Volume() const { return volume + bayVolume; }
};

SHandFigures ResidentialByHand() {
  const double W = 3.6, D = 4.8, H = 3.0, X = 2 * W, Y = 2 * D;
  const double slope = std::numbers::pi / 6.0, T = std::tan(slope);
  // The dormer: eave height a, width w, gables pitched like the main roof (rise per run T).
  const double a = 1.2, w = 1.8;
  const double l0 = a / T, l1 = (a + w * T / 2.0) / T;
  const double front = w * a + w * w * T / 4.0, side = a * l0 / 2.0;
  const double top = w * (l0 + l1) / 2.0 * std::sqrt(1.0 + T * T), covered = w * (l0 + l1) / 2.0 / std::cos(slope);
  const double dormerVolume = w * l0 * (a / 2.0 + w * T / 4.0) + w * w * T * (l1 - l0) / 12.0;
  const double rise = Y * T;
  SHandFigures f;
  f.area = 2 * X * Y;
  f.side = 2 * 2 * (X + Y) * H;
  f.roof = W * Y + W * Y / std::cos(slope) + (Y * rise + W * rise) + (top - covered + front + 2 * side);
  f.volume = 2 * X * Y * H + W * Y * rise / 2.0 + dormerVolume;
  f.bayArea = (2 * 0.6 + 1.8) * 1.5 + 2 * 1.8 * 0.6;
  f.bayVolume = 1.8 * 0.6 * 1.5;
  return f;
}

double Near(double want) { return 0.005 * std::fabs(want) + 1e-3; }

double Number(const std::string& text) {
  double v = NAN;
  ParseDouble(text, v);
  return v;
}

} // namespace

// "计算" and "确定保存" store the figures; saved with the drawing, the next run's dialog opens with
// them without measuring. The sum line adds the storey rows.
TEST(BuildingStatHost, sjtq_measures_the_sample_and_stores_the_figures_with_the_project) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  const SHandFigures hand = ResidentialByHand();
  int status = -1;
  std::string out = RunHost(dir, "SJTQ\npress 1089\nshow\nOK\n", true, status);
  ASSERT_EQ(status, 0) << out;
  const struct {
    const char* edit;
    double want;
  } figures[] = {
      {"edit 6077 \"", hand.area},
      {"edit 6078 \"", hand.Volume()},
      {"edit 6086 \"", hand.Surface()},
      {"edit 6075 \"", hand.Surface() / hand.Volume()},
  };
  for (const auto& f : figures)
    EXPECT_NEAR(Number(After(out, f.edit).substr(0, After(out, f.edit).find('"'))), f.want, Near(f.want)) << f.edit << out;
  // The sum line: areas and side areas of all rows, the volume of the rows above ground.
  const std::string sum = After(out, ": 合计 ");
  std::vector<double> cells;
  for (size_t p = 0; p < sum.size();) {
    const size_t q = sum.find(' ', p);
    const std::string word = sum.substr(p, q == std::string::npos ? std::string::npos : q - p);
    if (!word.empty())
      cells.push_back(Number(word));
    p = q == std::string::npos ? sum.size() : q + 1;
  }
  ASSERT_EQ(cells.size(), 8u) << sum; // the perimeter column is empty
  EXPECT_NEAR(cells[1], hand.area, Near(hand.area)) << sum;
  EXPECT_NEAR(cells[2], hand.side, Near(hand.side)) << sum;
  EXPECT_NEAR(cells[4], hand.roof, Near(hand.roof)) << sum;
  EXPECT_NEAR(cells[5], hand.bayArea, Near(hand.bayArea)) << sum;
  EXPECT_NEAR(cells[6], hand.volume, Near(hand.volume)) << sum;
  EXPECT_NEAR(cells[7], hand.bayVolume, Near(hand.bayVolume)) << sum;

  // Reopened: the stored figures fill the dialog and nothing is measured (the list stays empty).
  out = RunHost(dir, "SJTQ\nshow\nCancel\n", false, status);
  // The project file keeps the figures to two decimals.
  const std::string shape = After(out, "edit 6075 \"");
  EXPECT_NEAR(Number(shape.substr(0, shape.find('"'))), hand.Surface() / hand.Volume(), 0.005) << out;
  EXPECT_EQ(out.find(": 合计"), std::string::npos) << out;
}

// The figures stored by "确定保存" and a "QSAVE" survive into the next run with the user's own files
// under the names a save once staged its files under beside the project ("qel_workset.ws.new", a copy
// the user keeps; "residential-2storey.dwx.new"): the save goes on beside them, the next run's dialog
// opens with the shape coefficient the sample's dimensions give, and the user's files stay byte for
// byte (a save once stored the drawing without its project here and exited 0, and the next run read
// no coefficient). The project starts without stored figures, so that only the save can bring them.
TEST(BuildingStatHost, the_stored_figures_survive_a_save_beside_the_users_staged_name_files) {
  const SHandFigures hand = ResidentialByHand();
  for (const char* stray : {"qel_workset.ws.new", "residential-2storey.dwx.new"}) {
    SCOPED_TRACE(stray);
    TempFolder dir;
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
    {
      ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
      ScopedAppRoot installed(std::string(VESK_SOURCE_DIR) + "/data");
      AdsOutCapture quiet;
      TWorkSet ws;
      ASSERT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
      ws.m_curEnvSetting.SetBuildingStatData(CCurEnvSetting::BuildingStatData());
      ASSERT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
    }
    dir.WriteBytes(stray, "the user's own file");
    int status = -1;
    std::string out = RunHost(dir, "SJTQ\nshow\nCancel\n", false, status);
    ASSERT_NE(out.find(": 合计"), std::string::npos) << "nothing stored before the save: the dialog measures " << out;
    out = RunHost(dir, "SJTQ\npress 1089\nOK\nQSAVE\n", false, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find(std::string(stray) + " 不是保存时写的，已保留"), std::string::npos) << out;
    out = RunHost(dir, "SJTQ\nshow\nCancel\n", false, status);
    const std::string shape = After(out, "edit 6075 \"");
    EXPECT_NEAR(Number(shape.substr(0, shape.find('"'))), hand.Surface() / hand.Volume(), 0.005) << out;
    EXPECT_EQ(out.find(": 合计"), std::string::npos) << "the stored figures, nothing measured: " << out;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir.File(stray), bytes));
    EXPECT_EQ(bytes, "the user's own file");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path()))
      names.push_back(e.path().filename().string());
    for (const std::string& name : names)
      EXPECT_TRUE(name == stray || name.find(".new") == std::string::npos) << "left behind: " << name;
  }
}

// "插入图中": the list becomes a drawing table titled "-楼层数据表-" with the figures written above
// it; the dialog stays open.
TEST_F(BuildingStatDialog, insert_places_the_list_with_the_figures_above_it) {
  CCurEnvSetting::BuildingStatData stored;
  stored.buildingArea = 100, stored.extSurfArea = 60, stored.volume = 300, stored.shapeCoe = 0.2;
  GetCurEnvSetting().SetBuildingStatData(stored);
  GetCurEnvSetting().SetHeight(6);
  GetCurEnvSetting().SetNumStoreyAboveGround(2);
  AdsOutCapture out;
  EdFeedScope point(std::deque<std::string>{"1000,2000"});
  CCalTXXSDlg dlg;
  EXPECT_EQ(Run(dlg, "press 6088\nCancel\n"), IDCANCEL);
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids);
  std::vector<std::string> titles, heads, texts;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbSheet* s = TDbSheet::cast(e)) {
      titles.push_back(s->GetTitle());
      heads.push_back(s->GetText(0, 0));
    } else if (const TDbText* t = TDbText::cast(e)) {
      texts.push_back(t->GetText());
    }
    e->close();
  }
  EXPECT_EQ(titles, std::vector<std::string>{"-楼层数据表-"}) << out.Text();
  EXPECT_EQ(heads, std::vector<std::string>{"楼层"});
  EXPECT_EQ(texts, std::vector<std::string>{"建筑高度=6.00; 建筑面积=100.00; 外表面积=60.00; 地上体积=300.00; "
                                            "体形系数=0.200; 地上层数=2"});
}

// A volume the measurement could not work out is stored as 0, which the checks read as not known:
// the dialog shows it, and the shape factor over it, as "－" (not as a measured 0), "确定保存"
// without typing keeps both unknown, and "插入图中" writes "－" for them. A volume typed by the user
// is taken, and the shape factor recomputed over it.
TEST_F(BuildingStatDialog, an_unknown_volume_reads_a_dash_and_stays_unknown) {
  struct Case {
    const char* name;
    const char* script;                  // after the dialog opened; ends with OK
    const char* volumeText, *shapeText;  // the edits as the dialog opened
    double volume, shape;                // stored by OK
    const char* placed;                  // the text above the placed table ("" none placed)
  };
  const Case cases[] = {
      {"OK untouched", "show\nOK\n", "－", "－", 0, 0, ""},
      {"placed in the drawing", "press 6088\nOK\n", "－", "－", 0, 0,
       "建筑高度=6.00; 建筑面积=100.00; 外表面积=60.00; 地上体积=－; 体形系数=－; 地上层数=2"},
      {"emptied edits", "type 6078 \"\"\ntype 6075 \"\"\nOK\n", "－", "－", 0, 0, ""},
      {"a volume typed", "type 6078 300\npress 6152\nOK\n", "－", "－", 300, 0.2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurEnvSetting::BuildingStatData stored;
    stored.buildingArea = 100, stored.extSurfArea = 60, stored.volume = 0, stored.shapeCoe = 0;
    GetCurEnvSetting().SetBuildingStatData(stored);
    GetCurEnvSetting().SetHeight(6);
    GetCurEnvSetting().SetNumStoreyAboveGround(2);
    AdsOutCapture out;
    EdFeedScope point(std::deque<std::string>{"1000,2000"});
    CCalTXXSDlg dlg;
    // The empty drawing has no model: the measurement the dialog tries at once keeps the figures.
    ASSERT_EQ(Run(dlg, (std::string("show\n") + c.script).c_str()), IDOK) << out.Text();
    const std::string shown = out.Text();
    for (const auto& [id, text] : {std::pair{6078, c.volumeText}, std::pair{6075, c.shapeText}}) {
      const std::string line = "edit " + std::to_string(id) + " \"" + text + "\"";
      EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    }
    const CCurEnvSetting::BuildingStatData after = GetCurEnvSetting().GetBuildingStatData();
    EXPECT_DOUBLE_EQ(after.volume, c.volume);
    EXPECT_DOUBLE_EQ(after.shapeCoe, c.shape);
    EXPECT_DOUBLE_EQ(after.extSurfArea, 60);
    std::vector<std::string> texts;
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (const TDbText* t = TDbText::cast(e))
        texts.push_back(t->GetText());
      e->close();
      if (*c.placed) { // clear the drawing for the next case
        AcDbEntity* w = nullptr;
        if (acdbOpenObject(w, id, AcDb::kForWrite) == Acad::eOk) {
          w->erase();
          w->close();
        }
      }
    }
    EXPECT_EQ(texts, *c.placed ? std::vector<std::string>{c.placed} : std::vector<std::string>{});
  }
}

namespace {
class BuildingStatDrawing : public EnvelopeDrawing {};
} // namespace

// Without a dialog: the one-storey room measured and stored, its height the storey's 3 m and the
// shape factor the stored surface over the stored volume.
TEST_F(BuildingStatDrawing, calc_stores_the_figures_without_a_dialog) {
  DrawRoom({{kSouth, 3000, 1200, "C1"}});
  CCurEnvSetting& env = m_ws.m_curEnvSetting;
  env.SetBuildingStatData(CCurEnvSetting::BuildingStatData());
  env.SetHeight(0);
  CUiTextLines lines("");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  AdsOutCapture out;
  ASSERT_TRUE(CalcCurEnvBldAreaInfo()) << out.Text();
  const CCurEnvSetting::BuildingStatData& stat = env.GetBuildingStatData();
  EXPECT_NEAR(env.GetHeight(), 3.0, 1e-6);
  EXPECT_EQ(stat.storeysAboveGround, 1);
  EXPECT_GT(stat.volume, 0.0);
  EXPECT_NEAR(stat.shapeCoe, stat.extSurfArea / stat.volume, 1e-9);
  EXPECT_DOUBLE_EQ(env.GetArea(), stat.buildingArea);
  EXPECT_DOUBLE_EQ(stat.areaAboveGround, stat.buildingArea);
  EXPECT_EQ(out.Text().find("模型错误"), std::string::npos);
}

// The sample measured in process under each combination of the two bit-16 flags: the bay's added
// surface and volume count unless their flag leaves them out; the figures against the hand ones.
TEST(BuildingStatSample, bay_additions_follow_the_two_flags) {
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument((std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx"), error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  TWorkSet* prevWs = GetCurWorkSet();
  TWorkSet ws;
  ws.m_curEnvSetting.SetProjectType(1);
  SetCurWorkSet(&ws);
  ScopedValue<CVesStdSetting> restore(CVesStdSetting::g_stdSet);
  const SHandFigures hand = ResidentialByHand();
  [&] { // asserts leave this part only: the drawing and the working set are put back below
    AdsOutCapture quiet;
    CStatModel model;
    ASSERT_TRUE(model.Build()) << quiet.Text();
    std::vector<StoreyStatRow> rows;
    BuildStoreyStatRows(model.Building(), rows);
    for (const int surfBit : {0, 1})
      for (const int volBit : {0, 1}) {
        SCOPED_TRACE(surfBit * 10 + volBit);
        CVesStdSetting::g_stdSet.SetBldgSurfAreaFlag(kLeaveOutBayAdditions, surfBit);
        CVesStdSetting::g_stdSet.SetBldgVolFlag(kLeaveOutBayAdditions, volBit);
        CCurEnvSetting::BuildingStatData stat;
        ASSERT_TRUE(SumBuildingStat(model.Building(), stat, rows));
        const double surface = hand.side + hand.roof + (surfBit ? 0.0 : hand.bayArea);
        const double volume = hand.volume + (volBit ? 0.0 : hand.bayVolume);
        EXPECT_NEAR(stat.extSurfArea, surface, Near(surface));
        EXPECT_NEAR(stat.volume, volume, Near(volume));
        EXPECT_NEAR(stat.shapeCoe, surface / volume, Near(surface / volume));
        EXPECT_EQ(BayAdditionsShown(), !(surfBit && volBit));
      }
  }();
  SetCurWorkSet(prevWs);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// "导出EXCEL" on the measured sample: the sum row and the summary's formulas as written, and
// LibreOffice, reading the workbook on its own, computes the sample's shape factor from them.
TEST(BuildingStatSample, the_workbooks_formulas_compute_the_shape_factor) {
  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument((std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx"), error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  TWorkSet* prevWs = GetCurWorkSet();
  TWorkSet ws;
  ws.m_curEnvSetting.SetProjectType(1);
  SetCurWorkSet(&ws);
  ScopedValue<CVesStdSetting> restore(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet = CVesStdSetting();
  CUiResourceScope resources("ProjectOptions");
  const SHandFigures hand = ResidentialByHand();
  TempFolder dir, converted;
  [&] {
    AdsOutCapture quiet;
    CCalTXXSDlg dlg;
    {
      CUiTextLines lines("press 1089\npress 6079\nCancel\n");
      CUiScriptResponder responder(lines);
      CUiResponderScope scope(&responder);
      dlg.DoModal();
      EXPECT_EQ(responder.Errors(), 0) << quiet.Text();
    }
    const std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
    ASSERT_TRUE(app && app->ActiveWorkbook()) << quiet.Text();
    office::Worksheet& sheet = app->ActiveWorkbook()->Sheet(1);
    const int t = dlg.List().GetItemCount() + 1; // storey lines from row 2, the sum line's row
    ASSERT_GT(t, 2);
    auto formula = [&](int row, int col) {
      const office::SheetCell* c = sheet.Find(row, col);
      return c ? c->formula : std::string("(none)");
    };
    const std::string r = std::to_string(t);
    std::string areaSum;
    for (int row = 2; row < t; ++row)
      areaSum += (row > 2 ? "+D" : "D") + std::to_string(row);
    EXPECT_EQ(formula(t, 4), areaSum);
    EXPECT_EQ(formula(t + 2, 2), "D" + r);
    EXPECT_EQ(formula(t + 4, 2), "E" + r + "+F" + r + "+G" + r + "+H" + r);
    EXPECT_EQ(formula(t + 6, 2), "I" + r + "+J" + r);
    EXPECT_EQ(formula(t + 8, 2), "B" + std::to_string(t + 4) + "/B" + std::to_string(t + 6));
    const std::string path = dir.File("stat.xlsx");
    app->ActiveWorkbook()->SaveAs(path);
    const std::string csv =
        officeoracle::SofficeConvert(path, "csv:Text - txt - csv (StarCalc):44,34,76", converted.Path(), "csv");
    ASSERT_FALSE(csv.empty());
    std::vector<std::string> csvLines;
    {
      const std::string text = optionstest::ReadText(csv);
      for (size_t p = 0; p < text.size();) {
        const size_t q = text.find('\n', p);
        csvLines.push_back(text.substr(p, q == std::string::npos ? std::string::npos : q - p));
        p = q == std::string::npos ? text.size() : q + 1;
      }
    }
    ASSERT_GE(csvLines.size(), static_cast<size_t>(t + 8));
    auto second = [&](int row) {
      const std::string& line = csvLines[static_cast<size_t>(row - 1)];
      const size_t a = line.find(',');
      return Number(line.substr(a + 1, line.find(',', a + 1) - a - 1));
    };
    EXPECT_NEAR(second(t + 4), hand.Surface(), Near(hand.Surface()));
    EXPECT_NEAR(second(t + 6), hand.Volume(), Near(hand.Volume()));
    EXPECT_NEAR(second(t + 8), hand.Surface() / hand.Volume(), 0.006);
  }();
  office::QuitAllPrograms();
  SetCurWorkSet(prevWs);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// A basement under a one-storey box with a flat roof, measured in process: the basement counts in
// the underground figures only; the volume and the outer surface are those of the storey above
// ground, worked out by hand.
TEST_F(BuildingStatDialog, a_basement_counts_below_ground_only) {
  constexpr double X = 12000.0, Y = 6000.0, H = 3000.0;
  BuildingBuilder b(*m_doc->database());
  auto box = [&](const XPoint& o, const std::string& floors) {
    b.AddFrame(o - XPoint(5000, 5000), o + XPoint(X + 5000, Y + 5000), floors, H);
    const XPoint p0 = o, p1 = o + XPoint(X, 0), p2 = o + XPoint(X, Y), p3 = o + XPoint(0, Y);
    std::vector<AcDbObjectId> walls = {b.AddWall(p0, p1, 2, H, 240.0, 1), b.AddWall(p1, p2, 2, H, 240.0, 1),
                                       b.AddWall(p2, p3, 2, H, 240.0, 1), b.AddWall(p3, p0, 2, H, 240.0, 1)};
    b.AddSpace(MakeRectPoly(o.x, o.y, X, Y), "房间", 0, H, walls);
    XPoly2D outline = MakeRectPoly(o.x, o.y, X, Y);
    outline.Reverse();
    b.AddSpace(outline, "楼层轮廓", 1, H, walls);
  };
  box(XPoint(0, 0), "-1");
  box(XPoint(40000, 0), "1");
  const XPoint roof(80000, 0);
  b.AddFrame(roof - XPoint(5000, 5000), roof + XPoint(X + 5000, Y + 5000), "2", H);
  b.AddFlatRoof(MakeRectPoly(roof.x, roof.y, X, Y), 0.0);
  ASSERT_TRUE(b.WriteFloorTable());

  ScopedValue<CVesStdSetting> restore(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet = CVesStdSetting();
  AdsOutCapture quiet;
  CStatModel model;
  ASSERT_TRUE(model.Build()) << quiet.Text();
  std::vector<StoreyStatRow> rows;
  BuildStoreyStatRows(model.Building(), rows);
  CCurEnvSetting::BuildingStatData stat;
  ASSERT_TRUE(SumBuildingStat(model.Building(), stat, rows)) << quiet.Text();
  const double area = X * Y / 1e6, height = H / 1e3;           // 72 m², 3 m
  const double side = 2 * (X + Y) / 1e3 * height, top = area; // 108 m², 72 m²
  // Rows: the basement and the storey; the roof's frame is no storey, its roof goes to the row of
  // the storey it covers.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].number, 1);
  EXPECT_NEAR(rows[1].roofArea, top, 0.005 * top);
  EXPECT_EQ(stat.storeysUnderGround, 1);
  EXPECT_NEAR(stat.areaUnderGround, area, 0.5);
  EXPECT_NEAR(stat.areaAboveGround, area, 0.5);
  EXPECT_NEAR(stat.depthUnderGround, height, 1e-6);
  EXPECT_NEAR(stat.heightAboveGround, height, 1e-6);
  EXPECT_NEAR(stat.volume, area * height, 0.005 * area * height);
  EXPECT_NEAR(stat.extSurfArea, side + top, 0.005 * (side + top));
  EXPECT_NEAR(stat.shapeCoe, (side + top) / (area * height), 0.005 * (side + top) / (area * height));

  // Stored without the dialog: the height takes every row, the basement's too.
  ASSERT_TRUE(CalcCurEnvBldAreaInfo()) << quiet.Text();
  EXPECT_NEAR(GetCurEnvSetting().GetHeight(), 2 * height, 1e-6);
  EXPECT_NEAR(GetCurEnvSetting().GetBuildingStatData().volume, area * height, 0.005 * area * height);
}
