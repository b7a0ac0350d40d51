// BuildingThermalWritersTest.cpp - the building-wide writers of the reference building read back
// element by element: the library writers (bay-window slab K, absorptance with the roof
// fire-barrier choice), the construction writers by kind (D written as 0 by K alone, R of
// perimeter grounds and basement walls, seasonal window targets, bay windows), a key answered
// before a writer and again after it, the reference preparation over its flags and energy kinds,
// and the order of spaces by code.
#include "model/SEBuilding.h"

#include "ElementTestUtil.h"

#include "model/ModelSetupSettings.h"

#include "model/SEColumn.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "records/CPrExtShadeDataList.h"
#include "records/CWorkSetExtShades.h"
#include "records/SEExtShading.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kBuildingThermalWritersTol = 1e-6;
// Every element starts with construction 2 of its group: K 0.9, D 2.5, SC 0.8.
constexpr int kStartId = 2;
// The seasonal window tests below use the literals 0.75 and 0.5, which are 0.6 and 0.4 divided by
// kStartSC. A change of kStartSC therefore needs new numbers there as well.
constexpr double kStartK = 0.9, kStartD = 2.5, kStartSC = 0.8;

using Names = std::set<std::string>;

// A building of storeys 1 and 2 whose working set's library holds construction 2 in every group
// the elements use; elements are named for the checks.
class WriterBench {
public:
  // The library is emptied first, so a search by K or D can land only on constructions added
  // through AddStruct. The working set is handed to the building before any element exists,
  // because the writers under test reach the library through it.
  WriterBench() {
    m_ws.m_structLib.Clear();
    for (const char* g : {"外墙", "屋顶", "外窗", "阳台隔窗", "阳台隔墙", "非周边地面", "周边地面", "地下墙"})
      AddStruct(g, kStartId, kStartK, kStartD, kStartSC);
    m_building.SetWorkSet(&m_ws);
    for (int n = 1; n <= 2; ++n)
      m_storeys[n] = AddStorey(m_building, n);
  }
  // Copying is ruled out because the building keeps the address of this bench's working set and
  // m_elements holds raw pointers to this bench's elements. A copy would still point into the
  // original.
  WriterBench(const WriterBench&) = delete;
  WriterBench& operator=(const WriterBench&) = delete;

  TWorkSet& WorkSet() { return m_ws; }
  SEBuilding& Building() { return m_building; }
  SEStorey* Storey(int n) { return m_storeys[n]; }

