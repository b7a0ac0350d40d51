// CSetEnclosureKScannerTest.cpp - the reference-building visitors over hand-built storeys: which
// elements they change (features, spaces, heated boundary, storey limits, kind and orientation,
// bay-slab mode), the usage filter's value sets, R mode, the window shading request, the walk
// ending without a working set, the bay-window visitor and the SEBuilding edits that run them.
#include "model/CSetEnclosureKScanner.h"

#include "ElementTestUtil.h"

#include "model/CSetBayWinScanner.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "records/CPrExtShadeDataList.h"
#include "records/CWorkSetExtShades.h"
#include "records/SEExtShading.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <unistd.h>

namespace {

constexpr double kCSetEnclosureKScannerTol = 1e-6;
// The construction every element starts with (its group's only one: K 0.9, SC 0.8).
constexpr int kCSetEnclosureKScannerStartId = 2;
constexpr double kCSetEnclosureKScannerStartK = 0.9, kCSetEnclosureKScannerStartSC = 0.8;

// A building of storeys 1, 2 and 3 with a working set whose library holds one construction in
// each group the elements use, and named spaces and elements.
class KBench {
public:
  KBench() {
    m_ws.m_structLib.Clear();
    for (const char* g : {"外墙", "户墙", "分户墙", "内墙", "屋顶", "外窗", "阳台隔窗", "外门", "非周边地面"})
      AddStruct(g, kCSetEnclosureKScannerStartId, kCSetEnclosureKScannerStartK, kCSetEnclosureKScannerStartSC);
    m_building.SetWorkSet(&m_ws);
    for (int n = 1; n <= 3; ++n)
      m_storeys[n] = AddStorey(m_building, n);
  }
  KBench(const KBench&) = delete;
  KBench& operator=(const KBench&) = delete;

  TWorkSet& WorkSet() { return m_ws; }
  SEBuilding& Building() { return m_building; }

  void AddStruct(const char* group, int id, double k, double sc) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string(group) + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }

  SESpace* Space(const std::string& name, int storey, bool heated, const std::string& usage = "卧室") {
    SESpace* s = NewSpace(&m_building);
    s->SetStorey(m_storeys[storey]);
    s->SetCode(name);
    s->SetUsage(usage);
    s->SetFeature(SESpace::kHeated, heated);
    m_storeys[storey]->AddSpace(s);
    return s;
  }

  // A wall of the storey of kind `kind` facing `o`, between the two spaces (either may be null).
  SEWall* Wall(const std::string& name, int storey, SEEnclosure::EnclosureType kind, SESpace* left, SESpace* right,
               Vesk::OrientType o = Vesk::kSouth) {
    SEWall* w = NewWall(&m_building);
    w->SetStorey(m_storeys[storey]);
    w->SetCatalog(kind == SEEnclosure::kExtWall ? SEWall::kCatalogExterior : SEWall::kCatalogOther);
    w->SetStartPoint(XPoint(0, 0, 0));
    w->SetEndPoint(XPoint(4, 0, 0));
    w->InitProfile(-std::numbers::pi / 2, 3.0);
    w->SetEnclosureType(kind);
    w->SetLeftSpace(left);
    w->SetRightSpace(right);
    w->SetOrientType(o);
    w->SetStructureId(kCSetEnclosureKScannerStartId);
    m_storeys[storey]->AddWall(w);
    m_elements[name] = w;
    return w;
  }

  SEWindow* Window(const std::string& name, SEWall* host, Vesk::OrientType o) {
    SEWindow* win = NewWindow(&m_building);
    SetFace(*win, PlanRect(0, 0, 1.5, 1.5));
    win->SetStorey(host->GetStorey());
    win->SetHost(host);
    win->SetOrientType(o);
    win->SetStructureId(kCSetEnclosureKScannerStartId);
    host->AddOpening(win);
    m_elements[name] = win;
    return win;
  }

  SEDoor* Door(const std::string& name, SEWall* host) {
    SEDoor* d = NewDoor(&m_building);
    SetFace(*d, PlanRect(0, 0, 1.0, 2.1));
    d->SetStorey(host->GetStorey());
    d->SetHost(host);
    d->SetOrientType(host->CalOrientType1());
    d->SetStructureId(kCSetEnclosureKScannerStartId);
    host->AddOpening(d);
    m_elements[name] = d;
    return d;
  }

