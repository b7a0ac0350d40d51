// SelectEnvelopeTest.cpp - the selection of exterior walls, windows, doors and balcony walls by
// orientation, construction and material on a one-room building, with the options window driven
// at the selection prompt and its values kept between runs.
#include "tools/CSelOptDlg.h"
#include "tools/SelectEnvelopeElements.h"

#include "../support/EnvelopeFixture.h"
#include "options/project/OptionsTestSupport.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "records/CPrEnclose.h"
#include "records/CPrRoom.h"
#include "records/CPrThermoObject.h"
#include "settings/CCurEnvSetting.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdSelection.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"
#include "ui/CModelessDialog.h"
#include "ui/CWnd.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

using optionstest::TempFolder;

namespace {

// Answers lines "in TEMPLATE ACTION" with the open modeless window, as the host does.
class DialogLinesAtPrompts {
public:
  DialogLinesAtPrompts() {
    m_old = EdSetAnswerFilter([](std::string_view line) {
      if (!CModelessDialog::TargetOf(line))
        return false;
      std::string error;
      EXPECT_TRUE(CModelessDialog::ApplyScriptLine(line, error)) << error;
      CWnd::PumpMessages();
      return true;
    });
  }
  ~DialogLinesAtPrompts() { EdSetAnswerFilter(m_old); }

private:
  EdAnswerFilter m_old;
};

class SelectEnvelope : public EnvelopeDrawing {
protected:
  void SetUp() override {
    EnvelopeDrawing::SetUp();
    m_settings = std::make_unique<ScopedUserSettingsFile>(m_dir.File("user.ini"));
  }
  void TearDown() override {
    acedSSSetFirst(nullptr, nullptr);
    m_settings.reset();
    EnvelopeDrawing::TearDown();
  }
  // Runs a command with the script; the command line.
  std::string Run(void (*command)(), const std::string& script) {
    EdScriptResponder responder(script);
    EdResponderScope scope(&responder);
    DialogLinesAtPrompts dialogs;
    AdsOutCapture out;
    command();
    return out.Text();
  }
  static std::set<AcDbObjectId> PickFirst() {
    std::set<AcDbObjectId> ids;
    resbuf* set = nullptr;
    if (acedSSGetFirst(nullptr, &set) != RTNORM || set == nullptr)
      return ids;
    std::int32_t n = 0;
    acedSSLength(set->resval.rlname, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      if (acedSSName(set->resval.rlname, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
        ids.insert(id);
    }
    acedSSFree(set->resval.rlname);
    acutRelRb(set);
    return ids;
  }
  static std::string HandleText(AcDbObjectId id) { return id.handle().ascii(); }
  template <class T = AcDbEntity> void Edit(AcDbObjectId id, const std::function<void(T*)>& f) {
    T* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    f(e);
    e->close();
  }
  // Remembered options as an earlier run leaves them.
  void Remember(const std::function<void(CSelOptDlg&)>& f, int kind = CSelOptDlg::kWalls) {
    CSelOptDlg earlier(kind);
    f(earlier);
  }
  TempFolder m_dir;
  std::unique_ptr<ScopedUserSettingsFile> m_settings;
};

struct SOptions {
  int mode = 0;
  bool east = false, south = false, west = false, north = false, all = true;
  const char* azimuth = "0";
  bool structFilter = false;
  bool matFilter = false;
  int matIndex = 5;
};

TEST_F(SelectEnvelope, exterior_walls_by_sector_azimuth_construction_and_material) {
  DrawRoom({});
  // A second exterior wall construction, given to the west wall; the others keep the default.
  TItemGroup* group = m_ws.m_structLib.GetStructGroup("外墙");
  ASSERT_NE(group, nullptr);
  auto* other = new TMatStruct("另一外墙");
  other->SetIdText("77");
  other->SetParent(group);
  group->AddTail(other);
  Edit(m_walls[kWest], std::function<void(AcDbEntity*)>([](AcDbEntity* e) { CPrThermoObject::SetStructID(e, 77); }));
  // The east wall of concrete; the north wall fixed to face south by its record.
  Edit<TDbWall>(m_walls[kEast], [](TDbWall* w) { w->SetUseType(TDbWall::kConcrete); });
  Edit(m_walls[kNorth], std::function<void(AcDbEntity*)>([](AcDbEntity* e) { CPrEnclose::SetOrient(e, 1); }));

  const AcDbObjectId S = m_walls[kSouth], E = m_walls[kEast], N = m_walls[kNorth], W = m_walls[kWest];
  const struct {
    const char* what;
    SOptions options;
    std::set<AcDbObjectId> expected;
  } cases[] = {
      {"all orientations", {}, {S, E, N, W}},
      {"south only: the south wall and the north wall fixed to south", {.south = true, .all = false}, {S, N}},
      {"east and west", {.east = true, .west = true, .all = false}, {E, W}},
      {"north ticked: the fixed wall is not north", {.north = true, .all = false}, {}},
      // The north wall's outside faces +y: 90 degrees with north up the drawing.
      {"azimuth 90 takes the wall facing north whatever its record", {.mode = 1, .azimuth = "90"}, {N}},
      {"azimuth within 0.01 rad", {.mode = 1, .azimuth = "90.5"}, {N}},
      {"azimuth beyond 0.01 rad", {.mode = 1, .azimuth = "90.6"}, {}},
      {"azimuth 180 (west)", {.mode = 1, .azimuth = "180"}, {W}},
      // The combo offers the default construction first: the west wall's own one fails.
      {"construction filter with all orientations", {.structFilter = true}, {S, E, N}},
      {"construction filter is not applied in the azimuth mode", {.mode = 1, .azimuth = "180", .structFilter = true}, {W}},
      {"material filter: concrete (index 5)", {.matFilter = true, .matIndex = 5}, {E}},
      {"material filter: brick (index 3)", {.matFilter = true, .matIndex = 3}, {S, N, W}},
      {"material filter applies in the azimuth mode", {.mode = 1, .azimuth = "0", .matFilter = true, .matIndex = 3}, {}},
  };
  for (const auto& c : cases) {
    Remember([&](CSelOptDlg& d) {
      d.m_iOrientType = c.options.mode;
      d.m_bOriEast = c.options.east;
      d.m_bOriSouth = c.options.south;
      d.m_bOriWest = c.options.west;
      d.m_bOriNorth = c.options.north;
      d.m_bOriAll = c.options.all;
      d.m_sAzimuth = c.options.azimuth;
      d.m_bStructFilter = c.options.structFilter;
      d.m_bMatFilter = c.options.matFilter;
      d.m_iMatIndex = c.options.matIndex;
    });
    const std::string out = Run(CmdSelExtWalls, "ALL\n\n");
    EXPECT_EQ(PickFirst(), c.expected) << c.what << "\n" << out;
    EXPECT_NE(out.find(" 选择了" + std::to_string(c.expected.size()) + "个对象"), std::string::npos) << c.what << out;
  }
}

// The azimuth is read whole: a hostile text selects nothing (never the walls of its leading digits
// or of 0), and the command says which text and fails; a good number with blanks is read.
TEST_F(SelectEnvelope, a_hostile_azimuth_selects_nothing_and_is_named) {
  DrawRoom({});
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"0度", "数值后有多余字符"}};
  for (void (*command)() : {CmdSelExtWalls, CmdSelColumns}) {
    for (const auto& [typed, why] : hostile) {
      const char* const text = typed; // a name the lambda below can capture
      Remember([&](CSelOptDlg& d) {
        d.m_iOrientType = 1;
        d.m_sAzimuth = text;
      }, command == CmdSelColumns ? CSelOptDlg::kColumns : CSelOptDlg::kWalls);
      const std::string out = Run(command, "ALL\n\n");
      EXPECT_TRUE(PickFirst().empty()) << text << out;
      EXPECT_NE(out.find(std::string("方位角“") + text + "”" + why + "，未选择任何对象。"), std::string::npos)
          << text << out;
    }
  }
  Remember([&](CSelOptDlg& d) {
    d.m_iOrientType = 1;
    d.m_sAzimuth = " 90 ";
  });
  Run(CmdSelExtWalls, "ALL\n\n");
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{m_walls[kNorth]});
}