  // Appends a construction to the named group, making the group on first use. Position counts: a
  // search by K alone takes the first match, so callers add constructions in the order in which
  // they should be found. An id already in the group is not noticed and would be there twice.
  TMatStruct* AddStruct(const char* group, int id, double k, double d, double sc = 0.0) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string(group) + std::to_string(id));
    // The id goes in as text but is looked up as a number: AddStruct("外墙", 5, ...) gives the name
    // "外墙5" and the id text "5", and the checks then expect a structure id of 5.
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetDValue(d);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
    return st;
  }

  // The usage matters to the by-usage form of SetExtWin further down, which names the same "卧室".
  // The storey must be 1 or 2, since slot 0 of m_storeys stays null.
  SESpace* Space(const std::string& code, int storey) {
    SESpace* s = NewSpace(&m_building);
    s->SetStorey(m_storeys[storey]);
    s->SetCode(code);
    s->SetUsage("卧室");
    s->SetFeature(SESpace::kHeated, true);
    m_storeys[storey]->AddSpace(s);
    return s;
  }

  // A wall 4 m long and 3 m high of the kind, the space on its left.
  SEWall* Wall(const std::string& name, int storey, SEEnclosure::EnclosureType kind, SESpace* left,
               Vesk::OrientType o = Vesk::kSouth) {
    SEWall* w = NewWall(&m_building);
    w->SetStorey(m_storeys[storey]);
    // The catalogue follows the kind, so only a plain exterior wall is marked exterior. Balcony
    // and basement walls go in as other and are told apart by their enclosure type.
    w->SetCatalog(kind == SEEnclosure::kExtWall ? SEWall::kCatalogExterior : SEWall::kCatalogOther);
    w->SetStartPoint(XPoint(0, 0, 0));
    w->SetEndPoint(XPoint(4, 0, 0));
    w->InitProfile(-std::numbers::pi / 2, 3.0);
    w->SetEnclosureType(kind);
    w->SetLeftSpace(left);
    w->SetOrientType(o);
    w->SetStructureId(kStartId);
    m_storeys[storey]->AddWall(w);
    // Names have to be unique within a bench. A second element of the same name takes over the
    // entry, and the first stays in the building but drops out of Ids().
    m_elements[name] = w;
    return w;
  }

  // The window takes its storey from the host, so the host must already have one. No enclosure
  // type is set here: it follows from the host, and a window in a balcony wall reports
  // kClosedBalconyWindow. The orientation is set by hand because the face is a flat 1.5 by 1.5
  // plan rectangle.
  SEWindow* Window(const std::string& name, SEWall* host, Vesk::OrientType o) {
    SEWindow* win = NewWindow(&m_building);
    SetFace(*win, PlanRect(0, 0, 1.5, 1.5));
    win->SetStorey(host->GetStorey());
    win->SetHost(host);
    win->SetOrientType(o);
    win->SetStructureId(kStartId);
    host->AddOpening(win);
    m_elements[name] = win;
    return win;
  }

  // A 4 m by 4 m floor of the storey with the space above it.
  SEFloor* Floor(const std::string& name, int storey, SESpace* up, bool sideBand) {
    // Only the space above is given and nothing below, which makes the floor a ground. The
    // side-band feature then decides between kPerimeterGround (true) and kGroundFloor (false), as
    // the R test asserts before it writes.
    SEFloor* f = NewFloor(&m_building);
    SetFace(*f, PlanRect(0, 0, 4, 4));
    f->SetStorey(m_storeys[storey]);
    f->SetUpSpace(up);
    f->SetFeature(SEEnclosure::kSideBand, sideBand);
    f->SetStructureId(kStartId);
    m_storeys[storey]->GetFloors().Append(f);
    m_elements[name] = f;
    return f;
  }

  // Uses at(), so a misspelt name throws instead of quietly adding a null element to the map.
  SEEnclosure* operator[](const std::string& name) { return m_elements.at(name); }

  // Takes a snapshot of the construction ids as they are now. It has to be called after the writer
  // whose effect is to be checked.
  std::map<std::string, int> Ids() {
    std::map<std::string, int> out;
    for (auto& [name, e] : m_elements)
      out[name] = e->GetStructureId();
    return out;
  }

private:
  // Declared before m_building so that it is destroyed after it, since the building holds a
  // pointer to it.
  TWorkSet m_ws;
  SEBuilding m_building;
  // Indexed by storey number, so slot 0 is unused and stays null.
  SEStorey* m_storeys[3] = {};
  std::map<std::string, SEEnclosure*> m_elements;
};

// The groups the library writers touch, and their neighbours that must stay.
const char* const kLibraryGroups[] = {"凸窗侧板", "凸窗顶板", "凸窗底板", "屋顶", "屋顶防火隔离带", "周边屋顶",
                                      "外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "外窗"};

// Two constructions in each library group, K 1.1 and 1.3.
void FillLibrary(WriterBench& b) {
  // The bench's own constructions have to go first. Otherwise "外墙", for example, would hold two
  // constructions with id 2, and the lookup by id could return the one with K 0.9 instead of 1.3.
  b.WorkSet().m_structLib.Clear();
  for (const char* g : kLibraryGroups) {
    b.AddStruct(g, 1, 1.1, 2.0);
    b.AddStruct(g, 2, 1.3, 2.0);
  }
}

// Returns the constructions with ids 1 and 2, in that order, straight from the lookup. FillLibrary
// must have run on the bench, because the absorptance test uses the pointers without a null check.
std::vector<TMatStruct*> GroupStructs(TWorkSet& ws, const char* group) {
  std::vector<TMatStruct*> out;
  for (int id : {1, 2})
    out.push_back(ws.m_structLib.GetStruct(id, group));
  return out;
}

} // namespace