  SEFloor* Floor(const std::string& name, int storey, SESpace* down, SESpace* up, Vesk::OrientType o) {
    SEFloor* f = NewFloor(&m_building);
    SetFace(*f, PlanRect(0, 0, 4, 4));
    f->SetStorey(m_storeys[storey]);
    f->SetDownSpace(down);
    f->SetUpSpace(up);
    f->SetOrientType(o);
    f->SetStructureId(kCSetEnclosureKScannerStartId);
    m_storeys[storey]->GetFloors().Append(f);
    m_elements[name] = f;
    return f;
  }

  SEEnclosure* operator[](const std::string& name) { return m_elements.at(name); }

  // The elements whose construction was changed.
  std::set<std::string> Changed() {
    std::set<std::string> out;
    for (auto& [name, e] : m_elements)
      if (e->GetStructureId() != kCSetEnclosureKScannerStartId)
        out.insert(name);
    return out;
  }

private:
  TWorkSet m_ws;
  SEBuilding m_building;
  SEStorey* m_storeys[4] = {};
  std::map<std::string, SEEnclosure*> m_elements;
};

// Exterior walls on every side of the target test, party walls, and a window.
struct TargetBench : KBench {
  TargetBench() {
    SESpace* bed1 = Space("bed1", 1, true);
    SESpace* bed1b = Space("bed1b", 1, true);
    SESpace* stair1 = Space("stair1", 1, false, "楼梯间");
    SESpace* bed2 = Space("bed2", 2, true);
    SESpace* bed3 = Space("bed3", 3, true);
    Wall("heated|none", 1, SEEnclosure::kExtWall, bed1, nullptr);
    Wall("unheated|none", 1, SEEnclosure::kExtWall, stair1, nullptr);
    Wall("heated|heated", 1, SEEnclosure::kExtWall, bed1, bed1b);
    Wall("heated|unheated", 1, SEEnclosure::kExtWall, bed1, stair1);
    Wall("none|none", 1, SEEnclosure::kExtWall, nullptr, nullptr);
    Wall("adiabatic", 1, SEEnclosure::kExtWall, bed1, nullptr)->SetInsulate(true);
    Wall("virtual", 1, SEEnclosure::kExtWall, bed1, nullptr)->SetFeature(SEEnclosure::kVirtual, true);
    Wall("no body", 1, SEEnclosure::kExtWall, bed1, nullptr)->SetFeature(SEEnclosure::kNoBody, true);
    Wall("empty", 1, SEEnclosure::kExtWall, bed1, nullptr)->SetFeature(SEEnclosure::kEmpty, true);
    Wall("north", 1, SEEnclosure::kExtWall, bed1, nullptr, Vesk::kNorth);
    Wall("bay part", 1, SEEnclosure::kExtWall, bed1, nullptr)->SetFeature(SEEnclosure::kBayWindowPart, true);
    Wall("storey 2", 2, SEEnclosure::kExtWall, bed2, nullptr);
    // The left space decides the storey; without one the right space does.
    Wall("storey 2 by left", 3, SEEnclosure::kExtWall, bed2, bed3);
    Wall("storey 2 by right", 3, SEEnclosure::kExtWall, nullptr, bed2);
    Wall("storey 3", 3, SEEnclosure::kExtWall, bed3, nullptr);
    Wall("party heated|none", 1, SEEnclosure::kPartyWall, bed1, nullptr);
    Wall("party heated|heated", 1, SEEnclosure::kPartyWall, bed1, bed1b);
    Wall("party heated|unheated", 1, SEEnclosure::kPartyWall, bed1, stair1);
  }
};

using CSetEnclosureKScannerNames = std::set<std::string>;

// Reads the standard's bay-board switches from a file (the boards switch covers the bottom too).
void LoadBayBoards(bool boards, bool bottom) {
  const std::string path = StrFormat("%sbayboards-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  const std::string text = boards ? "[凸窗处理]\n凸窗板=1\n" : StrFormat("[凸窗处理]\n凸窗底板=%d\n", bottom ? 1 : 0);
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
}

const CSetEnclosureKScannerNames kExtAll = {"heated|none", "unheated|none", "heated|heated", "heated|unheated", "north", "bay part",
                       "storey 2", "storey 2 by left", "storey 2 by right", "storey 3"};

} // namespace