TEST_F(SelectEnvelope, options_set_in_the_window_at_the_prompt_are_used_and_kept) {
  DrawRoom({});
  // Untick all, tick south and east in the window while the prompt waits.
  Run(CmdSelExtWalls, "in 1097 press 10065\nin 1097 check 10062 1\nin 1097 check 10061 1\nALL\n\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{m_walls[kSouth], m_walls[kEast]}));
  CSelOptDlg next;
  EXPECT_FALSE(next.m_bOriAll);
  EXPECT_TRUE(next.m_bOriSouth);
  EXPECT_TRUE(next.m_bOriEast);
  EXPECT_FALSE(next.m_bOriNorth);
  EXPECT_EQ(next.m_iOrientType, 0);
}

TEST_F(SelectEnvelope, the_reference_wall_keyword_sets_the_azimuth) {
  DrawRoom({});
  // S typed at the prompt, the west wall picked as reference: only the west wall is then taken.
  const std::string script = "S\nhandle=" + HandleText(m_walls[kWest]) + "\nALL\n\n";
  const std::string out = Run(CmdSelExtWalls, script);
  EXPECT_NE(out.find("选择参考外墙"), std::string::npos) << out;
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{m_walls[kWest]}) << out;
  CSelOptDlg next;
  EXPECT_EQ(next.m_iOrientType, 1);
  EXPECT_EQ(next.m_sAzimuth, "180.00");
  // The window's button answers the prompt the same way; another keyword ends with nothing.
  Run(CmdSelExtWalls, "in 1097 press 248\nhandle=" + HandleText(m_walls[kSouth]) + "\nALL\n\n");
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{m_walls[kSouth]});
  EXPECT_EQ(CSelOptDlg().m_sAzimuth, "270.00");
  const std::string ended = Run(CmdSelExtWalls, "Q\n");
  EXPECT_TRUE(PickFirst().empty());
  EXPECT_NE(ended.find(" 选择了0个对象"), std::string::npos) << ended;
}