TEST(BuildingLibraryWriters, bay_slab_K_reaches_every_construction_of_its_group_only) {
  const struct {
    const char* group;
    void (*write)(SEBuilding&, double);
  } cases[] = {
      {"凸窗侧板", [](SEBuilding& x, double k) { x.SetBaySlabSideK(k); }},
      {"凸窗顶板", [](SEBuilding& x, double k) { x.SetBaySlabTopK(k); }},
      {"凸窗底板", [](SEBuilding& x, double k) { x.SetBaySlabBotK(k); }},
  };
  // Each writer gets a fresh bench and is checked against all twelve groups. After
  // SetBaySlabSideK(0.7) both constructions of "凸窗侧板" read 0.7, while "屋顶" still reads 1.1 and
  // 1.3. The two starting values differ from each other and from 0.7, so a stray write shows up.
  for (const auto& c : cases) {
    WriterBench b;
    FillLibrary(b);
    c.write(b.Building(), 0.7);
    for (const char* g : kLibraryGroups) {
      const std::vector<TMatStruct*> sts = GroupStructs(b.WorkSet(), g);
      ASSERT_NE(sts[0], nullptr) << g;
      ASSERT_NE(sts[1], nullptr) << g;
      const bool written = std::string(g) == c.group;
      EXPECT_NEAR(sts[0]->OnlyGetUValue(), written ? 0.7 : 1.1, kBuildingThermalWritersTol) << c.group << " -> " << g;
      EXPECT_NEAR(sts[1]->OnlyGetUValue(), written ? 0.7 : 1.3, kBuildingThermalWritersTol) << c.group << " -> " << g;
    }
  }
}

