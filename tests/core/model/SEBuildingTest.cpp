// SEBuildingTest.cpp - the building model's walk, ids, look-ups, copy and unit conversion.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/SEBaywinData.h"
#include "model/SEDoor.h"
#include "records/SEExtShading.h"
#include "model/SEGirderData.h"
#include "model/ModelModes.h"
#include "model/SEOpening.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A storey with one of every walked kind: a wall (window with shading, bay data with side panels
// and a lintel; a door; both columns; all four girder parts), a floor, a space, a dormer, a balcony
// and an obstacle; the building has an outline and a shade of the site.
struct Model {
  // The building holds the parts, and the pointers below only give tests quick access to them.
  // They dangle once the building is reset or destroyed.
  SEBuilding building;
  SEStorey* storey = nullptr;
  SEWall* wall = nullptr;
  SEWindow* window = nullptr;
  SEDoor* door = nullptr;
  SEFloor* floor = nullptr;
  SESpace* space = nullptr;

  // Links are set in both directions by hand: a part goes into a list of its owner and also gets a
  // pointer back. Another kind of walked part added here needs its callbacks in ExpectedWalk, and
  // new objects shift the ids that the tests expect.
  Model() {
    storey = NewStorey(&building);
    building.GetStoreys().Append(storey);
    wall = NewWall(&building);
    wall->SetStorey(storey);
    window = NewWindow(&building);
    window->SetHost(wall);
    window->SetShading(new SEExtShading(SEExtShading::kSlab));
    auto* bay = new SEBaywinData;
    // Only the left side gets a panel, so the bay contributes three structure parts to the walk:
    // top slab, bottom slab and this panel.
    bay->SetLeftCorn(SEBaywinData::kPanel);
    window->SetBaywin(bay);
    window->SetLintel(new SEGirderData("过梁"));
    wall->AddOpening(window);
    door = NewDoor(&building);
    door->SetHost(wall);
    wall->AddOpening(door);
    // The storey owns the columns; the wall refers to them.
    for (SEColumn* c : {new SEColumn, new SEColumn}) {
      c->SetStorey(storey);
      storey->AddColumn(c);
    }
    // The wall refers to the columns by their places in the storey's list, so they must have been
    // added there first.
    wall->SetStartColumn(&storey->GetColumns()[0]);
    wall->SetEndColumn(&storey->GetColumns()[1]);
    for (int p = 0; p < SEWall::kGirderParts; ++p)
      wall->GetGirder(SEWall::GirderPart(p))->SetKind(SEGirderData::kWallPart);
    // The wall joins the storey after its openings, columns and girders are in place.
    storey->AddWall(wall);
    floor = NewFloor(&building);
    floor->SetStorey(storey);
    storey->GetFloors().Append(floor);
    space = NewSpace(&building);
    space->SetStorey(storey);
    space->SetCode("101");
    // The space lists its bounding parts, and the wall and floor name the space in turn. The copy
    // test checks that both directions are re-pointed.
    space->GetWalls().Append(wall);
    space->GetFloors().Append(floor);
    storey->AddSpace(space);
    wall->SetLeftSpace(space);
    floor->SetUpSpace(space);
    auto* dormer = new SEDormer;
    dormer->SetStorey(storey);
    storey->GetDormersW().Append(dormer);
    auto* balcony = new SEBalcony;
    balcony->SetStorey(storey);
    storey->GetBalconys().Append(balcony);
    storey->GetShades().Append(new SEComplexObject3d);
    building.GetOtherBuildings().Append(new SEBuildingOutline);
    building.GetOtherShades().Append(new SEComplexObject3d);
  }
};

