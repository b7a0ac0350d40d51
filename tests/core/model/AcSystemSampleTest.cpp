// AcSystemSampleTest.cpp - air-conditioning systems on drawings: one system per apartment written onto
// the rooms of the residential sample (frame mode) and of storey drawings (file mode), the view and
// system variables as before on every way out; then the sample's systems collected by the set-up
// road, its second dwelling window ratio, the dwelling window-ratio item, the dwelling openable
// ratio rows and the engine of energy type 33, against figures worked here from the rooms' areas.
#include "core/CoreTestContext.h"
#include "core/model/EngineDouble.h"
#include "core/rules/ItemTestUtil.h"

#include "model/CWorkSetAcSystems.h"
#include "model/ModelModes.h"
#include "model/ModelSetupSettings.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEnSimulators.h"
#include "records/CPrRoom.h"
#include "rules/items/CROpenAreaItem.h"
#include "rules/items/CRWinRatioDepartItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "buildings/BuildingBuilder.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/XStringList.h"
#include "support/ScopedGlobals.h"

#include "core/GlobalSettingsGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kAcSystemSampleSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";

int IntVar(const char* name) {
  resbuf rb{};
  return acedGetVar(name, &rb) == RTNORM ? rb.resval.rint : -999;
}
void SetIntVar(const char* name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  ASSERT_EQ(acedSetVar(name, &rb), RTNORM) << name;
}

// What a run must leave as it found: the view, the user system and the variables it switches.
struct SViewAndVars {
  explicit SViewAndVars(const AcApDocument& doc)
      : view(doc.viewState().view()), ucs(doc.viewState().ucs()), cmdecho(IntVar("CMDECHO")),
        expert(IntVar("EXPERT")) {}
  void ExpectSame(const AcApDocument& doc) const {
    const EdViewState::View& v = doc.viewState().view();
    EXPECT_TRUE(v.direction.isEqualTo(view.direction));
    EXPECT_TRUE(v.target.isEqualTo(view.target));
    EXPECT_TRUE(v.centre.isEqualTo(view.centre));
    EXPECT_DOUBLE_EQ(v.height, view.height);
    const EdViewState::Ucs& u = doc.viewState().ucs();
    EXPECT_TRUE(u.origin.isEqualTo(ucs.origin));
    EXPECT_TRUE(u.xAxis.isEqualTo(ucs.xAxis));
    EXPECT_TRUE(u.yAxis.isEqualTo(ucs.yAxis));
    EXPECT_EQ(IntVar("CMDECHO"), cmdecho);
    EXPECT_EQ(IntVar("EXPERT"), expert);
  }
  EdViewState::View view;
  EdViewState::Ucs ucs;
  int cmdecho, expert;
};

// The system labels of the room entities of a drawing, by room name.
std::map<std::string, std::string> RoomLabels(AcDbDatabase* db) {
  std::map<std::string, std::string> out;
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, db);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbSpace* s = TDbSpace::cast(e); s && s->GetKind() == TDbSpace::kRoom)
      out[s->GetName() + "@" + std::to_string(static_cast<long long>(s->GetLabelPoint().x)) + "," +
          std::to_string(static_cast<long long>(s->GetLabelPoint().y))] = CPrRoom::GetAcSys(e);
    e->close();
  }
  return out;
}

// The labels, sorted.
std::vector<std::string> Values(const std::map<std::string, std::string>& m) {
  std::vector<std::string> out;
  for (const auto& [k, v] : m)
    out.push_back(v);
  std::sort(out.begin(), out.end());
  return out;
}

// The residential sample open as the current drawing with a residential working set current.
class ResidentialSample : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(kAcSystemSampleSample, error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    m_ws.m_curEnvSetting.SetProjectType(1);
    TestSettings().workSet = &m_ws;
    TestSettings().env = &m_ws.m_curEnvSetting;
  }
  void TearDown() override {
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
    if (m_doc)
      acDocManager->closeDocument(m_doc); // never saved: the sample stays as shipped
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  SEAcSystemList& Systems() { return *CWorkSetAcSystems::Of(&m_ws); }

  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH};
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  TWorkSet m_ws;
};

} // namespace