TEST(BuildingLibraryWriters, absorptance_goes_to_its_groups_and_the_project_with_the_fire_barrier_choice) {
  // The standard settings are replaced by default ones for this test, so the outcome does not
  // depend on what was set before. The variable's name does not get in the way of std::string
  // below, because a name in front of :: is looked up only among namespaces, types and templates.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    const char* what;
    bool roof;
    bool fireBarrier;
    int thermalMethod;
    Names groups;
  } cases[] = {
      {"roof without bands", true, false, 0, {"屋顶", "周边屋顶", "凸窗顶板"}},
      {"roof with bands", true, true, 0, {"屋顶", "屋顶防火隔离带", "凸窗顶板"}},
      // Temperature-field bridges use no bands whatever the project says.
      {"roof with bands under method 5", true, true, 5, {"屋顶", "周边屋顶", "凸窗顶板"}},
      {"walls", false, true, 0, {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板"}},
  };
  for (const auto& c : cases) {
    WriterBench b;
    FillLibrary(b);
    // Both project choices must be in place before the writer runs, since they decide whether
    // "周边屋顶" or "屋顶防火隔离带" is written.
    b.WorkSet().SetUseAntiFireBar(c.fireBarrier);
    b.WorkSet().SetThermalMethod(c.thermalMethod);
    CCurEnvSetting& env = b.WorkSet().m_curEnvSetting;
    // The project's roof and wall values start apart, at 0.7 and 0.75, and neither equals the
    // written 0.45. The checks at the end can then tell which one changed and that the other was
    // left alone.
    env._SetRoofAbsorbCo(0.7);
    env._SetWallAbsorbCo(0.75);
    if (c.roof)
      b.Building().SetRoofRadAsorb(0.45);
    else
      b.Building().SetExtWallRadAsorb(0.45);
    // AddStruct gives a construction no extra data, so its presence afterwards marks a written
    // construction. Comparing the whole set of groups catches a group too many as well as one
    // missing.
    Names written;
    for (const char* g : kLibraryGroups)
      for (TMatStruct* st : GroupStructs(b.WorkSet(), g))
        if (st->GetExData()) {
          written.insert(g);
          EXPECT_NEAR(st->GetExData()->GetRouValue(), 0.45, kBuildingThermalWritersTol) << c.what << ": " << g;
        }
    EXPECT_EQ(written, c.groups) << c.what;
    EXPECT_NEAR(env._GetRoofAbsorbCo(false), c.roof ? 0.45 : 0.7, kBuildingThermalWritersTol) << c.what;
    EXPECT_NEAR(env._GetWallAbsorbCo(false), c.roof ? 0.75 : 0.45, kBuildingThermalWritersTol) << c.what;
  }
}

// The writers have no library to write to here. They must return without touching the null working
// set and without making one for the building.
TEST(BuildingLibraryWriters, a_building_without_working_set_changes_nothing) {
  SEBuilding b;
  ASSERT_EQ(b.GetWorkSet(), nullptr);
  b.SetBaySlabSideK(0.7);
  b.SetBaySlabTopK(0.7);
  b.SetBaySlabBotK(0.7);
  b.SetRoofRadAsorb(0.45);
  b.SetExtWallRadAsorb(0.45);
  EXPECT_EQ(b.GetWorkSet(), nullptr);
}

TEST(BuildingConstructionWriters, K_alone_writes_D_zero_which_the_library_reads_as_no_D_target) {
  // Group "外墙" holds K 0.45 twice: with D 3.0 (listed first) and with D 1.0. The library takes a D
  // below 0.01 as not given, so K alone (D 0) finds the first construction of that K whatever its D;
  // a D target picks by both.
  const struct {
    const char* what;
    void (*write)(SEBuilding&);
    int wallId;
  } cases[] = {
      {"K alone", [](SEBuilding& x) { x.SetEnclosureK(SEEnclosure::kExtWall, 0.45); }, 5},
      {"K alone, heated boundary", [](SEBuilding& x) { x.SetEnclosureK(SEEnclosure::kExtWall, 0.45, true); }, 5},
      {"K and D 1", [](SEBuilding& x) { x.SetEnclosureK(SEEnclosure::kExtWall, 0.45, 1.0, false, -999, -999); }, 6},
      {"K and D 0", [](SEBuilding& x) { x.SetExtWallKD(0.45, 0.0); }, 5},
      {"K and D 1, south", [](SEBuilding& x) { x.SetExtWallKD(Vesk::kSouth, 0.45, 1.0); }, 6},
      {"K and D 3, roofs", [](SEBuilding& x) { x.SetRoofKD(0.45, 3.0); }, kStartId},
  };
  for (const auto& c : cases) {
    WriterBench b;
    b.AddStruct("外墙", 5, 0.45, 3.0);
    b.AddStruct("外墙", 6, 0.45, 1.0);
    // Wall() defaults to south, which is why the case limited to Vesk::kSouth reaches this wall.
    SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, b.Space("A", 1));
    c.write(b.Building());
    EXPECT_EQ(wall->GetStructureId(), c.wallId) << c.what;
    // The expected K and D follow from the chosen id: 5 gives 0.45 and 3.0, 6 gives 0.45 and 1.0,
    // and kStartId gives the untouched 0.9 and 2.5. The last case writes roofs, so the wall must
    // keep its start values.
    EXPECT_NEAR(wall->GetUValue(), c.wallId == kStartId ? kStartK : 0.45, kBuildingThermalWritersTol) << c.what;
    EXPECT_NEAR(wall->GetDValue(), c.wallId == 5 ? 3.0 : c.wallId == 6 ? 1.0 : kStartD, kBuildingThermalWritersTol) << c.what;
  }
}

TEST(BuildingConstructionWriters, R_writers_reach_perimeter_grounds_and_basement_walls_only) {
  // Construction 60 of each ground group has K 0.5: R = 1 / 0.5 = 2 m²·K/W (no layers).
  const struct {
    const char* what;
    void (*write)(SEBuilding&);
    Names changed;
  } cases[] = {
      {"side ground", [](SEBuilding& x) { x.SetSideGroundR(2.0); }, {"perimeter ground"}},
      {"basement wall", [](SEBuilding& x) { x.SetGroundWallR(2.0); }, {"basement wall"}},
      {"ground", [](SEBuilding& x) { x.SetGroundR(2.0); }, {"ground"}},
  };
  for (const auto& c : cases) {
    // "外墙" also gets a construction 60 with K 0.5. If a writer strayed to the exterior wall it
    // would find a match there, and the changed id would give it away.
    WriterBench b;
    for (const char* g : {"非周边地面", "周边地面", "地下墙", "外墙"})
      b.AddStruct(g, 60, 0.5, 0.0);
    SESpace* room = b.Space("A", 1);
    b.Floor("ground", 1, room, false);
    b.Floor("perimeter ground", 1, room, true);
    b.Wall("basement wall", 1, SEEnclosure::kUndergroundWall, room);
    b.Wall("wall", 1, SEEnclosure::kExtWall, room);
    ASSERT_EQ(b["ground"]->GetEnclosureType(), SEEnclosure::kGroundFloor);
    ASSERT_EQ(b["perimeter ground"]->GetEnclosureType(), SEEnclosure::kPerimeterGround);
    c.write(b.Building());
    for (const auto& [name, id] : b.Ids())
      EXPECT_EQ(id, c.changed.count(name) ? 60 : kStartId) << c.what << ": " << name;
  }
}