TEST(SetEnclosureKScanner, the_target_test_picks_elements_by_features_spaces_storeys_kind_and_orientation) {
  const struct {
    const char* what;
    SEEnclosure::EnclosureType kind;
    bool heatedOnly;
    int top, bottom, orient, baySlabMode;
    CSetEnclosureKScannerNames changed;
  } cases[] = {
      {"every exterior wall with a space", SEEnclosure::kExtWall, false, -999, -999, -1, 0, kExtAll},
      {"heated boundary only", SEEnclosure::kExtWall, true, -999, -999, -1, 0,
       {"heated|none", "heated|unheated", "north", "bay part", "storey 2", "storey 2 by right", "storey 3"}},
      {"storeys 2 to 2", SEEnclosure::kExtWall, false, 2, 2, -1, 0,
       {"storey 2", "storey 2 by left", "storey 2 by right"}},
      {"storeys up to 1", SEEnclosure::kExtWall, false, 1, -999, -1, 0,
       {"heated|none", "unheated|none", "heated|heated", "heated|unheated", "north", "bay part"}},
      {"storeys from 3", SEEnclosure::kExtWall, false, -999, 3, -1, 0, {"storey 3"}},
      {"facing north", SEEnclosure::kExtWall, false, -999, -999, Vesk::kNorth, 0, {"north"}},
      {"no bay parts", SEEnclosure::kExtWall, false, -999, -999, -1, 1,
       {"heated|none", "unheated|none", "heated|heated", "heated|unheated", "north", "storey 2", "storey 2 by left",
        "storey 2 by right", "storey 3"}},
      {"only bay parts", SEEnclosure::kExtWall, false, -999, -999, -1, 2, {"bay part"}},
      {"party walls: on the edge or between heated spaces", SEEnclosure::kPartyWall, false, -999, -999, -1, 0,
       {"party heated|none", "party heated|heated"}},
      {"party walls on the heated boundary", SEEnclosure::kPartyWall, true, -999, -999, -1, 0,
       {"party heated|none", "party heated|unheated"}},
  };
  for (const auto& c : cases) {
    TargetBench b;
    CModelModeGuard mode(g_iBaySlabMode, c.baySlabMode);
    CSetEnclosureKScanner s(c.kind);
    s.m_first.k = 0.33;
    s.m_bHeatedBoundaryOnly = c.heatedOnly;
    s.m_iTopStorey = c.top;
    s.m_iBottomStorey = c.bottom;
    s.m_iOrient = c.orient;
    EXPECT_EQ(b.Building().Scan(s), CScanner::kContinue) << c.what;
    EXPECT_EQ(b.Changed(), c.changed) << c.what;
    for (const std::string& name : c.changed)
      EXPECT_NEAR(b[name]->GetUValue(), 0.33, kCSetEnclosureKScannerTol) << c.what << ": " << name;
  }
}

TEST(SetEnclosureKScanner, the_standard_keeps_bay_boards_out_when_it_counts_them_apart) {
  const struct {
    bool boards, bottom;
    CSetEnclosureKScannerNames changed;
  } cases[] = {
      {false, false, {"bay wall", "bay roof", "bay bottom", "plain wall"}},
      {true, true, {"plain wall"}},
      {false, true, {"bay wall", "bay roof", "plain wall"}},
  };
  for (const auto& c : cases) {
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    LoadBayBoards(c.boards, c.bottom);
    ASSERT_EQ(CVesStdSetting::g_stdSet.IsBayBoards(), c.boards);
    ASSERT_EQ(CVesStdSetting::g_stdSet.IsBayBottomBoard(), c.bottom);
    KBench b;
    b.AddStruct("挑空楼板", kCSetEnclosureKScannerStartId, kCSetEnclosureKScannerStartK, kCSetEnclosureKScannerStartSC);
    SESpace* bed = b.Space("bed", 1, true);
    b.Wall("bay wall", 1, SEEnclosure::kExtWall, bed, nullptr)->SetFeature(SEEnclosure::kBayWindowPart, true);
    b.Wall("plain wall", 1, SEEnclosure::kExtWall, bed, nullptr);
    b.Floor("bay roof", 1, bed, nullptr, Vesk::kUp)->SetFeature(SEEnclosure::kBayWindowPart, true);
    b.Floor("bay bottom", 1, nullptr, bed, Vesk::kDown)->SetFeature(SEEnclosure::kBayWindowPart, true);
    ASSERT_EQ(b["bay roof"]->GetEnclosureType(), SEEnclosure::kRoof);
    ASSERT_EQ(b["bay bottom"]->GetEnclosureType(), SEEnclosure::kOverhangFloor);
    for (auto kind : {SEEnclosure::kExtWall, SEEnclosure::kRoof, SEEnclosure::kOverhangFloor}) {
      CSetEnclosureKScanner s(kind);
      s.m_first.k = 0.33;
      b.Building().Scan(s);
    }
    EXPECT_EQ(b.Changed(), c.changed) << c.boards << c.bottom;
  }
}