TEST_F(ResidentialSample, one_system_per_apartment_written_onto_its_rooms) {
  const auto before = RoomLabels(m_doc->database());
  ASSERT_EQ(before.size(), 8u);
  for (const auto& [room, label] : before)
    EXPECT_EQ(label, "") << room;
  SetIntVar("CMDECHO", 1);
  SetIntVar("EXPERT", 0);
  const SViewAndVars state(*m_doc);
  {
    AdsOutCapture out;
    SEAcSystemList::SetAcSystemByApartment();
    EXPECT_EQ(out.Text(), "\n 按户划分系统...\n 完成");
  }
  state.ExpectSame(*m_doc);
  const std::vector<std::string> labels = Values(RoomLabels(m_doc->database()));
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "户住户101"), 4);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "户住户201"), 4);
  // The systems made for the apartments serve no spaces yet: the list keeps only the default one;
  // the labels bring them back when the model is assembled.
  EXPECT_EQ(Systems().Length(), 1);
}

TEST_F(ResidentialSample, a_perspective_view_refuses_and_changes_nothing) {
  auto* kept = new SEAcSystem;
  kept->Label = "kept";
  ASSERT_TRUE(Systems().Append(kept));
  SetIntVar("VIEWMODE", 1);
  const SViewAndVars state(*m_doc);
  {
    AdsOutCapture out;
    SEAcSystemList::SetAcSystemByApartment();
    EXPECT_EQ(out.Text(), "\n 按户划分系统...\n不能在透视图下统计面积!\n 错误");
  }
  state.ExpectSame(*m_doc);
  EXPECT_EQ(Systems().Length(), 2);
  for (const auto& [room, label] : RoomLabels(m_doc->database()))
    EXPECT_EQ(label, "") << room;
  SetIntVar("VIEWMODE", 0);
}