// Records every callback by name; answers `answer` for the n-th call of callback `stopAt`.
class CRecorder : public CBldgScanner {
public:
  std::vector<std::string> calls;
  // Empty by default, which matches no callback name, so an unconfigured recorder answers
  // kContinue throughout.
  std::string stopAt;
  R answer = CScanner::kContinue;

// Each use defines one override whose body passes its own name, as text, to Note. The object
// itself is ignored, so the parameter has no name.
#define REC(NAME, T)                                                                                                \
  R NAME(T&) override { return Note(#NAME); }
  REC(OnBuildingBegin, SEBuilding)
  REC(OnStoreyBegin, SEStorey)
  REC(OnMainEnclosureBegin, SEMainEnclosure)
  REC(OnOpeningBegin, SEOpening)
  REC(OnLintelBegin, SEGirderData)
  REC(OnLintelEnd, SEGirderData)
  REC(OnOpeningEnd, SEOpening)
  REC(OnMainEnclosureEnd, SEMainEnclosure)
  REC(OnStoreyEnd, SEStorey)
  REC(OnBuildingEnd, SEBuilding)
  REC(OnEnclosureBegin, SEEnclosure)
  REC(OnEnclosureEnd, SEEnclosure)
  REC(OnWallBegin, SEWall)
  REC(OnStartColumnBegin, SEColumn)
  REC(OnStartColumnEnd, SEColumn)
  REC(OnEndColumnBegin, SEColumn)
  REC(OnEndColumnEnd, SEColumn)
  REC(OnGirder1Begin, SEGirderData)
  REC(OnGirder1End, SEGirderData)
  REC(OnGirder2Begin, SEGirderData)
  REC(OnGirder2End, SEGirderData)
  REC(OnGirderBarBegin, SEGirderData)
  REC(OnGirderBarEnd, SEGirderData)
  REC(OnGirderWallBegin, SEGirderData)
  REC(OnGirderWallEnd, SEGirderData)
  REC(OnWallEnd, SEWall)
  REC(OnFloorBegin, SEFloor)
  REC(OnFloorEnd, SEFloor)
  REC(OnDoorBegin, SEDoor)
  REC(OnDoorEnd, SEDoor)
  REC(OnWindowBegin, SEWindow)
  REC(OnExtShadingBegin, SEExtShading)
  REC(OnExtShadingEnd, SEExtShading)
  REC(OnBaywinDataBegin, SEBaywinData)
  REC(OnBaywinDataEnd, SEBaywinData)
  REC(OnWindowEnd, SEWindow)
  REC(OnObjectBegin, SEObject)
  REC(OnObjectEnd, SEObject)
  REC(OnStructElementBegin, SEStructElement)
  REC(OnStructElementEnd, SEStructElement)
  REC(OnColumnBegin, SEColumn)
  REC(OnColumnEnd, SEColumn)
  REC(OnGirderDataBegin, SEGirderData)
  REC(OnGirderDataEnd, SEGirderData)
  REC(OnSpaceBegin, SESpace)
  REC(OnSpaceEnd, SESpace)
#undef REC

private:
  // The call is recorded before the answer is chosen, so the callback that aborts is still the
  // last entry. Every call with the chosen name gets the special answer, not just the first.
  R Note(const char* name) {
    calls.push_back(name);
    return stopAt == name ? answer : CScanner::kContinue;
  }
};

// The enclosure callbacks wrap the object pair and then the structure pair. Walls, openings and
// floors all contain this block.
std::vector<std::string> Enclosure() {
  return {"OnEnclosureBegin", "OnObjectBegin", "OnObjectEnd", "OnStructElementBegin", "OnStructElementEnd",
          "OnEnclosureEnd"};
}
std::vector<std::string> SEBuildingStruct() { return {"OnStructElementBegin", "OnStructElementEnd"}; }
std::vector<std::string> SEBuildingObject() { return {"OnObjectBegin", "OnObjectEnd"}; }
// Appends a block in place, so the expected walk can be put together in reading order.
void SEBuildingAdd(std::vector<std::string>& v, const std::vector<std::string>& more) { v.insert(v.end(), more.begin(), more.end()); }

// The walk order written out by hand, element by element.
std::vector<std::string> ExpectedWalk() {
  // The expectation does not look at the model, so it has to be kept in step with the Model
  // constructor by hand.
  std::vector<std::string> v = {"OnBuildingBegin", "OnStoreyBegin", "OnWallBegin", "OnMainEnclosureBegin"};
  SEBuildingAdd(v, Enclosure());
  // Window: opening walk with its lintel, shading, bay data (top, bottom, side panels).
  SEBuildingAdd(v, {"OnWindowBegin", "OnOpeningBegin"});
  SEBuildingAdd(v, Enclosure());
  // The lintel is walked inside the opening. Its own pair wraps the general girder pair, which in
  // turn wraps a structure pair but no object pair, so a lintel gets no id.
  SEBuildingAdd(v, {"OnLintelBegin", "OnGirderDataBegin"});
  SEBuildingAdd(v, SEBuildingStruct());
  // The opening ends before shading and bay data begin. These belong to the window only and still
  // lie inside the window pair.
  SEBuildingAdd(v, {"OnGirderDataEnd", "OnLintelEnd", "OnOpeningEnd", "OnExtShadingBegin", "OnExtShadingEnd",
          "OnBaywinDataBegin"});
  // Three structure pairs stand for the top slab, the bottom slab and the left panel.
  SEBuildingAdd(v, SEBuildingStruct());
  SEBuildingAdd(v, SEBuildingStruct());
  SEBuildingAdd(v, SEBuildingStruct());
  SEBuildingAdd(v, {"OnBaywinDataEnd", "OnWindowEnd"});
  // Door.
  SEBuildingAdd(v, {"OnDoorBegin", "OnOpeningBegin"});
  SEBuildingAdd(v, Enclosure());
  // The wall's enclosure part ends only after its last opening, so both openings lie inside it,
  // while columns and girders follow it.
  SEBuildingAdd(v, {"OnOpeningEnd", "OnDoorEnd", "OnMainEnclosureEnd"});
  // Columns and girders.
  for (const char* side : {"Start", "End"}) {
    v.push_back(std::string("On") + side + "ColumnBegin");
    v.push_back("OnColumnBegin");
    SEBuildingAdd(v, SEBuildingObject());
    SEBuildingAdd(v, SEBuildingStruct());
    v.push_back("OnColumnEnd");
    v.push_back(std::string("On") + side + "ColumnEnd");
  }
  // The order of the four girder parts is fixed, and each has a pair of its own around the general
  // girder pair.
  for (const char* g : {"Girder1", "Girder2", "GirderBar", "GirderWall"}) {
    v.push_back(std::string("On") + g + "Begin");
    v.push_back("OnGirderDataBegin");
    SEBuildingAdd(v, SEBuildingStruct());
    v.push_back("OnGirderDataEnd");
    v.push_back(std::string("On") + g + "End");
  }
  v.push_back("OnWallEnd");
  SEBuildingAdd(v, {"OnFloorBegin", "OnMainEnclosureBegin"});
  SEBuildingAdd(v, Enclosure());
  // The floor closes completely before the space begins. The space shows no callbacks for the wall
  // and floor it refers to, so these are walked once only.
  SEBuildingAdd(v, {"OnMainEnclosureEnd", "OnFloorEnd", "OnSpaceBegin"});
  SEBuildingAdd(v, SEBuildingObject());
  v.push_back("OnSpaceEnd");
  // Dormer, balcony and obstacle have no callbacks of their own and appear as bare object pairs.
  SEBuildingAdd(v, SEBuildingObject()); // dormer
  SEBuildingAdd(v, SEBuildingObject()); // balcony
  SEBuildingAdd(v, SEBuildingObject()); // storey obstacle
  v.push_back("OnStoreyEnd");
  // The surroundings come after the last storey has ended but before the building ends.
  SEBuildingAdd(v, SEBuildingObject()); // other building
  SEBuildingAdd(v, SEBuildingObject()); // other shade
  v.push_back("OnBuildingEnd");
  return v;
}

TEST(BuildingWalk, visits_every_part_in_the_fixed_nesting_order) {
  Model m;
  CRecorder rec;
  // A walk that runs to its end reports kContinue.
  EXPECT_EQ(m.building.Scan(rec), CScanner::kContinue);
  EXPECT_EQ(rec.calls, ExpectedWalk());
}

TEST(BuildingWalk, an_abort_from_any_callback_ends_the_walk_there_and_other_answers_skip_nothing) {
  // The full walk is the yardstick for both halves: an abort must give a prefix of it, and the
  // other answers the whole of it.
  const std::vector<std::string> full = ExpectedWalk();
  for (const char* stop : {"OnBuildingBegin", "OnWallBegin", "OnOpeningBegin", "OnLintelEnd", "OnExtShadingBegin",
                           "OnBaywinDataEnd", "OnDoorEnd", "OnGirderBarBegin", "OnFloorEnd", "OnSpaceBegin",
                           "OnObjectEnd", "OnStoreyEnd", "OnBuildingEnd"}) {
    Model m;
    CRecorder rec;
    rec.stopAt = stop;
    rec.answer = CScanner::kAbort;
    EXPECT_EQ(m.building.Scan(rec), CScanner::kAbort) << stop;
    ASSERT_FALSE(rec.calls.empty());
    EXPECT_EQ(rec.calls.back(), stop) << "the last call is the one that answered 3";
    // A name such as OnObjectEnd occurs many times, and the walk stops at the first one. The
    // expected calls are therefore everything up to and including the first occurrence.
    const auto first = std::find(full.begin(), full.end(), std::string(stop));
    EXPECT_EQ(std::vector<std::string>(full.begin(), first + 1), rec.calls) << stop;
  }
  // These two answers are accepted but change nothing: the call list stays complete and the result
  // is still kContinue.
  for (CScanner::TNextAction a : {CScanner::kGoOn, CScanner::kStopSiblings}) {
    for (const char* stop : {"OnWallBegin", "OnOpeningBegin", "OnWindowEnd", "OnObjectBegin"}) {
      Model m;
      CRecorder rec;
      rec.stopAt = stop;
      rec.answer = a;
      EXPECT_EQ(m.building.Scan(rec), CScanner::kContinue) << stop;
      EXPECT_EQ(rec.calls, full) << stop << " answering " << a << " must skip nothing";
    }
  }
}

TEST(BuildingWalk, ids_follow_the_walk_and_search_finds_them) {
  Model m;
  // Ids are handed out by this call, so it has to come before any search by id.
  m.building.ReCodeEObjectId();
  // SEBuildingObject parts in walk order: wall 1, window 2 (its lintel and bay slabs are structure parts
  // only), door 3, start column 4, end column 5, floor 6, space 7, dormer, balcony, obstacle,
  // outline, shade.
  EXPECT_EQ(m.wall->GetID(), 1);
  EXPECT_EQ(m.window->GetID(), 2);
  EXPECT_EQ(m.door->GetID(), 3);
  EXPECT_EQ(m.wall->GetStartColumn()->GetID(), 4);
  EXPECT_EQ(m.wall->GetEndColumn()->GetID(), 5);
  EXPECT_EQ(m.floor->GetID(), 6);
  EXPECT_EQ(m.space->GetID(), 7);
  EXPECT_EQ(m.building.SearchObject(6), static_cast<SEObject*>(m.floor));
  EXPECT_EQ(m.building.SearchObject(2), static_cast<SEObject*>(m.window));
  // An id that nobody holds gives null.
  EXPECT_EQ(m.building.SearchObject(99), nullptr);
}

TEST(BuildingWalk, a_construction_applied_only_by_a_bay_slab_counts_as_used) {
  Model m;
  // The id is set on the bottom slab of the bay alone. The slab is not an object with an id of its
  // own, so a search over objects only would miss it.
  m.window->GetBaywin()->GetBotSlab().SetStructureId(4711);
  m.wall->SetStructureId(12);
  EXPECT_TRUE(m.building.GetStructIdUsed(4711));
  EXPECT_TRUE(m.building.GetStructIdUsed(12));
  EXPECT_FALSE(m.building.GetStructIdUsed(13));
}

TEST(BuildingLookups, a_code_held_twice_finds_the_lower_storey_first) {
  // The model already has a space "101" on its first storey. The twin goes into a second one
  // appended after it, so the order of the storey list decides which is found.
  Model m;
  SEStorey* upper = NewStorey(&m.building);
  m.building.GetStoreys().Append(upper);
  SESpace* twin = NewSpace(&m.building);
  twin->SetCode("101");
  upper->AddSpace(twin);
  SESpace* other = NewSpace(&m.building);
  other->SetCode("102");
  upper->AddSpace(other);
  EXPECT_EQ(m.building.SearchSpace("101"), m.space);
  EXPECT_EQ(m.building.SearchSpace("102"), other);
  EXPECT_EQ(m.building.SearchSpace("10"), nullptr) << "exact text, no prefix";
}

TEST(BuildingFactories, a_null_building_gives_plain_objects_and_a_storey_without_owner) {
  // Nothing else holds these objects, so the test has to free them itself.
  std::unique_ptr<SEWall> w(NewWall(nullptr));
  ASSERT_NE(w, nullptr);
  std::unique_ptr<SEStorey> s(NewStorey(nullptr));
  EXPECT_EQ(s->GetBuilding(), nullptr);
  SEBuilding b;
  // The factory sets the building but does not add the storey to its list, so the storey must
  // still be freed here. Being declared after the building, it goes first.
  std::unique_ptr<SEStorey> owned(NewStorey(&b));
  EXPECT_EQ(owned->GetBuilding(), &b);
}

// True when `p` is one of the pointers the source model holds.
template <class T> bool InList(XList<T>& list, const T* p) { return list.FindIndex(p) >= 0; }

TEST(BuildingCopy, every_reference_of_the_copy_points_into_the_copy) {
  // The source lives on the heap so that it can be freed halfway through, while the copy is still
  // in use.
  auto src = std::make_unique<Model>();
  src->building.SetBotInsulate(1);
  SEWindow* louver = NewWindow(&src->building);
  // The louver is hosted by the floor but kept in the storey's own list, so the copy must
  // translate its host separately.
  louver->SetHost(src->floor);
  src->storey->AddLouver(louver);

  SEBuilding dst;
  src->building.CopyTo(dst);
  // The lists are checked with ASSERT because the next lines index into them.
  ASSERT_EQ(dst.GetStoreys().Length(), 1);
  SEStorey& s = dst.GetStoreys()[0];
  EXPECT_EQ(s.GetBuilding(), &dst);
  EXPECT_EQ(dst.IsBotInsulate(), 1);
  ASSERT_EQ(s.GetWalls().Length(), 1);
  ASSERT_EQ(s.GetFloors().Length(), 1);
  ASSERT_EQ(s.GetSpaces().Length(), 1);
  SEWall& w = s.GetWalls()[0];
  SEFloor& f = s.GetFloors()[0];
  SESpace& sp = s.GetSpaces()[0];
  // A different address shows that the wall was duplicated rather than shared with the source.
  EXPECT_NE(&w, src->wall);
  EXPECT_EQ(w.GetStorey(), &s);
  EXPECT_EQ(f.GetStorey(), &s);
  EXPECT_EQ(sp.GetStorey(), &s);
  EXPECT_EQ(w.GetLeftSpace(), &sp) << "side spaces re-pointed to the copied space";
  EXPECT_EQ(f.GetUpSpace(), &sp);
  ASSERT_EQ(w.GetOpenings().Length(), 2);
  // The openings keep their order, window first and then door, which the cast to a window further
  // down relies on.
  EXPECT_EQ(w.GetOpenings()[0].GetHost(), &w);
  EXPECT_NE(&w.GetOpenings()[0], src->window);
  ASSERT_EQ(sp.GetWalls().Length(), 1);
  EXPECT_EQ(sp.GetWalls()[0], &w) << "the space's wall list names the copy";
  EXPECT_EQ(sp.GetFloors()[0], &f);
  ASSERT_EQ(s.GetLouvers().Length(), 1);
  EXPECT_EQ(s.GetLouvers()[0].GetHost(), &f) << "a louver's owner is the copy's element";
  ASSERT_EQ(s.GetBalconys().Length(), 1) << "balconies are copied";
  EXPECT_EQ(s.GetBalconys()[0].GetStorey(), &s);
  EXPECT_EQ(s.GetDormers()[0].GetStorey(), &s);
  auto* bay = static_cast<SEWindow&>(w.GetOpenings()[0]).GetBaywin();
  ASSERT_NE(bay, nullptr);
  // The bay data points back to its window, and that link must be moved to the copied window as
  // well.
  EXPECT_EQ(bay->GetWindow(), &w.GetOpenings()[0]);

  // The copy stands alone: free the source, then walk the copy (the sanitizer build checks it).
  src.reset();
  // The copy also has a louver, yet the number of calls equals that of the plain model, so louvers
  // are not visited by the walk.
  CRecorder rec;
  EXPECT_EQ(dst.Scan(rec), CScanner::kContinue);
  EXPECT_EQ(rec.calls.size(), ExpectedWalk().size());
}

TEST(BuildingUnits, unit_mode_follows_the_factor_and_the_low_storey_limit_scales) {
  // The limit is a global that each conversion scales, so it has to be put back for the tests that
  // follow.
  ScopedValue limit(g_dLowStoreyMaxH);
  SEBuilding b;
  EXPECT_EQ(b.GetUnitMode(), SEBuilding::kUnitMM);
  // The steps run one after another on the same building, so the limit accumulates: 1000 × 0.001 =
  // 1, × 1000 = 1000, × 2 = 2000. The mode depends on the last factor alone.
  const struct { double f; SEBuilding::UnitConversion mode; double limit; } steps[] = {
      {0.001, SEBuilding::kUnitMeter, 1.0}, {1000.0, SEBuilding::kUnitMM, 1000.0}, {2.0, SEBuilding::kUnitScaled, 2000.0}};
  for (const auto& s : steps) {
    b.UnitConvert(s.f);
    EXPECT_EQ(b.GetUnitMode(), s.mode) << s.f;
    EXPECT_DOUBLE_EQ(g_dLowStoreyMaxH, s.limit) << s.f;
  }
}

TEST(Storey, up_storey_index_skips_zero) {
  // The next index is index plus count, but there is no storey 0: -1 + 1 lands on 0 and becomes 1,
  // while -2 + 1 = -1 stays below ground and 2 + 3 = 5 needs no correction.
  const struct { int index, count, up; } cases[] = {{-1, 1, 1}, {2, 3, 5}, {-2, 1, -1}, {1, 1, 2}};
  for (const auto& c : cases) {
    SEStorey s;
    s.SetStoreyIndex(c.index);
    s.SetStoreyCount(c.count);
    EXPECT_EQ(s.GetUpStoreyIndex(), c.up) << c.index << "+" << c.count;
  }
}

TEST(Storey, navigation_ends_with_null_and_lookups_ignore_case) {
  SEBuilding b;
  SEStorey* first = NewStorey(&b);
  SEStorey* second = NewStorey(&b);
  b.GetStoreys().Append(first);
  b.GetStoreys().Append(second);
  EXPECT_EQ(first->GetNextStorey(), second);
  EXPECT_EQ(second->GetNextStorey(), nullptr);
  EXPECT_EQ(first->GetPrevStorey(), nullptr);
  // A storey without a building has no list to look in and answers null as well.
  SEStorey lone;
  EXPECT_EQ(lone.GetNextStorey(), nullptr);
  auto* c = new SEColumn;
  c->SetHandle("1A2F");
  first->AddColumn(c);
  // Upper and lower case are the same for a column handle, but the whole text must match: "1A2"
  // does not find "1A2F".
  EXPECT_EQ(first->LookupColumn("1a2f"), c);
  EXPECT_EQ(first->LookupColumn("1A2"), nullptr);
}

TEST(BuildingReset, clears_the_lists_and_keeps_the_north) {
  Model m;
  // The angle is set away from zero so that a reset which cleared it would be noticed.
  m.building.SetNorthAngle(1.25);
  m.building.Reset();
  EXPECT_EQ(m.building.GetStoreys().Length(), 0);
  EXPECT_EQ(m.building.GetOtherBuildings().Length(), 0);
  EXPECT_DOUBLE_EQ(m.building.GetNorthAngle(), 1.25);
}

// Records the objects met by OnObjectBegin, in walk order.
class CObjectRecorder : public CBldgScanner {
public:
  std::vector<SEObject*> objects;
  R OnObjectBegin(SEObject& o) override {
    // Keeps the addresses only, so the list is valid as long as the walked model is.
    objects.push_back(&o);
    return CScanner::kContinue;
  }
};

TEST(BuildingWalk, ids_are_one_to_n_in_walk_order_and_search_finds_the_first_holder_of_an_id) {
  Model m;
  m.building.ReCodeEObjectId();
  CObjectRecorder rec;
  m.building.Scan(rec);
  // An ASSERT, because the entry at index 2 is used below without a further check.
  ASSERT_EQ(rec.objects.size(), 12u) << "wall, window, door, two columns, floor, space, dormer, balcony, "
                                        "obstacle, outline, shade";
  // Position i in the walk must carry id i + 1, and searching for that id must lead back to the
  // same object.
  for (std::size_t i = 0; i < rec.objects.size(); ++i) {
    EXPECT_EQ(rec.objects[i]->GetID(), static_cast<int>(i + 1)) << i;
    EXPECT_EQ(m.building.SearchObject(static_cast<long>(i + 1)), rec.objects[i]) << i;
  }
  // Two objects holding one id: the earlier in walk order is found.
  m.space->SetID(3);
  // The door at index 2 already has id 3, and the space has just been given the same. The door
  // comes first in the walk and is found.
  EXPECT_EQ(m.building.SearchObject(3), rec.objects[2]);
  // Once the door has another id, the same search reaches the space. The search therefore reads
  // the current ids and does not use a table made during numbering.
  rec.objects[2]->SetID(99);
  EXPECT_EQ(m.building.SearchObject(3), static_cast<SEObject*>(m.space));
  SEBuilding empty;
  EXPECT_EQ(empty.SearchObject(1), nullptr);
}

TEST(BuildingWalk, an_answer_of_2_from_a_wall_leaves_the_next_wall_and_storey_walked) {
  // Two storeys of two walls each: the reference walk answers 0 everywhere.
  auto build = [](Model& m) {
    // Gives the model a second wall and a second storey, so there is something left to skip after
    // the first wall or storey.
    SEWall* second = NewWall(&m.building);
    second->SetStorey(m.storey);
    m.storey->AddWall(second);
    SEStorey* upper = NewStorey(&m.building);
    m.building.GetStoreys().Append(upper);
    for (int i = 0; i < 2; ++i)
      upper->AddWall(NewWall(&m.building));
  };
  // The unanswered walk of an identical model serves as the expectation, so the longer list need
  // not be written out.
  Model ref;
  build(ref);
  CRecorder all;
  ref.building.Scan(all);
  // The names cover the begin and end of both wall and storey, and the end of the enclosure part
  // inside the wall.
  for (const char* stop : {"OnWallBegin", "OnWallEnd", "OnMainEnclosureEnd", "OnStoreyBegin", "OnStoreyEnd"}) {
    Model m;
    build(m);
    CRecorder rec;
    rec.stopAt = stop;
    rec.answer = CScanner::kStopSiblings;
    EXPECT_EQ(m.building.Scan(rec), CScanner::kContinue) << stop;
    EXPECT_EQ(rec.calls, all.calls) << stop;
  }
}

TEST(BuildingLookups, a_space_is_found_by_its_handle_and_codes_compare_byte_for_byte) {
  Model m;
  m.space->SetHandle("2A0");
  SESpace* twin = NewSpace(&m.building);
  // Both spaces carry the same handle. The one added to the storey first must win.
  twin->SetHandle("2A0");
  twin->SetCode("卧室101");
  m.storey->AddSpace(twin);
  EXPECT_EQ(m.building.SearchSpaceByHandle("2A0"), m.space);
  // Unlike the column look-up of a storey, this comparison is case sensitive.
  EXPECT_EQ(m.building.SearchSpaceByHandle("2a0"), nullptr);
  EXPECT_EQ(m.building.SearchSpace("卧室101"), twin);
  EXPECT_EQ(SEBuilding().SearchSpace("101"), nullptr);
}

TEST(BuildingCopy, roof_records_keep_their_own_class_and_the_floor_table_goes_with_the_copy) {
  auto src = std::make_unique<Model>();
  auto* geom = new SRoofGeom;
  geom->m_outline = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}};
  geom->m_nBordType = 3;
  src->storey->GetRoofGeoms().Append(geom);
  // A plain plane and one with wall data go into the same list, so the copy has to find out the
  // class of each element by itself.
  auto* plain = new SRoofPlane;
  plain->m_sSpaceCode = "201";
  src->storey->GetRoofPlanes().Append(plain);
  auto* wallPlane = new SWallRoofPlane;
  wallPlane->m_nBordType = 203;
  wallPlane->m_fGirderHeight1 = 600.0f;
  wallPlane->m_nGirderId2 = 17;
  src->storey->GetRoofPlanes().Append(wallPlane);
  auto* slab = new AcDbPolyline;
  // Each vertex is added at the current count, that is, at the end.
  for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)})
    slab->addVertexAt(slab->numVerts(), p);
  slab->setClosed(true);
  src->storey->GetRoofSlabs().Append(slab);
  auto* unit = NewApartment(&src->building);
  unit->SetStorey(src->storey);
  src->storey->AddApartment(unit);
  // The same floor is also entered as a ceiling. The copy must translate this list too, and to the
  // one copied floor.
  src->space->GetCeilings().Append(src->floor);
  auto* row = new SFloorData3;
  row->m_sFloors = "1~3";
  row->m_ptBase = XPoint(7, 8, 0);
  src->building.GetLstNatureFloor2().Append(row);

  SEBuilding dst;
  // The target starts with a cached value of its own. Kept after the copy, it would describe a
  // model that is no longer there.
  dst.Add2CachedList("建筑面积", 123.0, false);
  src->building.CopyTo(dst);
  double v = 0.0;
  EXPECT_EQ(dst.CachedListFind("建筑面积", v), -1) << "values cached for the target's former model are dropped";

  SEStorey& s = dst.GetStoreys()[0];
  ASSERT_EQ(s.GetRoofGeoms().Length(), 1);
  ASSERT_EQ(s.GetRoofPlanes().Length(), 2);
  ASSERT_EQ(s.GetRoofSlabs().Length(), 1);
  const SRoofGeom* g = &s.GetRoofGeoms()[0];
  SRoofPlane* p0 = &s.GetRoofPlanes()[0];
  SRoofPlane* p1 = &s.GetRoofPlanes()[1];
  EXPECT_NE(g, geom);
  EXPECT_NE(p1, wallPlane);
  EXPECT_EQ(g->m_nBordType, 3);
  EXPECT_EQ(g->m_outline.GetCount(), 3u);
  EXPECT_FALSE(p0->HasWallData());
  EXPECT_EQ(p0->m_sSpaceCode, "201");
  ASSERT_TRUE(p1->HasWallData()) << "a plane with wall data must not be sliced to a plain plane";
  // The cast succeeds only if the copy really is of the derived class; its three fields are then
  // compared with the values set above.
  auto* w = dynamic_cast<SWallRoofPlane*>(p1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_nBordType, 203);
  EXPECT_FLOAT_EQ(w->m_fGirderHeight1, 600.0f);
  EXPECT_EQ(w->m_nGirderId2, 17);
  // A roof slab has no link that could give it away, so only its address shows that it was
  // duplicated.
  EXPECT_NE(&s.GetRoofSlabs()[0], slab);
  EXPECT_EQ(s.GetRoofSlabs()[0].numVerts(), 3u);
  ASSERT_EQ(dst.GetLstNatureFloor2().Length(), 1);
  EXPECT_NE(&dst.GetLstNatureFloor2()[0], row);
  ASSERT_EQ(s.GetApartments().Length(), 1);
  EXPECT_EQ(s.GetApartments()[0].GetStorey(), &s) << "a dwelling unit names the copied storey";
  ASSERT_EQ(s.GetSpaces()[0].GetCeilings().Length(), 1);
  EXPECT_EQ(s.GetSpaces()[0].GetCeilings()[0], &s.GetFloors()[0]) << "ceilings are re-pointed like floors";

  // The copy stands alone once the source is gone.
  src.reset();
  // These reads go through pointers into the copy after the source has been freed, so data still
  // shared with the source would show up here.
  EXPECT_EQ(w->m_nGirderId2, 17);
  EXPECT_EQ(dst.GetLstNatureFloor2()[0].m_sFloors, "1~3");
  EXPECT_DOUBLE_EQ(s.GetRoofGeoms()[0].m_outline[2].z, 1.0);
}