TEST(BuildingConstructionWriters, seasonal_window_targets_touch_exterior_windows_of_the_orientation_and_keep_SC) {
  WriterBench b;
  SESpace* room = b.Space("A", 1);
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, room);
  SEWall* balcony = b.Wall("balcony wall", 1, SEEnclosure::kBalconyAdjWall, room);
  SEWindow* south = b.Window("south", wall, Vesk::kSouth);
  SEWindow* north = b.Window("north", wall, Vesk::kNorth);
  SEWindow* balc = b.Window("balcony window", balcony, Vesk::kSouth);
  ASSERT_EQ(balc->GetEnclosureType(), SEEnclosure::kClosedBalconyWindow);
  CPrExtShadeDataList* list = CWorkSetExtShades::Of(&b.WorkSet());
  ASSERT_NE(list, nullptr);

  b.Building().SetExtWin(Vesk::kSouth, 2.0, 0.6, 0.4);
  // The device's coefficients are the targets over the construction's own SC: 0.6 / 0.8, 0.4 / 0.8.
  const CPrExtShadeData* made = list->FindExtShadeData(0.75, 0.5);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(south->GetShading(), nullptr);
  EXPECT_EQ(south->GetShading()->GetShadingType(), made->GetShadingType());
  EXPECT_NEAR(south->GetUValue(), 2.0, kBuildingThermalWritersTol);
  EXPECT_NEAR(south->GetSelfSC(), kStartSC, kBuildingThermalWritersTol) << "SC kept";
  // The two windows are left out for different reasons: the north one has the wrong orientation,
  // and the balcony one faces south but is not an exterior window to the seasonal form.
  for (SEWindow* kept : {north, balc}) {
    EXPECT_EQ(kept->GetStructureId(), kStartId);
    EXPECT_EQ(kept->GetShading(), nullptr);
  }

  // The K-and-SC form reaches the closed-balcony window too.
  b.Building().SetExtWin(Vesk::kSouth, 2.2, 0.5);
  EXPECT_NEAR(balc->GetUValue(), 2.2, kBuildingThermalWritersTol);
  EXPECT_NEAR(balc->GetSelfSC(), 0.5, kBuildingThermalWritersTol);
  EXPECT_EQ(north->GetStructureId(), kStartId);
}

TEST(BuildingConstructionWriters, bay_window_seasonal_targets_keep_SC_and_leave_flat_windows) {
  WriterBench b;
  SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, b.Space("A", 1));
  SEWindow* bay = b.Window("bay", wall, Vesk::kSouth);
  // The feature is the only difference between the two windows. Host, orientation and construction
  // are the same, so the flat one staying at its start construction shows that SetBayWin selects
  // by this flag.
  bay->SetFeature(SEEnclosure::kBayWindowPart, true);
  SEWindow* flat = b.Window("flat", wall, Vesk::kSouth);
  b.Building().SetBayWin(Vesk::kSouth, 2.0, 0.6, 0.4);
  EXPECT_NEAR(bay->GetUValue(), 2.0, kBuildingThermalWritersTol);
  EXPECT_NEAR(bay->GetSelfSC(), kStartSC, kBuildingThermalWritersTol);
  ASSERT_NE(bay->GetShading(), nullptr);
  const CPrExtShadeData* made = CWorkSetExtShades::Of(&b.WorkSet())->FindExtShadeData(0.75, 0.5);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(bay->GetShading()->GetShadingType(), made->GetShadingType());
  EXPECT_EQ(flat->GetStructureId(), kStartId);
  EXPECT_EQ(flat->GetShading(), nullptr);
}