// A floor table that cannot be read (a frame that does not open) or does not expand (storey numbers
// that are no numbers) fails after the plan view was taken: the named view and the user system come
// back, nothing is labelled, the list stays.
TEST_F(ResidentialSample, a_table_that_cannot_be_read_or_expanded_fails_with_the_view_and_user_system_restored) {
  std::vector<SFloorTableLine> table;
  int mode = -1;
  ASSERT_TRUE(ReadFloorTable(table, mode, m_doc->database()));
  ASSERT_EQ(mode, 0);
  ASSERT_GE(table.size(), 2u);
  auto* kept = new SEAcSystem;
  kept->Label = "kept";
  ASSERT_TRUE(Systems().Append(kept));
  const struct {
    const char* what;
    void (*damage)(SFloorTableLine&);
  } cases[] = {
      {"frame that does not open", [](SFloorTableLine& l) { l.m_frameId = AcDbObjectId(); }},
      {"storeys that are no numbers", [](SFloorTableLine& l) { l.m_sFloors = "一层"; }},
  };
  for (const auto& c : cases) {
    std::vector<SFloorTableLine> lines = table;
    c.damage(lines[1]);
    ASSERT_EQ(SetFloorTable(lines, mode, m_doc->database()), Acad::eOk) << c.what;
    // A turned user system and a view from above the south-east of its own, which the plan view of
    // the world system replaces.
    ASSERT_TRUE(m_doc->viewState().setUcs(AcGePoint3d(100, 200, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
    ASSERT_TRUE(m_doc->viewState().setViewDirection(AcGeVector3d(1, -1, 1)));
    m_doc->viewState().zoomCentre(AcGePoint3d(1234, 5678, 0), 999);
    SetIntVar("CMDECHO", 1);
    const SViewAndVars state(*m_doc);
    {
      AdsOutCapture out;
      SEAcSystemList::SetAcSystemByApartment();
      EXPECT_EQ(out.Text(), "\n 按户划分系统...\n 错误") << c.what;
    }
    state.ExpectSame(*m_doc);
    EXPECT_EQ(Systems().Length(), 2) << c.what;
    for (const auto& [room, label] : RoomLabels(m_doc->database()))
      EXPECT_EQ(label, "") << c.what << " " << room;
  }
}

TEST_F(ResidentialSample, systems_collected_by_the_set_up_road_and_the_dwelling_figures) {
  {
    AdsOutCapture quiet;
    SEAcSystemList::SetAcSystemByApartment();
  }
  SEBuilding building;
  building.SetWorkSet(&m_ws);
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(building.SetupModel(1, false));
  }
  SEAcSystemList& list = Systems();
  std::vector<std::string> labels;
  for (int i = 0; i < list.Length(); ++i)
    labels.push_back(list[i]->Label);
  ASSERT_EQ(labels, (std::vector<std::string>{"", "户住户101", "户住户201"}));
  // Each apartment is one storey's rooms, initialised as a residential project's systems.
  struct Dwelling {
    std::string label;
    std::vector<SESpace*> rooms;
  };
  std::vector<Dwelling> dwellings = {{"户住户101", {}}, {"户住户201", {}}};
  for (int i = 0; i < building.GetStoreys().Length(); ++i) {
    SEStorey& s = building.GetStoreys()[i];
    for (int k = 0; k < s.GetSpaces().Length(); ++k)
      if (s.GetStoreyIndex() == 1 || s.GetStoreyIndex() == 2)
        dwellings[s.GetStoreyIndex() - 1].rooms.push_back(&s.GetSpaces()[k]);
  }
  for (const Dwelling& d : dwellings) {
    const SEAcSystem& sys = *list.GetAcSystem(d.label);
    ASSERT_EQ(sys.GetSpaceCount(), 4) << d.label;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(&sys.GetSpaces()[k], d.rooms[k]) << d.label;
    EXPECT_EQ(sys.SysType, SEAcSystem::kUnitaryRoomAc);
  }

  // "窗墙比-套间-次大": the smaller of the two dwellings' ratios (the later one when equal).
  for (int o : {-1, 0, 1, 2, 3}) {
    double ratio[2] = {0, 0};
    bool has[2] = {false, false};
    for (int d = 0; d < 2; ++d) {
      double win = 0, env = 0;
      for (SESpace* r : dwellings[d].rooms) {
        win += r->CalWinArea(o);
        env += r->CalEnvelopArea(o);
      }
      has[d] = env > 1e-6;
      ratio[d] = has[d] ? win / env : 0.0;
    }
    const std::string key = std::string("窗墙比-套间-次大") + (o < 0 ? "" : std::vector<const char*>{"-东向", "-南向", "-西向", "-北向"}[o]);
    double value = -1;
    const int result = building.CalAttrib(key, value);
    if (has[0] && has[1]) {
      const double second = ratio[0] > ratio[1] ? ratio[1] : (ratio[1] > ratio[0] ? ratio[0] : ratio[1]);
      EXPECT_NEAR(value, second, 1e-12) << key;
      EXPECT_EQ(result, second > 0 ? 1 : 0) << key;
    } else {
      EXPECT_EQ(result, 0) << key;
      EXPECT_EQ(value, 0.0) << key;
    }
  }
  // The south facade by the builder's dimensions: storey 1 has two 1.26 × 1.5 m windows and the
  // corner window's 0.9 × 1.5 m leg, storey 2 two windows, on 7.2 × 3 m of wall each (mm²).
  double south = -1;
  building.CalAttrib("窗墙比-套间-次大-南向", south);
  EXPECT_NEAR(south, 2 * 1260.0 * 1500.0 / (7200.0 * 3000.0), 1e-9);

  // The labels go back to the drawing: a renamed system writes its new label onto its rooms, a
  // mirror system writes nothing.
  SEAcSystem* first = list.GetAcSystem("户住户101");
  SEAcSystem mirror(*first);
  mirror.Label = "镜像@1";
  mirror.SaveSpacesToDwg();
  first->Label = "新户";
  first->SaveSpacesToDwg();
  const std::vector<std::string> written = Values(RoomLabels(m_doc->database()));
  EXPECT_EQ(std::count(written.begin(), written.end(), "新户"), 4);
  EXPECT_EQ(std::count(written.begin(), written.end(), "户住户201"), 4);
  first->Label = "户住户101";

  // The dwelling window-ratio item: within each dwelling every room but the largest stays within
  // 0.20.
  CReportRule rule;
  LoadItems("ITEM WinRatioDepart \"套间窗墙比\" { LIST = 1; DECLARE \"窗墙比-房间-次大\" AS R PREC 2;"
            " ATTRIB R { LIMIT = 0.20; } VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; } }\n");
  auto& item = dynamic_cast<CRWinRatioDepartItem&>(rule.m_items[0]);
  EXPECT_EQ(item.GetListMode(), 1);
  CRItemCheckList rows;
  const Vesk::CheckStatus status = item.Validate(rows, &building);
  std::vector<Row> expected = {{"套间窗墙比", "", "d", "", 0}};
  Vesk::CheckStatus overall = Vesk::kCheckSatisfied;
  for (const Dwelling& d : dwellings) {
    std::vector<std::pair<double, std::string>> rooms;
    for (SESpace* r : d.rooms) {
      // The room's own ratio takes its envelope in space-area mode 1 (entered facade areas where
      // the standard has them), its windows as they are.
      const double win = r->CalWinArea(-1);
      const CModelModeGuard mode(g_iSpcAreaMode, 1);
      rooms.emplace_back(win / r->CalEnvelopArea(-1), r->GetCode());
    }
    std::stable_sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) { return a.first - b.first >= 1e-4; });
    const size_t at = expected.size();
    expected.push_back({"套间窗墙比\\" + d.label, "", "每套房间允许一个房间窗墙比不超过0.20", "", 0});
    bool failed = false;
    for (size_t k = 0; k < rooms.size(); ++k) {
      // Judged by full value; printed rounded half away from zero on the decimal reading.
      const bool ok = k == 0 || rooms[k].first <= 0.20 + 1e-12;
      failed = failed || !ok;
      expected.push_back({"套间窗墙比\\" + d.label + "\\" + rooms[k].second, "窗墙比=" + ftoa(rooms[k].first, 2),
                          k == 0 ? "" : "窗墙比≤0.20", ok ? "满足" : "不满足", ok ? 1 : -1});
    }
    expected[at].result = failed ? "不满足" : "满足";
    expected[at].status = failed ? -1 : 1;
    if (failed)
      overall = Vesk::kCheckFailed;
  }
  expected[0].result = overall == Vesk::kCheckFailed ? "不满足" : "满足";
  expected[0].status = overall;
  EXPECT_EQ(status, overall);
  EXPECT_EQ(Rows(rows), expected);

  // The dwelling openable ratio rows ("户型开地比"): openable area of the exterior walls over the
  // rooms' use area, every dwelling listed.
  CReportRule open;
  LoadItems("ITEM OpenArea \"开启面积\" { LIST = 1; DECLARE \"户型开地比\" AS hg PREC 3;"
            " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = hg >= 0.05; } }\n");
  auto& openItem = dynamic_cast<CROpenAreaItem&>(open.m_items[0]);
  CRItemCheckList openRows;
  openItem.ValidateByAcSys(openRows, &building);
  ASSERT_EQ(openRows.Length(), 2);
  for (int d = 0; d < 2; ++d) {
    double openArea = 0, floor = 0;
    for (SESpace* r : dwellings[d].rooms) {
      floor += r->GetUseAreaM2();
      for (int k = 0; k < r->GetWalls().Length(); ++k) {
        SEWall& w = *r->GetWalls()[k];
        if (w.GetEnclosureType2() == 1 || w.GetEnclosureType2() == 21)
          openArea += w.GetOpenableArea(true);
      }
    }
    const double og = openArea / floor;
    const bool ok = std::stod(ftoa(og, 3)) >= 0.05;
    EXPECT_EQ(Rows(openRows)[d], (Row{"开启面积\\户:" + dwellings[d].label, "og=" + ftoa(og, 3), "",
                                     ok ? "满足" : "不满足", ok ? 1 : -1}));
  }
  // In list mode 2 with every dwelling satisfied, the least favourable one alone.
  CReportRule open2;
  LoadItems("ITEM OpenArea \"开启面积\" { LIST = 2; DECLARE \"户型开地比\" AS hg PREC 3;"
            " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = hg >= 0; } }\n");
  CRItemCheckList least;
  EXPECT_EQ(dynamic_cast<CROpenAreaItem&>(open2.m_items[0]).ValidateByAcSys(least, &building), Vesk::kCheckSatisfied);
  ASSERT_EQ(least.Length(), 1);
  EXPECT_NE(least[0].m_sTitle.find("(最不利户型)"), std::string::npos);
}