TEST(SetEnclosureKScanner, full_width_marks_of_the_usage_filter_read_as_their_plain_forms) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"！（卫生间，厨房）", "!(卫生间,厨房)"},
      {" \t!(卫生间,厨房)\n", "!(卫生间,厨房)"},
      {"  卧室，起居室 ", "卧室,起居室"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSetEnclosureKScanner(SEEnclosure::kExtWindow, c.typed).GetUsageFilter(), c.read) << c.typed;
}

TEST(SetEnclosureKScanner, the_usage_filter_chooses_the_value_set_of_each_window) {
  KBench b;
  SESpace* bed = b.Space("bed", 1, true, "卧室");
  SESpace* kitchen = b.Space("kitchen", 1, true, "厨房");
  SESpace* office = b.Space("office", 1, true, "Office");
  SEWall* bedWall = b.Wall("bed wall", 1, SEEnclosure::kExtWall, bed, nullptr);
  SEWall* kitchenWall = b.Wall("kitchen wall", 1, SEEnclosure::kExtWall, nullptr, kitchen);
  SEWall* officeWall = b.Wall("office wall", 1, SEEnclosure::kExtWall, office, nullptr);
  SEWall* between = b.Wall("between", 1, SEEnclosure::kExtWall, bed, kitchen);
  SEWall* none = b.Wall("none", 1, SEEnclosure::kExtWall, nullptr, nullptr);
  // 1: the first value set, 2: the second.
  const struct {
    const char* filter;
    int bed, kitchen, office, between;
  } cases[] = {
      {"", 1, 1, 1, 1},
      {"!(卫生间,厨房)", 1, 2, 1, 1},
      {"！（卫生间，厨房）", 1, 2, 1, 1},
      {"!卫生间,厨房", 1, 2, 1, 1},
      {"卫生间,厨房", 2, 1, 2, 1},
      {"(卫生间,厨房)", 2, 1, 2, 1},
      {"OFFICE", 2, 2, 1, 1},
      {"!!((office))", 1, 1, 2, 1},
      // Only marks: an empty list, which holds no usage.
      {"!", 1, 1, 1, 1},
      {"(", 2, 2, 2, 1},
      {")", 2, 2, 2, 1},
      {"!()", 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    CSetEnclosureKScanner s(SEEnclosure::kExtWall, c.filter);
    auto set = [&](const SEEnclosure* e) { return &s.PickValues(*e) == &s.m_first ? 1 : 2; };
    EXPECT_EQ(set(bedWall), c.bed) << c.filter;
    EXPECT_EQ(set(kitchenWall), c.kitchen) << c.filter;
    EXPECT_EQ(set(officeWall), c.office) << c.filter;
    EXPECT_EQ(set(between), c.between) << c.filter;
    EXPECT_EQ(set(none), 2) << c.filter << ": no space on either side";
  }
}

TEST(SetEnclosureKScanner, a_negated_filter_gives_bedroom_and_kitchen_windows_their_own_values) {
  KBench b;
  SEWall* bedWall = b.Wall("bed wall", 1, SEEnclosure::kExtWall, b.Space("bed", 1, true, "卧室"), nullptr);
  SEWall* kitchenWall = b.Wall("kitchen wall", 1, SEEnclosure::kExtWall, b.Space("k", 1, true, "厨房"), nullptr);
  SEWindow* bedWin = b.Window("bed window", bedWall, Vesk::kSouth);
  SEWindow* kitchenWin = b.Window("kitchen window", kitchenWall, Vesk::kSouth);
  b.Building().SetExtWin(-1, 1.8, -1.0, -1.0, "！（卫生间，厨房）", 2.4, -1.0, -1.0);
  EXPECT_NEAR(bedWin->GetUValue(), 1.8, kCSetEnclosureKScannerTol);
  EXPECT_NEAR(kitchenWin->GetUValue(), 2.4, kCSetEnclosureKScannerTol);
  // SC is kept: the construction's own.
  EXPECT_NEAR(bedWin->GetSelfSC(), kCSetEnclosureKScannerStartSC, kCSetEnclosureKScannerTol);
  EXPECT_NEAR(kitchenWin->GetSelfSC(), kCSetEnclosureKScannerStartSC, kCSetEnclosureKScannerTol);
  EXPECT_EQ(b.Changed(), (CSetEnclosureKScannerNames{"bed window", "kitchen window"}));
}

TEST(SetEnclosureKScanner, R_mode_fits_walls_windows_and_doors_by_R) {
  KBench b;
  // One construction of each group stands for the target resistance; the K and SC queries would
  // answer constructions of another id.
  TMatStruct* wallR = nullptr;
  for (const char* g : {"外墙", "外窗", "外门"}) {
    b.AddStruct(g, 50, 0.25, kCSetEnclosureKScannerStartSC);
    wallR = b.WorkSet().m_structLib.GetStruct(50, g);
    ASSERT_NE(wallR, nullptr);
  }
  const double r = wallR->CalcCheckR();
  ASSERT_GT(r, 0.01);
  SESpace* bed = b.Space("bed", 1, true);
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, bed, nullptr);
  b.Window("window", wall, Vesk::kSouth);
  b.Door("door", wall);
  ASSERT_EQ(b["door"]->GetEnclosureType(), SEEnclosure::kExtDoor);
  for (auto kind : {SEEnclosure::kExtWall, SEEnclosure::kExtWindow, SEEnclosure::kExtDoor}) {
    CSetEnclosureKScanner s(kind);
    s.m_first.r = r;
    s.m_first.k = 3.0;
    b.Building().Scan(s);
  }
  for (const char* name : {"wall", "window", "door"})
    EXPECT_EQ(b[name]->GetStructureId(), 50) << name;
}