TEST(BuildingConstructionWriters, a_key_answered_before_a_writer_is_answered_anew_after_it) {
  WriterBench b;
  // This gives the writer a construction with K 0.45 to find. Both walls start at 0.9 and both
  // move to 0.45, so the building's mean is the same number whatever weights the walls have.
  b.AddStruct("外墙", 7, 0.45, 0.0);
  SESpace* room = b.Space("A", 1);
  b.Wall("south wall", 1, SEEnclosure::kExtWall, room, Vesk::kSouth);
  b.Wall("east wall", 1, SEEnclosure::kExtWall, room, Vesk::kEast);
  double before = 0;
  ASSERT_EQ(b.Building().CalAttrib("外墙K", before), 1);
  EXPECT_NEAR(before, kStartK, 1e-3);
  ASSERT_NE(b.Building().GetCachedList(), nullptr) << "the answer is cached";
  b.Building().SetEnclosureK(SEEnclosure::kExtWall, 0.45);
  double after = 0;
  ASSERT_EQ(b.Building().CalAttrib("外墙K", after), 1);
  EXPECT_NEAR(after, 0.45, 1e-3);
}

// The building-wide edits of this family that change what the keys read drop the cached answers.
TEST(BuildingConstructionWriters, every_writer_drops_the_cached_answers) {
  const struct {
    const char* what;
    void (*edit)(SEBuilding&);
  } edits[] = {
      {"SetSideGroundR", [](SEBuilding& x) { x.SetSideGroundR(2.0); }},
      {"SetGroundWallR", [](SEBuilding& x) { x.SetGroundWallR(2.0); }},
      {"SetExtWin seasonal", [](SEBuilding& x) { x.SetExtWin(-1, 2.0, 0.6, 0.4); }},
      {"SetExtWin by usage", [](SEBuilding& x) { x.SetExtWin(-1, 2.0, 0.6, 0.4, "卧室", 2.4, 0.7, 0.5); }},
      {"SetBayWin seasonal", [](SEBuilding& x) { x.SetBayWin(-1, 2.0, 0.6, 0.4); }},
      {"SetBaySlabSideK", [](SEBuilding& x) { x.SetBaySlabSideK(0.7); }},
      {"SetBaySlabTopK", [](SEBuilding& x) { x.SetBaySlabTopK(0.7); }},
      {"SetBaySlabBotK", [](SEBuilding& x) { x.SetBaySlabBotK(0.7); }},
      {"SetRoofRadAsorb", [](SEBuilding& x) { x.SetRoofRadAsorb(0.45); }},
      {"SetExtWallRadAsorb", [](SEBuilding& x) { x.SetExtWallRadAsorb(0.45); }},
      {"DeleteAllShading", [](SEBuilding& x) { x.DeleteAllShading(); }},
      {"ConvertBaywin2Plat", [](SEBuilding& x) { x.ConvertBaywin2Plat(); }},
      {"SetupFortifyColumn2Wall", [](SEBuilding& x) { x.SetupFortifyColumn2Wall(); }},
      {"SortSpaceByCode", [](SEBuilding& x) { x.SortSpaceByCode(); }},
      {"CalEnvShadeCoef", [](SEBuilding& x) { x.CalEnvShadeCoef(nullptr); }},
      {"GetEnvSCFromDb", [](SEBuilding& x) { x.GetEnvSCFromDb(); }},
  };
  // One bench serves all the edits, so their effects pile up in the order of the table. An edit
  // added to it must leave "外墙K" answerable for the ones that follow.
  WriterBench b;
  b.Wall("south wall", 1, SEEnclosure::kExtWall, b.Space("A", 1), Vesk::kSouth);
  for (const auto& e : edits) {
    double v = 0;
    // The key is asked again before each edit to refill the cache. Without that, the null check
    // after the edit would pass merely because the previous edit had emptied it.
    ASSERT_EQ(b.Building().CalAttrib("外墙K", v), 1) << e.what;
    ASSERT_NE(b.Building().GetCachedList(), nullptr) << e.what;
    e.edit(b.Building());
    EXPECT_EQ(b.Building().GetCachedList(), nullptr) << e.what;
  }
}