// Energy type 33 with boilers or municipal heat: the DOE-2 engine for the sample's room units, the
// heating calculator once every system serving rooms heats by radiators.
TEST_F(ResidentialSample, the_engine_of_energy_type_33_follows_the_systems) {
  GlobalSettingsGuard guard;
  veskSet.SetTARN(1);
  m_ws.m_dornOptions.CalcOpt.SetEnKind(33);
  m_ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::MunicipalHeat;
  CEngineDouble qheat("QHeat", "采暖耗热量计算器"), doe2("DOE2.1E");
  qheat.Register();
  doe2.Register();
  {
    AdsOutCapture quiet;
    SEAcSystemList::SetAcSystemByApartment();
    SEBuilding building;
    building.SetWorkSet(&m_ws);
    ASSERT_TRUE(building.SetupModel(1, false));
  }
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), &doe2);
  for (int i = 0; i < Systems().Length(); ++i)
    Systems()[i]->SysType = i == 0 ? SEAcSystem::kAirHandlingUnit : SEAcSystem::kRadiator; // the default serves none
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), &qheat);
  XStringList names;
  g_EnSimulators.GetDornSimNames(33, names);
  std::vector<std::string> got;
  for (const auto& n : names)
    got.emplace_back(n.c_str());
  EXPECT_EQ(got, std::vector<std::string>{"QHeat"});
  m_ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::Boilers;
  Systems()[1]->SysType = SEAcSystem::kUnitaryRoomAc;
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), &doe2);
}