TEST(SetEnclosureKScanner, a_summer_target_is_divided_by_the_construction_SC_for_the_shading_type) {
  KBench b;
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, b.Space("bed", 1, true), nullptr);
  SEWindow* win = b.Window("window", wall, Vesk::kSouth);
  CPrExtShadeDataList* list = CWorkSetExtShades::Of(&b.WorkSet());
  ASSERT_NE(list, nullptr);
  const int before = list->Length();

  CSetEnclosureKScanner s(SEEnclosure::kExtWindow);
  s.m_first.k = 2.0;
  s.m_first.sc = 0.8;
  s.m_first.summer = 0.6;
  b.Building().Scan(s);
  // 0.6 / 0.8 in summer; winter untouched: the window's coefficient without a device, 1.
  ASSERT_EQ(list->Length(), before + 1);
  const CPrExtShadeData* made = list->FindExtShadeData(0.75, 1.0);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(win->GetShading(), nullptr);
  EXPECT_EQ(win->GetShading()->GetShadingType(), made->GetShadingType());
  EXPECT_NEAR(win->GetUValue(), 2.0, kCSetEnclosureKScannerTol);
  EXPECT_NEAR(win->GetSelfSC(), 0.8, kCSetEnclosureKScannerTol);

  // The same request again finds that type.
  SEWindow* second = b.Window("second", wall, Vesk::kSouth);
  b.Building().Scan(s);
  EXPECT_EQ(list->Length(), before + 1);
  EXPECT_NE(second->GetShading(), nullptr);

  // Both seasonal targets unset: the device stays as it was.
  auto* device = new SEExtShading(SEExtShading::kSlab);
  win->SetShading(device);
  CSetEnclosureKScanner keep(SEEnclosure::kExtWindow);
  keep.m_first.k = 2.2;
  b.Building().Scan(keep);
  EXPECT_EQ(win->GetShading(), device);
  EXPECT_NEAR(win->GetUValue(), 2.2, kCSetEnclosureKScannerTol);
}

TEST(SetEnclosureKScanner, an_element_without_a_working_set_ends_the_walk) {
  KBench b;
  b.Building().SetWorkSet(nullptr);
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, b.Space("bed", 1, true), nullptr);
  CSetEnclosureKScanner s(SEEnclosure::kExtWall);
  s.m_first.k = 0.33;
  EXPECT_EQ(b.Building().Scan(s), CScanner::kAbort);
  EXPECT_EQ(wall->GetStructureId(), kCSetEnclosureKScannerStartId);
  // A kind that no element has visits nothing that needs one.
  CSetEnclosureKScanner roofs(SEEnclosure::kRoof);
  EXPECT_EQ(b.Building().Scan(roofs), CScanner::kContinue);
}