// Gives the enclosure a horizontal rectangular face of w x d (model units squared).
void SEBuildingSetFace(SEEnclosure& e, double w, double d) {
  AcDbPolyline pl;
  for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(w, 0), AcGePoint2d(w, d), AcGePoint2d(0, d)})
    pl.addVertexAt(pl.numVerts(), p);
  pl.setClosed(true);
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
  // calling constructor goes on.
  ASSERT_TRUE(e.SetPolygon(pl));
}

// A block of three identical storeys: an exterior wall of 10 m2, an interior wall of 4 m2, an
// adiabatic exterior wall of 100 m2, a bay-window side wall of 2 m2 standing 0.6 m out, and a
// roof of 20 m2, every one built with construction 5; the exterior walls face south.
struct AreaModel {
  SEBuilding building;
  // The initialiser uses the address of the building, which must therefore be declared above it.
  SEStorey* storey = NewStorey(&building);

  // The face is area × 1, so the first number is directly the wall area. The last argument is the
  // wall's thickness, which for a bay side wall is how far it stands out. The wall is returned so
  // that the caller can set further flags.
  SEWall* AddWall(SEEnclosure::EnclosureType kind, double area, double width = 0.2) {
    SEWall* w = NewWall(&building);
    w->SetEnclosureType(kind);
    SEBuildingSetFace(*w, area, 1.0);
    w->SetWidth(width);
    w->SetStructureId(5);
    w->SetOrientType(Vesk::kSouth);
    w->SetStorey(storey);
    storey->AddWall(w);
    return w;
  }
  AreaModel() {
    // One storey object stands for three, which is where the factor 3 in the expected wall areas
    // comes from.
    storey->SetStoreyCount(3);
    building.GetStoreys().Append(storey);
    AddWall(SEEnclosure::kExtWall, 10.0);
    AddWall(SEEnclosure::kInnerWall, 4.0);
    // The area of 100 is far larger than the others, so if this wall were counted by mistake the
    // totals would be plainly wrong.
    AddWall(SEEnclosure::kExtWall, 100.0)->SetInsulate(true);
    AddWall(SEEnclosure::kExtWall, 2.0, 0.6)->SetFeature(SEEnclosure::kBayWindowPart, true);
    SESpace* below = NewSpace(&building);
    storey->AddSpace(below);
    SEFloor* roof = NewFloor(&building);
    SEBuildingSetFace(*roof, 4.0, 5.0);
    // The roof has a space below and none above. No type is set on it directly; the test checks
    // that it counts as a roof.
    roof->SetDownSpace(below);
    roof->SetStructureId(5);
    roof->SetStorey(storey);
    storey->GetFloors().Append(roof);
  }
};