TEST(BuildingReference, preparation_follows_its_flags_and_the_energy_kind) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  // The clear flag alone decides about the bridges. The drop flag removes the shading for kinds 1,
  // 12 and 21, but kinds 10, 11 and 20 keep it even when the flag is set.
  const struct {
    int kind;
    int clear, drop;
    bool bridgesLeft, shadingLeft;
  } cases[] = {
      {1, 0, 0, true, true},   {1, 1, 0, false, true},   {1, 0, 1, true, false}, {1, 1, 1, false, false},
      {10, 1, 1, false, true}, {11, 0, 1, true, true},   {20, 1, 1, false, true}, {12, 0, 1, true, false},
      {21, 1, 1, false, false},
  };
  for (const auto& c : cases) {
    const std::string what = "kind " + std::to_string(c.kind) + " clear " + std::to_string(c.clear) + " drop " +
                             std::to_string(c.drop);
    WriterBench b;
    b.WorkSet().SetEnType(c.kind);
    ASSERT_EQ(b.WorkSet().GetAutoEnType(), c.kind);
    SEWall* wall = b.Wall("wall", 1, SEEnclosure::kExtWall, b.Space("A", 1));
    auto* column = new SEColumn;
    column->SetStorey(b.Storey(1));
    b.Storey(1)->AddColumn(column);
    // The column is now known in two places, the storey's list and the wall's start. Clearing has
    // to undo both, or the wall would keep pointing to a column its storey no longer has.
    wall->SetStartColumn(column);
    SEWindow* win = b.Window("window", wall, Vesk::kSouth);
    win->SetShading(new SEExtShading(SEExtShading::kSlab));
    // Shading also comes in two forms, the window's own device and the storey's obstacle. The
    // checks expect them to stay or go together.
    b.Storey(1)->GetShades().Append(new SEComplexObject3d);
    EXPECT_TRUE(b.Building().Init2RefBuilding(c.clear, c.drop)) << what;
    EXPECT_EQ(wall->GetStartColumn() != nullptr, c.bridgesLeft) << what;
    EXPECT_EQ(b.Storey(1)->GetColumns().Length(), c.bridgesLeft ? 1 : 0) << what;
    EXPECT_EQ(win->GetShading() != nullptr, c.shadingLeft) << what;
    EXPECT_EQ(b.Storey(1)->GetShades().Length(), c.shadingLeft ? 1 : 0) << what;
  }
}

TEST(BuildingSpaceOrder, spaces_sort_by_code_page_936_bytes_per_storey) {
  // 中 (U+4E2D, code page 936 D6D0) comes before 阿 (U+963F, B0A2) in UTF-8 and after it in code page
  // 936; ASCII comes before both; letter case is byte order ("B" before "a").
  WriterBench b;
  for (const char* code : {"中", "a", "阿", "B", "", "B"})
    b.Space(code, 1);
  for (const char* code : {"2", "10", "1"})
    b.Space(code, 2);
  // Guards the test data: if UTF-8 order agreed with code page 936 for this pair, the check below
  // could not tell the two sorts apart.
  ASSERT_LT(std::string("中"), std::string("阿")) << "UTF-8 order";
  b.Building().SortSpaceByCode();
  auto codes = [&](int n) {
    std::vector<std::string> out;
    const XList<SESpace>& spaces = b.Storey(n)->GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i)
      out.push_back(spaces[i].GetCode());
    return out;
  };
  // By first byte the order is B (42), a (61), 阿 (B0), 中 (D6), all in hexadecimal, with the empty
  // code ahead of them. The two spaces coded "B" both remain, side by side.
  EXPECT_EQ(codes(1), (std::vector<std::string>{"", "B", "B", "a", "阿", "中"}));
  EXPECT_EQ(codes(2), (std::vector<std::string>{"1", "10", "2"})) << "text order, not numbers";
  // Sorted spaces stay where they are.
  b.Building().SortSpaceByCode();
  EXPECT_EQ(codes(1), (std::vector<std::string>{"", "B", "B", "a", "阿", "中"}));
}