TEST_F(SelectEnvelope, a_cancelled_selection_still_writes_the_empty_set_and_the_values) {
  DrawRoom({});
  Run(CmdSelExtWalls, "ALL\n\n");
  ASSERT_EQ(PickFirst().size(), 4u);
  const std::string out = Run(CmdSelExtWalls, "in 1097 check 10065 0\n^C\n");
  EXPECT_TRUE(PickFirst().empty());
  EXPECT_NE(out.find(" 选择了0个对象"), std::string::npos) << out;
  EXPECT_FALSE(CSelOptDlg().m_bOriAll) << "the values are written also when the command was cancelled";
}

TEST_F(SelectEnvelope, windows_doors_and_curtain_walls) {
  const std::vector<AcDbObjectId> windows = DrawRoom({{kSouth, 3000, 1500, "C1"}, {kEast, 3000, 1200, "C2"}});
  BuildingBuilder b(Db());
  const AcDbObjectId door = b.AddDoor(m_walls[kSouth], 8000, 1000, 2100, "M1");
  // A glass curtain wall that stands for windows.
  Edit<TDbWall>(m_walls[kWest], [](TDbWall* w) {
    w->SetUseType(TDbWall::kCurtainWall);
    w->SetWindowFlag(1);
  });
  Remember([](CSelOptDlg& d) { d.m_bOriAll = true; }, CSelOptDlg::kWindows);
  Run(CmdSelExtWindows, "ALL\n\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{windows[0], windows[1], m_walls[kWest]}));
  Run(CmdSelExtDoors, "ALL\n\n");
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{door});
  Run(CmdSelExtWalls, "ALL\n\n");
  EXPECT_EQ(PickFirst(), (std::set<AcDbObjectId>{m_walls[kSouth], m_walls[kEast], m_walls[kNorth]}))
      << "a curtain wall is not an exterior wall to XZWQ2";
  // Windows by their wall's orientation: south only.
  Remember([](CSelOptDlg& d) {
    d.m_bOriAll = false;
    d.m_bOriSouth = true;
  }, CSelOptDlg::kWindows);
  Run(CmdSelExtWindows, "ALL\n\n");
  EXPECT_EQ(PickFirst(), std::set<AcDbObjectId>{windows[0]});
}