TEST(SetEnclosureKScanner, a_construction_the_library_cannot_give_is_stored_as_minus_one) {
  KBench b;
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, b.Space("bed", 1, true), nullptr);
  // A skylight's group is not in the library: nothing is found and nothing can be made.
  SEWindow* skylight = b.Window("skylight", wall, Vesk::kSouth);
  skylight->SetFeature(SEEnclosure::kLouver, true);
  ASSERT_EQ(skylight->GetGroupKey(), "天窗");
  SEWindow* window = b.Window("window", wall, Vesk::kSouth);
  b.Building().SetExtWin(Vesk::kSouth, 2.0, 0.5);
  EXPECT_EQ(skylight->GetStructureId(), -1);
  EXPECT_NEAR(window->GetUValue(), 2.0, kCSetEnclosureKScannerTol) << "the walk goes on after it";
}

TEST(SetBayWinScanner, bay_windows_take_K_and_SC_and_keep_their_own_below_one_hundredth) {
  const struct {
    double k, sc;
    double wantK, wantSC;
  } cases[] = {{2.0, 0.5, 2.0, 0.5}, {0.0, 0.5, kCSetEnclosureKScannerStartK, 0.5}, {2.0, 0.005, 2.0, kCSetEnclosureKScannerStartSC}, {-1, -1, kCSetEnclosureKScannerStartK, kCSetEnclosureKScannerStartSC}};
  for (const auto& c : cases) {
    KBench b;
    SESpace* bed = b.Space("bed", 1, true);
    SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, bed, nullptr);
    b.Window("bay", wall, Vesk::kSouth)->SetFeature(SEEnclosure::kBayWindowPart, true);
    b.Window("flat", wall, Vesk::kSouth);
    b.Window("bay north", wall, Vesk::kNorth)->SetFeature(SEEnclosure::kBayWindowPart, true);
    SEWindow* virt = b.Window("bay virtual", wall, Vesk::kSouth);
    virt->SetFeature(SEEnclosure::kBayWindowPart | SEEnclosure::kVirtual, true);
    b.Building().SetBayWin(Vesk::kSouth, c.k, c.sc);
    // Values equal to the window's own find its construction again.
    const bool same = c.wantK == kCSetEnclosureKScannerStartK && c.wantSC == kCSetEnclosureKScannerStartSC;
    EXPECT_EQ(b.Changed(), same ? CSetEnclosureKScannerNames{} : CSetEnclosureKScannerNames{"bay"}) << c.k << " " << c.sc;
    EXPECT_NEAR(b["bay"]->GetUValue(), c.wantK, kCSetEnclosureKScannerTol) << c.k << " " << c.sc;
    EXPECT_NEAR(b["bay"]->GetSelfSC(), c.wantSC, kCSetEnclosureKScannerTol) << c.k << " " << c.sc;
  }
}

TEST(SetBayWinScanner, heated_boundary_only_and_seasonal_targets) {
  KBench b;
  SESpace* bed = b.Space("bed", 1, true);
  SESpace* bed2 = b.Space("bed2", 1, true);
  SEWall* outer = b.Wall("outer", 1, SEEnclosure::kExtWall, bed, nullptr);
  SEWall* inner = b.Wall("inner", 1, SEEnclosure::kExtWall, bed, bed2);
  SEWall* bare = b.Wall("bare", 1, SEEnclosure::kExtWall, nullptr, nullptr);
  for (auto [name, wall] : {std::pair{"on the boundary", outer}, std::pair{"inside", inner}, std::pair{"no space", bare}})
    b.Window(name, wall, Vesk::kSouth)->SetFeature(SEEnclosure::kBayWindowPart, true);
  CSetBayWinScanner s;
  s.m_dK = 2.0;
  s.m_dSummer = 0.5;
  s.m_bHeatedBoundaryOnly = true;
  b.Building().Scan(s);
  EXPECT_EQ(b.Changed(), CSetEnclosureKScannerNames{"on the boundary"});
  auto* win = static_cast<SEWindow*>(b["on the boundary"]);
  ASSERT_NE(win->GetShading(), nullptr);
  // SC unset: the window's own (0.8) divides the summer target.
  EXPECT_NE(CWorkSetExtShades::Of(&b.WorkSet())->FindExtShadeData(0.5 / kCSetEnclosureKScannerStartSC, 1.0), nullptr);
}