// File mode: the storeys are drawings. The current one and an open one are assigned; a storey whose
// drawing is not open is named and skipped.
TEST(AcSystemByApartment, storey_drawings_that_are_open_are_assigned) {
  RegisterArchEntities();
  const fs::path dir = fs::path(GetTempFolder()) / ("apartments-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  AcApDocument* previous = acDocManager->curDocument();
  TWorkSet ws;
  TestSettings().workSet = &ws;
  TestSettings().env = &ws.m_curEnvSetting;
  std::string error;

  auto addApartment = [](AcDbDatabase& db, const char* name, double x0) {
    BuildingBuilder b(db);
    b.AddSpace(MakeRectPoly(x0, 0, 8000, 6000), name, TDbSpace::kDwelling);
    b.AddSpace(MakeRectPoly(x0 + 500, 500, 3000, 3000), "卧室", TDbSpace::kRoom);
    b.AddSpace(MakeRectPoly(x0 + 4000, 500, 3000, 3000), "客厅", TDbSpace::kRoom);
    b.AddSpace(MakeRectPoly(x0 + 20000, 500, 3000, 3000), "外面", TDbSpace::kRoom);
  };
  AcApDocument* first = acDocManager->newDocument();
  addApartment(*first->database(), "A", 0);
  ASSERT_TRUE(acDocManager->saveDocumentAs(first, (dir / "一层.dwx").string(), error)) << error;
  {
    AcDbDatabase closed;
    addApartment(closed, "B", 0);
    ASSERT_EQ(closed.saveAs((dir / "二层.dwx").string().c_str()), Acad::eOk);
  }
  AcApDocument* main = acDocManager->newDocument();
  addApartment(*main->database(), "C", 0);
  ASSERT_EQ(SetFloorTable({{"1", 3000.0, AcDbObjectId(), "一层.dwx"},
                           {"2", 3000.0, AcDbObjectId(), "二层.dwx"},
                           {"3", 3000.0, AcDbObjectId(), "总图.dwx"}},
                          1, main->database()),
            Acad::eOk);
  ASSERT_TRUE(acDocManager->saveDocumentAs(main, (dir / "总图.dwx").string(), error)) << error;
  acDocManager->setCurDocument(main);
  {
    AdsOutCapture out;
    SEAcSystemList::SetAcSystemByApartment();
    EXPECT_EQ(out.Text(), "\n 按户划分系统...\n设置层一层\n设置层二层 图纸未打开, 跳过\n设置层总图\n 完成");
  }
  auto labels = [](AcDbDatabase* db) { return Values(RoomLabels(db)); };
  EXPECT_EQ(labels(first->database()), (std::vector<std::string>{"", "户A", "户A"}));
  EXPECT_EQ(labels(main->database()), (std::vector<std::string>{"", "户C", "户C"}));

  // A storey drawing whose model space cannot be read (another holds it open for write): an error,
  // the working set's list as it was.
  auto* kept = new SEAcSystem;
  kept->Label = "kept";
  ASSERT_TRUE(CWorkSetAcSystems::Of(&ws)->Append(kept));
  {
    AcDbBlockTableRecord* held = nullptr;
    ASSERT_EQ(acdbOpenObject(held, first->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AdsOutCapture out;
    SEAcSystemList::SetAcSystemByApartment();
    held->close();
    EXPECT_EQ(out.Text(), "\n 按户划分系统...\n设置层一层\n图中有错, 中断!\n 错误");
  }
  EXPECT_EQ(CWorkSetAcSystems::Of(&ws)->Length(), 2);

  // A storey drawing whose table cannot be expanded: an error, nothing more assigned.
  ASSERT_EQ(SetFloorTable({{"1", 3000.0, AcDbObjectId(), "一层.dwx"}, {"1", 3000.0, AcDbObjectId(), "二层.dwx"}}, 1,
                          main->database()),
            Acad::eOk);
  {
    AdsOutCapture out;
    SEAcSystemList::SetAcSystemByApartment();
    EXPECT_EQ(out.Text(), "\n 按户划分系统...\n 错误");
  }
  acDocManager->closeDocument(main);
  acDocManager->closeDocument(first);
  if (previous)
    acDocManager->setCurDocument(previous);
  TestSettings().workSet = nullptr;
  TestSettings().env = nullptr;
  std::error_code ec;
  fs::remove_all(dir, ec);
}