TEST_F(SelectEnvelope, balcony_walls_face_the_enclosed_balcony) {
  // A public project whose room types include the enclosed balcony.
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  CRoomTypeList* types = CWorkSetRoomTypes::Of(&m_ws);
  ASSERT_NE(types, nullptr);
  for (const char* name : {"卧室", "封闭阳台"}) {
    auto* t = new CPrRoomType();
    t->Name = name;
    ASSERT_TRUE(types->Append(t));
  }
  BuildingBuilder b(Db());
  b.AddFrame(XPoint(-5000, -5000), XPoint(30000, 15000), "1", 3000);
  b.WriteFloorTable();
  // Three bays side by side, split by inner walls running north at x = 6000 and x = 12000.
  const AcDbObjectId w1 = b.AddWall(XPoint(6000, 0), XPoint(6000, 6000), 1);
  const AcDbObjectId w2 = b.AddWall(XPoint(12000, 0), XPoint(12000, 6000), 1);
  const AcDbObjectId a = b.AddSpace(MakeRectPoly(0, 0, 6000, 6000), "卧室", 0, 3000, {w1});
  const AcDbObjectId mid = b.AddSpace(MakeRectPoly(6000, 0, 6000, 6000), "阳台", 0, 3000, {w1, w2});
  const AcDbObjectId c = b.AddSpace(MakeRectPoly(12000, 0, 6000, 6000), "卧室", 0, 3000, {w2});
  auto usage = [&](AcDbObjectId space, const char* u) {
    Edit(space, std::function<void(AcDbEntity*)>([u](AcDbEntity* e) { CPrRoom::SetUsing(e, u); }));
  };
  usage(a, "卧室");
  usage(mid, "封闭阳台");
  usage(c, "卧室");
  {
    TDbWall* w = nullptr;
    ASSERT_EQ(acdbOpenObject(w, w1, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId left = w->GetLeftSpace(), right = w->GetRightSpace();
    w->close();
    EXPECT_EQ(left, a);
    EXPECT_EQ(right, mid);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, mid, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CPrRoom::GetUsing(e), "封闭阳台");
    e->close();
  }
  // w1 has the balcony on its right (east, azimuth 0), w2 on its left (west, azimuth 180).
  const struct {
    const char* what;
    SOptions options;
    std::set<AcDbObjectId> expected;
  } cases[] = {
      {"all", {}, {w1, w2}},
      {"east: the wall with the balcony to its east", {.east = true, .all = false}, {w1}},
      {"west", {.west = true, .all = false}, {w2}},
      {"azimuth 180", {.mode = 1, .azimuth = "180"}, {w2}},
  };
  for (const auto& cs : cases) {
    Remember([&](CSelOptDlg& d) {
      d.m_iOrientType = cs.options.mode;
      d.m_bOriEast = cs.options.east;
      d.m_bOriWest = cs.options.west;
      d.m_bOriAll = cs.options.all;
      d.m_sAzimuth = cs.options.azimuth;
    });
    const std::string out = Run(CmdSelBalconyWalls, "ALL\n\n");
    EXPECT_EQ(PickFirst(), cs.expected) << cs.what << "\n" << out;
  }
  // Balconies on both sides, or on neither, are never taken.
  usage(a, "封闭阳台");
  usage(c, "封闭阳台");
  Remember([](CSelOptDlg& d) { d.m_bOriAll = true; d.m_iOrientType = 0; });
  Run(CmdSelBalconyWalls, "ALL\n\n");
  EXPECT_TRUE(PickFirst().empty());
  usage(a, "卧室");
  usage(mid, "卧室");
  usage(c, "卧室");
  Run(CmdSelBalconyWalls, "ALL\n\n");
  EXPECT_TRUE(PickFirst().empty());
}

} // namespace

namespace {

TEST_F(SelectEnvelope, xzzz_takes_the_columns_the_model_finds_in_the_picked_walls) {
  DrawRoom({});
  BuildingBuilder b(Db());
  // A thermal-bridge column of 400 x 400 mm across the middle of the south wall.
  const AcDbObjectId column = b.AddColumn(MakeRectPoly(5800, -200, 400, 400), 3000.0, true);
  const struct {
    const char* what;
    bool lengthFilter;
    double minLength; // mm
    bool south;
    std::set<AcDbObjectId> expected;
  } cases[] = {
      {"all orientations, no length filter", false, 1000.0, false, {column}},
      {"a minimum length below the column's 400 mm", true, 300.0, false, {column}},
      {"a minimum length above it", true, 500.0, false, {}},
      {"only north ticked", false, 1000.0, true, {}},
  };
  for (const auto& c : cases) {
    Remember([&](CSelOptDlg& d) {
      d.m_bLenFilter = c.lengthFilter;
      d.m_dMinLen = c.minLength;
      d.m_bOriAll = !c.south;
      d.m_bOriNorth = c.south;
    }, CSelOptDlg::kColumns);
    const std::string out = Run(CmdSelColumns, "ALL\n\n");
    EXPECT_EQ(PickFirst(), c.expected) << c.what << "\n" << out;
    EXPECT_NE(out.find(" 选择了" + std::to_string(c.expected.size()) + "个对象"), std::string::npos) << c.what << out;
  }
  // Nothing picked: the count 0 without a model.
  const std::string none = Run(CmdSelColumns, "^C\n");
  EXPECT_NE(none.find(" 选择了0个对象"), std::string::npos) << none;
  EXPECT_EQ(none.find("获取"), std::string::npos) << none;
}

} // namespace