// Only the sign of the result is relied on. Two different spaces with the same code compare as 0,
// so the pointers themselves play no part in the order.
TEST(BuildingSpaceOrder, the_space_comparison_is_three_way) {
  WriterBench b;
  SESpace* a = b.Space("阿", 1);
  SESpace* z = b.Space("中", 1);
  SESpace* a2 = b.Space("阿", 1);
  EXPECT_LT(SEBuilding::CompareSpaceCode(a, z), 0);
  EXPECT_GT(SEBuilding::CompareSpaceCode(z, a), 0);
  EXPECT_EQ(SEBuilding::CompareSpaceCode(a, a2), 0);
}

namespace {

// A drawing of its own made current for the set-up road, closed after the test.
class ThermalSetupRoad : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    // A fatal failure in SetUp makes googletest skip the test body, so Db() is never reached with
    // a null document.
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    // There may have been no current document before the test, in which case there is nothing to
    // restore.
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  AcDbDatabase& Db() { return *m_doc->database(); }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

} // namespace

// One storey of one 6 m by 4.5 m room; thermal-bridge columns drawn across the middle of the south
// wall and inside the room away from every wall, and an ordinary column across the east
// wall. After the set-up only the first is listed by its wall.
TEST_F(ThermalSetupRoad, fortifying_columns_crossed_by_a_wall_join_it_during_the_set_up) {
  const ScopedValue<int> mirror(g_bAutoMirrorSys, 0);
  BuildingBuilder b(Db());
  b.AddFrame(XPoint(0, 0), XPoint(25000, 15000), "1", 3000.0);
  ASSERT_TRUE(b.WriteFloorTable());
  // The room spans x 1000 to 7000 and y 1000 to 5500, in millimetres. The first column covers y
  // 800 to 1200 and so straddles the south wall, the second ends 1100 short of the north wall, and
  // the third covers x 6800 to 7200 across the east wall.
  b.AddGridStorey(XPoint(1000, 1000), 1, 1, 6000.0, 4500.0, 3000.0);
  b.AddColumn(MakeRectPoly(3800, 800, 400, 400), 3000.0, true);   // across the south wall (y 1000)
  b.AddColumn(MakeRectPoly(3800, 4000, 400, 400), 3000.0, true);  // inside the room
  b.AddColumn(MakeRectPoly(6800, 3000, 400, 400), 3000.0, false); // across the east wall, ordinary

  SEBuilding building;
  ASSERT_TRUE(building.SetupModel(1, false));
  // The storey and the empty one made on top of it for its roofs.
  ASSERT_EQ(building.GetStoreys().Length(), 2);
  SEStorey& storey = building.GetStoreys()[0];
  ASSERT_GE(storey.GetWalls().Length(), 4);
  // All three columns stay in the storey's list. Joining a wall adds a reference in that wall's
  // middle-column list and does not take the column out of the storey.
  ASSERT_EQ(storey.GetColumns().Length(), 3);
  int listed = 0, southWalls = 0;
  for (int i = 0; i < storey.GetWalls().Length(); ++i) {
    SEWall& w = storey.GetWalls()[i];
    for (SEColumn* c : w.GetMidColumnLst()) {
      ++listed;
      EXPECT_TRUE(c->IsFortify());
    }
    // A wall counts as south when both its ends lie within 1 mm of y 1000. Testing one end would
    // also let in the side walls, which start or finish at that corner.
    const bool south = std::fabs(w.GetStartPoint().y - 1000.0) < 1.0 && std::fabs(w.GetEndPoint().y - 1000.0) < 1.0;
    if (south && w.GetMidColumnLst().size() == 1)
      ++southWalls;
  }
  // The two counts work together: one column listed over all walls, and one south wall listing
  // exactly one. That leaves no room for the inner column or the ordinary east one to be listed
  // anywhere.
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(southWalls, 1) << "the south wall lists the crossed column";
}