TEST(BuildingSetK, exterior_window_edits_touch_the_four_facades_and_closed_balcony_windows) {
  KBench b;
  SESpace* bed = b.Space("bed", 1, true);
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, bed, nullptr);
  SEWall* balcony = b.Wall("balcony wall", 1, SEEnclosure::kBalconyAdjWall, bed, nullptr);
  for (auto [name, o] : {std::pair{"east", Vesk::kEast}, std::pair{"south", Vesk::kSouth},
                         std::pair{"west", Vesk::kWest}, std::pair{"north", Vesk::kNorth},
                         std::pair{"skylight", Vesk::kUp}})
    b.Window(name, wall, o);
  b.Window("balcony window", balcony, Vesk::kSouth);
  ASSERT_EQ(b["balcony window"]->GetEnclosureType(), SEEnclosure::kClosedBalconyWindow);

  b.Building().SetExtWin(Vesk::kSouth, 2.0, 0.5);
  EXPECT_EQ(b.Changed(), (CSetEnclosureKScannerNames{"south", "balcony window"}));
  b.Building().SetExtWin(-1, 2.2, 0.5);
  EXPECT_EQ(b.Changed(), (CSetEnclosureKScannerNames{"east", "south", "west", "north", "balcony window"}));
  for (const char* name : {"east", "south", "west", "north", "balcony window"}) {
    EXPECT_NEAR(b[name]->GetUValue(), 2.2, kCSetEnclosureKScannerTol) << name;
    EXPECT_NEAR(b[name]->GetSelfSC(), 0.5, kCSetEnclosureKScannerTol) << name;
  }
  EXPECT_NEAR(b["skylight"]->GetUValue(), kCSetEnclosureKScannerStartK, kCSetEnclosureKScannerTol);
}

TEST(BuildingSetK, wall_and_roof_edits_pick_their_kinds_and_orientations) {
  const struct {
    const char* what;
    void (*edit)(SEBuilding&);
    CSetEnclosureKScannerNames changed;
  } cases[] = {
      {"walls and sloped roofs", [](SEBuilding& x) { x.SetExtWallKD(0.45, 0.0); },
       {"south wall", "north wall", "sloped roof"}},
      {"south walls and roofs", [](SEBuilding& x) { x.SetExtWallKD(Vesk::kSouth, 0.45, 0.0); },
       {"south wall", "sloped roof"}},
      {"every wall and roof", [](SEBuilding& x) { x.SetExtWallKD(-1, 0.45, 0.0); },
       {"south wall", "north wall", "sloped roof", "flat roof"}},
      {"roofs", [](SEBuilding& x) { x.SetRoofKD(0.45, 0.0); }, {"sloped roof", "flat roof"}},
      {"walls by kind", [](SEBuilding& x) { x.SetEnclosureK(SEEnclosure::kExtWall, 0.45); },
       {"south wall", "north wall"}},
      {"walls of storey 2", [](SEBuilding& x) { x.SetEnclosureK(SEEnclosure::kExtWall, 0.45, 0.0, false, 2, 2); },
       {"north wall"}},
  };
  for (const auto& c : cases) {
    KBench b;
    SESpace* bed = b.Space("bed", 1, true);
    SESpace* bed2 = b.Space("bed2", 2, true);
    b.Wall("south wall", 1, SEEnclosure::kExtWall, bed, nullptr, Vesk::kSouth);
    b.Wall("north wall", 2, SEEnclosure::kExtWall, bed2, nullptr, Vesk::kNorth);
    b.Floor("sloped roof", 2, bed2, nullptr, Vesk::kSouth);
    b.Floor("flat roof", 2, bed2, nullptr, Vesk::kUp);
    ASSERT_EQ(b["flat roof"]->GetEnclosureType(), SEEnclosure::kRoof);
    c.edit(b.Building());
    EXPECT_EQ(b.Changed(), c.changed) << c.what;
    for (const std::string& name : c.changed)
      EXPECT_NEAR(b[name]->GetUValue(), 0.45, kCSetEnclosureKScannerTol) << c.what << ": " << name;
  }
}