TEST(BuildingStructArea, filters_pick_the_parts_and_roofs_count_once) {
  AreaModel m;
  // Several expected areas depend on the floor being a roof, so this is settled before any area is
  // compared.
  ASSERT_EQ(m.storey->GetFloors()[0].GetEnclosureType(), SEEnclosure::kRoof);
  // A value of -1 switches off the id, orientation and exterior filters; for the last of these 0
  // means interior and 1 exterior. All parts together give 3 × 16 + 20 = 68. The protrusion must
  // exceed the measure, so the wall at 0.6 passes 0.5 but not 0.6.
  const struct {
    const char* what;
    int id, orient;
    const char* key;
    double measure;
    int ext;
    double area;
  } cases[] = {
      {"every part", -1, -1, "", -1.0, -1, 3 * (10 + 4 + 2) + 20},
      {"construction 5", 5, -1, "", -1.0, -1, 3 * (10 + 4 + 2) + 20},
      {"another construction", 6, -1, "", -1.0, -1, 0},
      {"exterior walls by key", -1, -1, "外墙", -1.0, -1, 3 * (10 + 2)},
      {"roof by key, once", -1, -1, "屋顶", -1.0, -1, 20},
      {"interior only", -1, -1, "", -1.0, 0, 3 * 4},
      {"exterior only", -1, -1, "", -1.0, 1, 3 * (10 + 2) + 20},
      // The interior wall faces south too, but an orientation admits exterior parts only.
      {"south", -1, Vesk::kSouth, "", -1.0, -1, 3 * (10 + 2)},
      {"north", -1, Vesk::kNorth, "", -1.0, -1, 0},
      {"protruding more than 0.5", -1, -1, "", 0.5, -1, 3 * 2},
      {"protruding more than 0.6", -1, -1, "", 0.6, -1, 0},
      {"measure just below -0.5 filters nothing", -1, -1, "", -0.51, -1, 3 * (10 + 4 + 2) + 20},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(m.building.CalStructArea(c.id, c.orient, c.key, c.measure, c.ext), c.area, 1e-9) << c.what;
}

TEST(BuildingStructArea, the_balcony_wall_switch_leaves_those_walls_out) {
  AreaModel m;
  // Index 1 is the interior wall of 4 m2. Its kind is changed so that the switch applies to it.
  m.storey->GetWalls()[1].SetEnclosureType(SEEnclosure::kBalconyAdjWall);
  // Measured before the guard is set, because the switch stays on until the end of the test.
  const double with = m.building.CalStructArea(-1, -1, "", -1.0, -1);
  CModelModeGuard skip(g_iSkipBalcWallArea, 1);
  // The difference is the one wall of 4 m2 on three storeys, 12 in all.
  EXPECT_NEAR(with - m.building.CalStructArea(-1, -1, "", -1.0, -1), 3 * 4.0, 1e-9);
}

TEST(BuildingCache, readers_and_writers_follow_the_first_entry_of_a_name) {
  SEBuilding b;
  double v = 7.0;
  EXPECT_EQ(b.CachedListFind("A", v), -1);
  EXPECT_EQ(v, 0.0) << "the value is cleared even when nothing is cached";
  // The list does not exist until something is written, so callers must expect null here.
  EXPECT_EQ(b.GetCachedList(), nullptr);
  // The steps build on each other in one building. The result is 1 for an entry with a value, 0
  // for an entry without one and -1 if there is no entry. Adding "A" twice leaves 1.5 visible, and
  // replacing then changes that first entry to 3.5.
  const struct {
    const char* step;
    std::function<void(SEBuilding&)> write;
    const char* name;
    int result;
    double value;
  } steps[] = {
      {"first entry", [](SEBuilding& x) { x.Add2CachedList("A", 1.5, false); }, "A", 1, 1.5},
      {"second of the name appended", [](SEBuilding& x) { x.Add2CachedList("A", 2.5, false); }, "A", 1, 1.5},
      {"replace takes the first", [](SEBuilding& x) { x.Add2CachedList("A", 3.5, true); }, "A", 1, 3.5},
      {"replace without entry appends", [](SEBuilding& x) { x.Add2CachedList("B", 4.0, true); }, "B", 1, 4.0},
      {"names compare exactly", [](SEBuilding&) {}, "a", -1, 0.0},
      {"integer entry", [](SEBuilding& x) { x.GetCachedList()->AppendInt("I", 7); }, "I", 1, 7.0},
      {"entry without value", [](SEBuilding& x) { x.GetCachedList()->AppendNone("N"); }, "N", 0, 0.0},
      {"replace makes an integer real", [](SEBuilding& x) { x.Add2CachedList("I", 0.25, true); }, "I", 1, 0.25},
      {"replace gives a valueless entry its value", [](SEBuilding& x) { x.Add2CachedList("N", -2.0, true); }, "N", 1, -2.0},
  };
  for (const auto& st : steps) {
    st.write(b);
    // A value of 99 before each look-up shows that the result, including a zero, was written by
    // the call.
    v = 99.0;
    EXPECT_EQ(b.CachedListFind(st.name, v), st.result) << st.step;
    EXPECT_DOUBLE_EQ(v, st.value) << st.step;
  }
  EXPECT_EQ(b.GetCachedList()->Length(), 5) << "A twice, B, I, N";
}

TEST(BuildingCache, every_model_edit_drops_the_cache_and_reading_or_walking_keeps_it) {
  // UnitConvert below scales this global along with the model, so it is restored at the end.
  ScopedValue limit(g_dLowStoreyMaxH);
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.5, AcGeVector3d(0, 0, 1));
  // Edits that change geometry or contents must drop the cache, because the cached values were
  // computed from the old model. Walking, numbering and being the source of a copy must keep it.
  const struct {
    const char* edit;
    std::function<void(Model&)> run;
    bool drops;
  } edits[] = {
      {"Reset", [](Model& m) { m.building.Reset(); }, true},
      {"UnitConvert", [](Model& m) { m.building.UnitConvert(0.001); }, true},
      {"TransformBy", [&turn](Model& m) { m.building.TransformBy(turn); }, true},
      {"TransformByNo0Storey", [&turn](Model& m) { m.building.TransformByNo0Storey(turn); }, true},
      {"ScaleExtEnclosure", [](Model& m) { m.building.ScaleExtEnclosure(1.1); }, true},
      {"Scan", [](Model& m) { CBldgScanner s; m.building.Scan(s); }, false},
      {"ReCodeEObjectId", [](Model& m) { m.building.ReCodeEObjectId(); }, false},
      {"CopyTo from it", [](Model& m) { SEBuilding other; m.building.CopyTo(other); }, false},
  };
  for (const auto& e : edits) {
    // Each entry gets a fresh model with one cached value, so a cache dropped by one edit cannot
    // affect the next.
    Model m;
    m.building.Add2CachedList("体形系数", 0.3, false);
    e.run(m);
    double v = 0.0;
    EXPECT_EQ(m.building.CachedListFind("体形系数", v), e.drops ? -1 : 1) << e.edit;
  }
}

} // namespace

namespace {

TEST(ModelModes, a_guard_restores_its_switch_on_every_way_out) {
  // Two ways out of the same scope: the early one holds one guard, the late one two.
  auto leaveEarly = [](bool early) {
    CModelModeGuard g(g_nClosedBalcMode, 1);
    if (early)
      return g_nClosedBalcMode;
    CModelModeGuard inner(g_iBayWinAreaMode, 3);
    // The sum 1 + 3 = 4 is formed before the guards are destroyed, so the caller sees the switched
    // values although both are restored on return.
    return g_nClosedBalcMode + g_iBayWinAreaMode;
  };
  EXPECT_EQ(leaveEarly(true), 1);
  EXPECT_EQ(leaveEarly(false), 4);
  EXPECT_TRUE(ModelModesAtRest());
  // Leaving by an exception must also run the guard's destructor while the stack unwinds, before
  // the handler is entered.
  try {
    CModelModeGuard g(g_nCalWinMode, 1);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(g_nCalWinMode, 0);
}

} // namespace
