// OpeningTest.cpp - openings, windows and doors: kinds, areas, the opening-type label and values,
// the shading-coefficient 1.0 rule, the window's shading device and environment coefficient, copies,
// and the window and door sums of main enclosures over the counting switches.
#include "model/SEOpening.h"

#include "ElementTestUtil.h"
#include "model/CPtrMap.h"
#include "model/ModelModes.h"
#include "model/SEBaywinData.h"
#include "model/SEDoor.h"
#include "model/SEGirderData.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "library/TMatStruct.h"
#include "records/CPrBayWindow.h"
#include "records/CPrDoor.h"
#include "records/CPrWindow.h"
#include "records/SEExtShading.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "cad/AcDbHandle.h"
#include "base/AdsOut.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using OpeningE = SEEnclosure;

// The space is returned by value, so a test must keep it in a named local before passing its
// address on: walls and case tables hold raw pointers to it and would dangle on a temporary.
SESpace OpeningMakeSpace(const char* usage, int features = 0) {
  SESpace s;
  s.SetUsage(usage);
  s.SetFeature(features, true);
  return s;
}

// An upright opening of w x h at (x, y) of the wall's plan rectangle, facing o.
template <class T> T* OpeningMakeOpening(const char* handle, double x, double y, double w, double h, Vesk::OrientType o) {
  // The new element belongs to the caller. The tests set its kind and then hand it to a
  // unique_ptr, so no failing check may return between the two steps or the element leaks.
  auto* op = new T;
  op->SetHandle(handle);
  SetFace(*op, Upright(PlanRect(x, y, w, h)));
  op->SetWidth(w);
  op->SetOrientType(o);
  // Upright turns the plan rectangle's y into height, so the location is the middle of the
  // standing face with y = 0. For x 2, y 1, w 2, h 1 it is (3, 0, 1.5), the point OpeningScale
  // expects to stay in place.
  op->SetLocation(XPoint(x + w / 2, 0, y + h / 2));
  return op;
}

// Reads standard keys from a file in the standard's own format (the way a standard is applied).
void OpeningLoadStdText(const std::string& text) {
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's file.
  const std::string path = StrFormat("%sopening-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  // The text is written in UTF-8 in this source, but the standard's file is CP936, so it must be
  // converted before writing. A failing ASSERT here leaves only this helper; the calling test goes
  // on with the standard as it was.
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  // This writes into the global standard, so the caller must already hold a ScopedValue on
  // g_stdSet; otherwise the keys would leak into later tests.
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  // The file is deleted before the result is asserted, so a failed read leaves nothing behind in
  // the temporary folder.
  std::remove(path.c_str());
  ASSERT_TRUE(read);
}

// A wall whose refined kind is given (a balcony partition or exterior wall as the storey made it).
class RefinedWall : public SEWall {
public:
  // Only the refined kind is fixed here. GetEnclosureType still answers what SetEnclosureType
  // stored, so a test can set the two kinds apart, as for an exterior wall whose refined kind is
  // balcony exterior wall.
  explicit RefinedWall(EnclosureType k2) : m_k2(k2) {}
  EnclosureType GetEnclosureType2() override { return m_k2; }

private:
  EnclosureType m_k2;
};

// ---- kinds ----

TEST(WindowKind, follows_the_host_wall) {
  struct Case {
    const char* what;
    bool hosted;
    OpeningE::EnclosureType wall, wall2;
    OpeningE::EnclosureType kind, kind2;
  };
  // The plain kind of the window follows the wall's plain kind, and the refined kind follows the
  // wall's refined one. The balcony exterior wall row shows the difference: wall kinds kExtWall
  // and kBalconyExtWall give kExtWindow and kBalconyExtWindow. Roofs and overhang floors count as
  // exterior hosts, and a window without a host is an inner window.
  const Case cases[] = {
      {"exterior wall", true, OpeningE::kExtWall, OpeningE::kExtWall, OpeningE::kExtWindow, OpeningE::kExtWindow},
      {"gable wall", true, OpeningE::kGableWall, OpeningE::kGableWall, OpeningE::kExtWindow, OpeningE::kExtWindow},
      {"roof", true, OpeningE::kRoof, OpeningE::kRoof, OpeningE::kExtWindow, OpeningE::kExtWindow},
      {"overhang floor", true, OpeningE::kOverhangFloor, OpeningE::kOverhangFloor, OpeningE::kExtWindow, OpeningE::kExtWindow},
      {"balcony partition", true, OpeningE::kBalconyAdjWall, OpeningE::kBalconyAdjWall, OpeningE::kClosedBalconyWindow, OpeningE::kClosedBalconyWindow},
      {"balcony exterior wall", true, OpeningE::kExtWall, OpeningE::kBalconyExtWall, OpeningE::kExtWindow, OpeningE::kBalconyExtWindow},
      {"inner wall", true, OpeningE::kInnerWall, OpeningE::kInnerWall, OpeningE::kInnerWindow, OpeningE::kInnerWindow},
      {"party wall", true, OpeningE::kPartyWall, OpeningE::kPartyWall, OpeningE::kInnerWindow, OpeningE::kInnerWindow},
      {"no host", false, OpeningE::kExtWall, OpeningE::kExtWall, OpeningE::kInnerWindow, OpeningE::kInnerWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefinedWall wall(c.wall2);
    wall.SetEnclosureType(c.wall);
    SEWindow w;
    // Without this call the window has no wall to ask and must fall back to kInnerWindow; the wall
    // kinds in that row are then without effect.
    if (c.hosted)
      w.SetHost(&wall);
    EXPECT_EQ(w.GetEnclosureType(), c.kind);
    EXPECT_EQ(w.GetEnclosureType2(), c.kind2);
    EXPECT_EQ(w.IsWindow(), c.kind != OpeningE::kBalconyExtWindow);
  }
  // A fixed kind wins over the host.
  SEWall wall;
  wall.SetEnclosureType(OpeningE::kInnerWall);
  SEWindow w;
  w.SetHost(&wall);
  w.SetEnclosureType(OpeningE::kExtWindow);
  EXPECT_EQ(w.GetEnclosureType(), OpeningE::kExtWindow);
}

TEST(DoorKind, by_door_type_wall_room_and_project) {
  SESpace room = OpeningMakeSpace("卧室");
  SESpace stair = OpeningMakeSpace("楼梯间");
  struct Case {
    const char* what;
    int doorType;
    OpeningE::EnclosureType wall;
    SESpace* left;
    SESpace* right;
    int project; // 0: no project settings
    OpeningE::EnclosureType kind;
  };
  // Door type 0 takes the kind from the wall. On an exterior or gable wall it becomes a balcony
  // door only in a residential project with a room that is not a staircase, and the left space is
  // asked before the right: staircase left and bedroom right give kExtDoor. Types 1 to 4 override
  // the wall, except that type 2 on a balcony partition becomes the closed-balcony door. An
  // unknown type such as 9 is an inner door.
  const Case cases[] = {
      {"by wall: exterior, residential room", 0, OpeningE::kExtWall, &room, nullptr, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kBalconyExtDoor},
      {"by wall: gable, residential room on the right", 0, OpeningE::kGableWall, nullptr, &room, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kBalconyExtDoor},
      {"by wall: exterior, public room", 0, OpeningE::kExtWall, &room, nullptr, CCurEnvSetting::PT_PUBLIC, OpeningE::kExtDoor},
      {"by wall: exterior, no project settings", 0, OpeningE::kExtWall, &room, nullptr, 0, OpeningE::kExtDoor},
      {"by wall: exterior, staircase", 0, OpeningE::kExtWall, &stair, nullptr, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kExtDoor},
      {"by wall: exterior, left staircase before right room", 0, OpeningE::kExtWall, &stair, &room, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kExtDoor},
      {"by wall: exterior, no space", 0, OpeningE::kExtWall, nullptr, nullptr, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kExtDoor},
      {"by wall: party wall", 0, OpeningE::kPartyWall, &room, &room, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kEntranceDoor},
      {"by wall: balcony partition", 0, OpeningE::kBalconyAdjWall, &room, nullptr, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kClosedBalconyDoor},
      {"by wall: inner wall", 0, OpeningE::kInnerWall, &room, &room, CCurEnvSetting::PT_RESIDENTIAL, OpeningE::kInnerDoor},
      {"exterior on an inner wall", 1, OpeningE::kInnerWall, &room, &room, 0, OpeningE::kExtDoor},
      {"balcony door", 2, OpeningE::kExtWall, &room, nullptr, 0, OpeningE::kBalconyExtDoor},
      {"balcony door on a balcony partition", 2, OpeningE::kBalconyAdjWall, &room, nullptr, 0, OpeningE::kClosedBalconyDoor},
      {"entrance", 3, OpeningE::kExtWall, &room, nullptr, 0, OpeningE::kEntranceDoor},
      {"interior on an exterior wall", 4, OpeningE::kExtWall, &room, nullptr, 0, OpeningE::kInnerDoor},
      {"unknown type", 9, OpeningE::kExtWall, &room, nullptr, 0, OpeningE::kInnerDoor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCurEnvSetting env;
    env.SetProjectType(c.project);
    // The context keeps a raw pointer to this loop's local settings. Null stands for a drawing
    // without project settings, which must not be read as residential.
    TestSettings().env = c.project ? &env : nullptr;
    SEWall wall;
    wall.SetEnclosureType(c.wall);
    wall.SetLeftSpace(c.left);
    wall.SetRightSpace(c.right);
    SEDoor d;
    d.SetHost(&wall);
    d.SetDoorType(c.doorType);
    EXPECT_EQ(d.GetEnclosureType(), c.kind);
    // The pointer is cleared in every round because env dies at the end of the loop body. The
    // check above is an EXPECT, which does not return, so this line is still reached after a
    // failure.
    TestSettings().env = nullptr;
  }
}

TEST(DoorCopy, a_typed_door_keeps_its_kind_in_every_copy) {
  SEWall wall;
  wall.SetEnclosureType(OpeningE::kExtWall);
  SEDoor d;
  d.SetHost(&wall);
  // The wall is exterior on purpose. A copy that fell back to type 0 would be judged by the wall
  // and come out as kExtDoor, so the kind check below notices a lost door type as well as the
  // direct comparison does.
  d.SetDoorType(SEDoor::kEntrance);
  ASSERT_EQ(d.GetEnclosureType(), OpeningE::kEntranceDoor);

  SEDoor assigned;
  assigned = d;
  std::unique_ptr<SEObject> clone(d.Clone());
  SEDoor copied;
  CPtrMap map;
  d.CopyTo(copied, map);
  // The host is set by hand after CopyTo, so all that is asked of CopyTo here is the door type.
  copied.SetHost(&wall);
  for (SEDoor* c : {&assigned, static_cast<SEDoor*>(clone.get()), &copied}) {
    EXPECT_EQ(c->GetDoorType(), SEDoor::kEntrance);
    EXPECT_EQ(c->GetEnclosureType(), OpeningE::kEntranceDoor);
  }
}

TEST(DoorConstruction, an_id_outside_the_door_group_becomes_the_default) {
  TWorkSet ws;
  ws.UpdWorkset(); // the door group "外门"
  TestSettings().workSet = &ws;
  SEBuilding b;
  b.SetWorkSet(&ws);
  SEStorey* storey = AddStorey(b, 1);
  // The construction at index 0 of the door group is the expected replacement for any id that does
  // not belong to that group.
  TMatStruct* door = ws.m_structLib.IndexStruct(0, "外门");
  TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(window, nullptr);
  const int doorId = std::stoi(door->GetIdText());
  const int windowId = std::stoi(window->GetIdText());
  // Were the two ids equal, the window row would pass without any replacement taking place.
  ASSERT_NE(doorId, windowId);
  struct Case {
    const char* what;
    int id;
    bool withWorkSet;
    int after;
  };
  // An id from another group or an unknown one is replaced by the door group's first construction.
  // The value -1 means none chosen and must stay, and without a working set there is nothing to
  // check against, so even the window's id stays.
  const Case cases[] = {
      {"a door construction", doorId, true, doorId},
      {"a window construction", windowId, true, doorId},
      {"an unknown id", 9999, true, doorId},
      {"none chosen", -1, true, -1},
      {"no working set", windowId, false, windowId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEDoor d;
    d.SetEnclosureType(OpeningE::kExtDoor);
    // The door reaches the working set through its storey and building. In the last row the storey
    // is null while the context still points at the set, and the id is left alone, so the context
    // is no substitute for the storey.
    d.SetStorey(c.withWorkSet ? storey : nullptr);
    d.SetStructId(c.id);
    d.TreatWithDoorLnkWin();
    EXPECT_EQ(d.GetStructureId(), c.after);
  }
  // The working set is a local of the test, not the building's property, so the link is cut before
  // both locals are destroyed.
  b.SetWorkSet(nullptr);
}

// ---- areas per orientation ----

TEST(OpeningArea, windows_and_doors_by_kind_orientation_and_flag_8) {
  // The guard starts the test from a default standard and puts the former one back at the end,
  // whichever flags the rows set.
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  // Asking for -1 adds up the side facades but leaves out openings that face up or down; a
  // skylight counts only when asked for as kUp. Flag 8 makes exterior, balcony and closed-balcony
  // doors count as window area too, while they keep their door area: such a door gives 3.0 in both
  // columns. Entrance and inner doors count in neither.
  struct Case {
    const char* what;
    bool door;
    OpeningE::EnclosureType kind;
    Vesk::OrientType facing;
    int asked;
    bool flag8;
    double winArea, doorArea;
  };
  // A 1.5 m x 2 m opening: 3 m².
  const Case cases[] = {
      {"exterior window, same facade", false, OpeningE::kExtWindow, Vesk::kSouth, Vesk::kSouth, false, 3.0, 0.0},
      {"exterior window, other facade", false, OpeningE::kExtWindow, Vesk::kSouth, Vesk::kNorth, false, 0.0, 0.0},
      {"exterior window, all facades", false, OpeningE::kExtWindow, Vesk::kWest, -1, false, 3.0, 0.0},
      {"skylight not counted under -1", false, OpeningE::kExtWindow, Vesk::kUp, -1, false, 0.0, 0.0},
      {"skylight asked as up", false, OpeningE::kExtWindow, Vesk::kUp, Vesk::kUp, false, 3.0, 0.0},
      {"floor window not counted under -1", false, OpeningE::kExtWindow, Vesk::kDown, -1, false, 0.0, 0.0},
      {"closed-balcony window", false, OpeningE::kClosedBalconyWindow, Vesk::kEast, Vesk::kEast, false, 3.0, 0.0},
      {"inner window", false, OpeningE::kInnerWindow, Vesk::kEast, Vesk::kEast, false, 0.0, 0.0},
      {"balcony exterior window", false, OpeningE::kBalconyExtWindow, Vesk::kEast, Vesk::kEast, false, 0.0, 0.0},
      {"exterior door", true, OpeningE::kExtDoor, Vesk::kSouth, Vesk::kSouth, false, 0.0, 3.0},
      {"exterior door, flag 8", true, OpeningE::kExtDoor, Vesk::kSouth, Vesk::kSouth, true, 3.0, 3.0},
      {"balcony door, flag 8, all facades", true, OpeningE::kBalconyExtDoor, Vesk::kNorth, -1, true, 3.0, 3.0},
      {"closed-balcony door, flag 8", true, OpeningE::kClosedBalconyDoor, Vesk::kNorth, Vesk::kNorth, true, 3.0, 3.0},
      {"exterior door, other facade", true, OpeningE::kExtDoor, Vesk::kSouth, Vesk::kEast, true, 0.0, 0.0},
      {"entrance door, flag 8", true, OpeningE::kEntranceDoor, Vesk::kSouth, Vesk::kSouth, true, 0.0, 0.0},
      {"inner door, flag 8", true, OpeningE::kInnerDoor, Vesk::kSouth, Vesk::kSouth, true, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag lives in the global standard and would carry over from the row before, so it is
    // written for both values and not just when it is set.
    CVesStdSetting::g_stdSet.SetWinRatioFlag(8, c.flag8 ? 1 : 0);
    std::unique_ptr<SEOpening> op;
    if (c.door) {
      auto* d = OpeningMakeOpening<SEDoor>("1", 0, 0, 1.5, 2, c.facing);
      d->SetEnclosureType(c.kind);
      op.reset(d);
    } else {
      auto* w = OpeningMakeOpening<SEWindow>("1", 0, 0, 1.5, 2, c.facing);
      w->SetEnclosureType(c.kind);
      op.reset(w);
    }
    EXPECT_NEAR(op->CalWinArea(c.asked), c.winArea, 1e-9);
    EXPECT_NEAR(op->CalDoorArea(c.asked), c.doorArea, 1e-9);
    // An opening that is neither window nor door has no window area, whatever facade is asked for.
    EXPECT_EQ(SEOpening().CalWinArea(c.asked), 0.0);
  }
}

// The wall's orientation must win over the direction of the window's own face. The kind also comes
// from the host: a balcony partition makes a closed-balcony window, which counts as window area,
// so the 1 x 1 face gives 1.0 under west.
TEST(OpeningArea, opening_faces_as_its_balcony_partition) {
  RefinedWall wall(OpeningE::kBalconyAdjWall);
  wall.SetEnclosureType(OpeningE::kBalconyAdjWall);
  wall.SetOrientType(Vesk::kWest);
  SEWindow w;
  ASSERT_TRUE(SetFace(w, Upright(PlanRect(0, 0, 1, 1)))); // the face itself looks south
  w.SetHost(&wall);
  EXPECT_EQ(w.CalOrientType1(), Vesk::kWest);
  EXPECT_NEAR(w.CalWinArea(Vesk::kWest), 1.0, 1e-9);
}

TEST(OpeningScale, counted_windows_and_doors_of_the_facade_scale_about_their_insertion_point) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  struct Case {
    const char* what;
    bool door;
    OpeningE::EnclosureType kind;
    int asked;
    bool flag8;
    bool scales;
  };
  // The openings that scale are those CalWinArea counts for a named facade, with doors joining
  // only under flag 8. Unlike in the area sums, -1 matches no facade here, so such a call leaves
  // the opening as it is.
  const Case cases[] = {
      {"exterior window", false, OpeningE::kExtWindow, Vesk::kSouth, false, true},
      {"closed-balcony window", false, OpeningE::kClosedBalconyWindow, Vesk::kSouth, false, true},
      {"other facade", false, OpeningE::kExtWindow, Vesk::kNorth, false, false},
      {"-1 is no facade here", false, OpeningE::kExtWindow, -1, false, false},
      {"inner window", false, OpeningE::kInnerWindow, Vesk::kSouth, false, false},
      {"exterior door", true, OpeningE::kExtDoor, Vesk::kSouth, false, false},
      {"exterior door, flag 8", true, OpeningE::kExtDoor, Vesk::kSouth, true, true},
      {"inner door, flag 8", true, OpeningE::kInnerDoor, Vesk::kSouth, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetWinRatioFlag(8, c.flag8 ? 1 : 0);
    std::unique_ptr<SEOpening> op;
    if (c.door) {
      auto* d = OpeningMakeOpening<SEDoor>("1", 2, 1, 2, 1, Vesk::kSouth);
      d->SetEnclosureType(c.kind);
      op.reset(d);
    } else {
      auto* w = OpeningMakeOpening<SEWindow>("1", 2, 1, 2, 1, Vesk::kSouth);
      w->SetEnclosureType(c.kind);
      op.reset(w);
    }
    op->ScaleWinSize(c.asked, 1.5);
    // The factor applies to width and height alike, so the area grows with its square: 2 x 1
    // becomes 3 x 1.5, and 2.0 becomes 2.0 * 1.5 * 1.5 = 4.5.
    const double f = c.scales ? 1.5 : 1.0;
    EXPECT_NEAR(op->GetWidth(), 2.0 * f, 1e-6);
    EXPECT_NEAR(op->GetBaseArea(), 2.0 * f * f, 1e-9);
    XPoint centre;
    ASSERT_TRUE(op->GetFaceCentre(centre));
    EXPECT_NEAR(centre.x, 3.0, 1e-9); // the insertion point stays
    EXPECT_NEAR(centre.z, 1.5, 1e-9);
  }
}

// ---- opening-type label ----

TEST(OpeningTypeLabel, size_suffix_of_a_trimmed_opening_is_cut) {
  struct Case {
    const char* label;
    const char* looked;
  };
  // The suffix is cut only if the label ends in an opening bracket, four characters and a closing
  // bracket, with something in front. The search goes from the last opening bracket: in
  // C1[12][1215] the tail is six characters long and goes, leaving C1[12], while in C1[1215][15]
  // the tail has four and the whole label stays. The label starting with 透光门 keeps its suffix
  // although the form fits.
  const Case cases[] = {
      {"C1[1215]", "C1"},
      {"C1518[1215]", "C1518"},
      {"C[1215]", "C"},              // bracket at index 1
      {"[1215]", "[1215]"},          // the bracket part starts the label
      {"C1[121]", "C1[121]"},        // five characters
      {"C1[12155]", "C1[12155]"},    // seven characters
      {"透光门C1[1215]", "透光门C1[1215]"},
      {"C1[1215]x", "C1[1215]x"},    // no closing bracket at the end
      {"C1[12][1215]", "C1[12]"},    // the last opening bracket decides
      {"C1[1215][15]", "C1[1215][15]"},
      {"", ""},
      {"C1", "C1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(SEOpening::TypeLabel(c.label), c.looked);
  }
}

TEST(GlazingType, kind_names_map_to_glazing_types) {
  struct Case {
    const char* name;
    int type;
  };
  // Names are compared whole: 外窗 with a trailing blank is not recognised and gives 100, the same
  // value as for an inner window or an empty name.
  const Case cases[] = {
      {"普通外窗", 0}, {"外窗", 0}, {"阳台隔窗", 1}, {"幕墙", 2}, {"天窗", 3}, {"阳台外窗", 4}, {"外门", 5},
      {"开敞阳台外门", 6}, {"封闭阳台隔门", 7}, {"户门", 8}, {"内窗", 100}, {"", 100}, {"外窗 ", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DoorWinStr2GlazType(c.name), c.type);
  }
}

// A drawing with an exterior wall and one opening on it, and a building whose working set holds
// opening types.
class OpeningInDrawing : public RecordDrawing {
protected:
  void SetUp() override {
    // The base class must run first, since the wall below is added to the drawing it opens.
    RecordDrawing::SetUp();
    auto* wall = new TDbWall;
    wall->SetCatalog(TDbWall::kExterior);
    wall->SetBaseCurve(SWallBase(XPoint(0, 0, 0), XPoint(6000, 0, 0))); // faces south
    wallId = AddToModelSpace(wall, 1, db);
    b.SetWorkSet(&ws);
    // The storey number 3 matters: the environment texts in these tests carry a part for 3层, and
    // an element placed here must resolve to that part.
    storey = AddStorey(b, 3);
  }
  void TearDown() override {
    // The working set is a member of the fixture, so the building lets go of it before the drawing
    // is closed and the members are destroyed.
    b.SetWorkSet(nullptr);
    RecordDrawing::TearDown();
  }
  // An opening entity of the kind (0 door, 1 window) on the wall; its handle text.
  std::string AddOpeningEntity(int kind, int doorType = 0) {
    auto* o = new TDbOpening;
    o->SetKind(kind);
    o->SetWallId(wallId);
    const AcDbObjectId id = AddToModelSpace(o, 1, db);
    // Only a door entity gets a door-type record. For a window the doorType argument has no
    // effect.
    if (kind == TDbOpening::kDoor)
      WithWrite(id, [&](AcDbEntity* e) { CPrDoor::SetDoorType(e, doorType); });
    std::string h;
    // The handle text is the one link between a model element and its drawing entity: Place stores
    // it in the element, and the glazing type and the environment text are looked up through it.
    WithRead(id, [&](AcDbEntity* e) { h = e->getAcDbHandle().ascii(); });
    return h;
  }
  // A window (or door) entity on the wall: insertion x, width, height (mm), label, flag word.
  AcDbObjectId AddOpeningAt(int kind, double x, double width, double height, const char* label, int flag) {
    auto* o = new TDbOpening;
    o->SetKind(kind);
    o->SetWallId(wallId);
    o->SetInsertPoint(XPoint(x, 0, 0));
    o->SetWidth(width);
    o->SetHeight(height);
    // Every opening gets a sill of 900 here. The test of the drawn sill overwrites it afterwards,
    // so its rows do not depend on this number.
    o->SetElevation(900);
    o->SetLabelText(label);
    o->SetFlag(flag);
    return AddToModelSpace(o, 1, db);
  }
  // Runs the element's drawing set-up with the opening entity open for read.
  int SetUpFrom(SEOpening& e, SEWall& wall, AcDbObjectId id) {
    // InitFrom answers 1 or 0 in these tests, so -1 shows that the entity could not be opened and
    // the set-up never ran.
    int result = -1;
    WithRead(id, [&](AcDbEntity* ent) { result = e.InitFrom(wall, *TDbOpening::cast(ent), id); });
    return result;
  }
  void AddType(const char* label, int glaz, double ratio, double len, double width, int frame) {
    auto* t = new COpeningType;
    t->SetLabel(label);
    t->SetGlazType(glaz);
    t->SetOpenRatio(ratio);
    t->SetOpenLen(len);
    t->SetOpenWidth(width);
    t->SetFrameEffect(frame);
    // The list keeps this pointer and not a copy: a test that holds on to a type after Append can
    // still change it, and the next set-up sees the change.
    ws.m_openingTypes.Append(t);
  }
  template <class T> void Place(T& op, const std::string& handle, const char* label) {
    op.SetHandle(handle);
    op.SetLabel(label);
    op.SetStorey(storey);
    // The face is 2 x 1.5, which is the 3.0 that the open-area check multiplies by the ratio.
    SetFace(op, Upright(PlanRect(0, 0, 2, 1.5)));
    op.SetWidth(2);
  }

  AcDbObjectId wallId;
  TWorkSet ws;
  SEBuilding b;
  SEStorey* storey = nullptr;
};

// A value is found in steps: the handle leads to the entity, the entity gives the glazing type,
// and the label with its size suffix cut picks the type of that glazing. If any step finds
// nothing, the defaults apply: ratio 0.3, opening length and width 0 and frame factor 1.0.
TEST_F(OpeningInDrawing, window_values_come_from_the_type_of_its_label_and_glazing) {
  const std::string h = AddOpeningEntity(TDbOpening::kWindow);
  AddType("C1", 5, 0.9, 9, 9, 2);   // same label, a door's glazing type: never taken
  AddType("C1", 0, 0.45, 1.2, 0.6, 1);
  struct Case {
    const char* label;
    double ratio, len, width, frame;
  };
  // The type of glazing 5 stands first in the list, so a search by label alone would return its
  // ratio 0.9 instead of 0.45. The last column is the factor, not the code stored in the type:
  // frame code 1 is read back as 0.8.
  const Case cases[] = {
      {"C1", 0.45, 1.2, 0.6, 0.8},
      {"C1[1215]", 0.45, 1.2, 0.6, 0.8}, // trimmed at a wall end: still the type C1
      {"c1", 0.3, 0.0, 0.0, 1.0},        // labels compare with case
      {"C2", 0.3, 0.0, 0.0, 1.0},        // no such type: the defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SEWindow w;
    Place(w, h, c.label);
    ASSERT_EQ(GetSEDoorWinGlazType(w), 0);
    EXPECT_DOUBLE_EQ(w.GetOpenRatio(false), c.ratio);
    EXPECT_DOUBLE_EQ(w.GetOpenArea(false), 3.0 * c.ratio);
    EXPECT_DOUBLE_EQ(w.GetOpenLen(), c.len);
    EXPECT_DOUBLE_EQ(w.GetOpenWidth(), c.width);
    EXPECT_DOUBLE_EQ(w.GetFrmEffect(), c.frame);
  }
}

TEST_F(OpeningInDrawing, exterior_door_ratio_depends_on_doors_being_admitted) {
  const std::string h = AddOpeningEntity(TDbOpening::kDoor, 1); // an exterior door: glazing type 5
  AddType("M1", 5, 0.0, 0, 0, 0);
  AddType("M2", 5, 0.4, 0, 0, 0);
  struct Case {
    const char* label;
    OpeningE::EnclosureType kind;
    bool admit;
    double ratio;
  };
  // For exterior and balcony doors the admit flag decides first: not admitted gives 0. Admitted,
  // an entered ratio above 0 stands (0.4), while 0 or a missing type means the whole door opens,
  // 1.0. An inner door skips this rule, so a missing type gives 0.3 and an entered 0 stays 0.
  const Case cases[] = {
      {"M1", OpeningE::kExtDoor, false, 0.0},
      {"M1", OpeningE::kExtDoor, true, 1.0},        // ratio 0 entered: the door opens whole
      {"M2", OpeningE::kExtDoor, true, 0.4},
      {"M3", OpeningE::kExtDoor, true, 1.0},        // no type
      {"M3", OpeningE::kBalconyExtDoor, false, 0.0},
      {"M3", OpeningE::kInnerDoor, false, 0.3},     // not a counted door: the window default
      {"M1", OpeningE::kInnerDoor, false, 0.0},     // and a found ratio as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label << " kind " << c.kind << " admit " << c.admit);
    SEDoor d;
    Place(d, h, c.label);
    d.SetEnclosureType(c.kind);
    // The glazing type comes from the door type on the drawing entity, so it stays 5 although the
    // element's kind was set to something else just above.
    ASSERT_EQ(GetSEDoorWinGlazType(d), 5);
    EXPECT_DOUBLE_EQ(d.GetOpenRatio(c.admit), c.ratio);
  }
}

TEST_F(OpeningInDrawing, unknown_handle_finds_no_type) {
  AddType("C1", 0, 0.45, 0, 0, 0);
  SEWindow w;
  // The label matches a type with ratio 0.45, but without an entity there is no glazing type to go
  // with it, so the type must not be used and the ratio is the default 0.3.
  Place(w, "FFFF", "C1");
  EXPECT_EQ(GetSEDoorWinGlazType(w), -1);
  EXPECT_DOUBLE_EQ(w.GetOpenRatio(true), 0.3);
}

TEST_F(OpeningInDrawing, environment_text_of_the_entity_resolves_for_storey_and_facade) {
  const std::string h = AddOpeningEntity(TDbOpening::kWindow);
  AcDbObjectId id;
  ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(h.c_str())), Acad::eOk);
  WithWrite(id, [&](AcDbEntity* e) { CPrWindow::SetEnvShadeCo(e, "1层:0.8|3层:(东:0.9;南:0.6;西:0.7;北:1.0)"); });
  SEWindow w;
  Place(w, h, "C1");
  w.SetOrientType(Vesk::kSouth);
  // A text with several storey parts cannot be turned into one number at this point, so it is only
  // marked as pending. The coefficient follows when GetEnvShadeCoefFromDb is called with storey,
  // orientation and entity in place.
  ASSERT_TRUE(w.SetEnvShadeCoefF("1层:0.8|3层:(东:0.9;南:0.6;西:0.7;北:1.0)"));
  EXPECT_TRUE(w.IsEnvShadeCoefPending());
  EXPECT_EQ(w.GetEnvShadeCoef(), 1.0); // unresolved: never the marker
  // The text is read again from the entity and resolved for storey 3 and south: of
  // 3层:(东:0.9;南:0.6;西:0.7;北:1.0) the part 南 gives 0.6. The storey and the orientation must be set
  // before this call.
  w.GetEnvShadeCoefFromDb();
  EXPECT_FALSE(w.IsEnvShadeCoefPending());
  EXPECT_NEAR(w.GetEnvShadeCoef(), 0.6, 1e-6);

  SEWindow gone; // the entity is not in the drawing
  Place(gone, "FFFF", "C1");
  gone.SetEnvShadeCoefF("3层:0.5|1层:0.2");
  // The text set on the element has 0.5 for storey 3, yet the result is 1.0: the text is taken
  // from the entity, and an entity that cannot be found leaves the window unshaded.
  gone.GetEnvShadeCoefFromDb();
  EXPECT_EQ(gone.GetEnvShadeCoef(), 1.0);
}

// Trimming needs both the flag and a real overlap. At x 5550 with width 1500 the opening runs from
// 4800 to 6300; cut at 6000 it is 1200 wide with its middle at 5400. The new size goes into the
// label in hundreds of millimetres, two digits each: 1200 x 1500 gives [1215] and 900 x 1500 gives
// [0915]. An empty label stays empty.
TEST_F(OpeningInDrawing, set_up_trims_an_opening_across_the_wall_end) {
  struct Case {
    const char* what;
    double x, width;
    const char* label;
    int flag;
    const char* newLabel;
    double newWidth, locationX;
  };
  // The wall runs from x 0 to x 6000; every opening is 1500 high.
  const Case cases[] = {
      {"inside the wall", 3000, 1500, "C1", 0, "C1", 1500, 3000},
      {"across the end", 5550, 1500, "C1", TDbOpening::kCrossWallEnd, "C1[1215]", 1200, 5400},
      {"across the start", 450, 1500, "C1", TDbOpening::kCrossWallEnd, "C1[1215]", 1200, 600},
      {"across the end, 900 left", 5700, 1200, "C2", TDbOpening::kCrossWallEnd, "C2[0915]", 900, 5550},
      {"across the end without label", 5550, 1500, "", TDbOpening::kCrossWallEnd, "", 1200, 5400},
      {"flagged but inside", 3000, 1500, "C1", TDbOpening::kCrossWallEnd, "C1", 1500, 3000},
      {"across the end, not flagged", 5550, 1500, "C1", 0, "C1", 1500, 5550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = AddOpeningAt(TDbOpening::kWindow, c.x, c.width, 1500, c.label, c.flag);
    SEWall wall;
    // The window takes its storey from the wall, so the wall's storey must be set before the
    // set-up.
    wall.SetStorey(storey);
    wall.SetCatalog(SEWall::kCatalogExterior); // an exterior wall makes an exterior window
    SEWindow w;
    ASSERT_EQ(SetUpFrom(w, wall, id), 1);
    EXPECT_EQ(w.GetHost(), &wall);
    EXPECT_EQ(w.GetStorey(), storey);
    EXPECT_FALSE(w.IsEmptyHandle());
    EXPECT_EQ(w.GetLabel(), c.newLabel);
    EXPECT_NEAR(w.GetWidth(), c.newWidth, 1e-3);
    // The face must shrink together with the width. Its area is in square millimetres here, as the
    // drawing's units have not been converted yet.
    EXPECT_NEAR(w.GetBaseArea(), c.newWidth * 1500, 1e-3);
    EXPECT_NEAR(w.GetLocation().x, c.locationX, 1e-6);
    EXPECT_NEAR(w.GetLocation().y, 0.0, 1e-6);
    EXPECT_EQ(w.CalOrientType2(), Vesk::kSouth);
    EXPECT_EQ(w.GetEnclosureType(), OpeningE::kExtWindow);
  }
}

// The drawing gives an opening its sill above the storey floor and its height; the element stands
// there: its face from the sill up by the height, its location the middle of the width at the sill
// (the bay conversion raises the bay's box from it, the lintel sits on its head).
TEST_F(OpeningInDrawing, the_location_and_face_stand_at_the_drawn_sill) {
  struct Case {
    const char* what;
    int kind;
    double x, width, sill, height;
    int flag;
    double locationX;
  };
  const Case cases[] = {
      {"window", TDbOpening::kWindow, 3000, 1500, 900, 1500, 0, 3000},
      {"high window", TDbOpening::kWindow, 2000, 1200, 1700, 600, 0, 2000},
      {"door on the floor", TDbOpening::kDoor, 1000, 900, 0, 2100, 0, 1000},
      {"window trimmed at the wall end", TDbOpening::kWindow, 5550, 1500, 600, 1800, TDbOpening::kCrossWallEnd, 5400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = AddOpeningAt(c.kind, c.x, c.width, c.height, "C1", c.flag);
    // The sill is changed on the entity before the set-up, because the element takes its location
    // and face from the entity at that moment.
    WithWrite(id, [&](AcDbEntity* e) { TDbOpening::cast(e)->SetElevation(c.sill); });
    SEWall wall;
    wall.SetStorey(storey);
    wall.SetCatalog(SEWall::kCatalogExterior);
    std::unique_ptr<SEOpening> o(c.kind == TDbOpening::kDoor ? static_cast<SEOpening*>(new SEDoor)
                                                              : static_cast<SEOpening*>(new SEWindow));
    ASSERT_EQ(SetUpFrom(*o, wall, id), 1);
    EXPECT_NEAR(o->GetLocation().x, c.locationX, 1e-6);
    EXPECT_NEAR(o->GetLocation().y, 0.0, 1e-6);
    EXPECT_NEAR(o->GetLocation().z, c.sill, 1e-6);
    // The lowest and highest z are searched over all vertices, so the check does not depend on
    // which corner the face starts from. The start values lie outside any drawing, so the first
    // vertex replaces both.
    double lo = 1e300, hi = -1e300;
    const AcDbPolyline& face = o->GetPolygon();
    ASSERT_EQ(face.numVerts(), 4u);
    for (unsigned i = 0; i < face.numVerts(); ++i) {
      AcGePoint3d p;
      face.getPointAt(i, p);
      lo = std::min(lo, p.z);
      hi = std::max(hi, p.z);
    }
    EXPECT_NEAR(lo, c.sill, 1e-6);
    EXPECT_NEAR(hi, c.sill + c.height, 1e-6);
    // The head the lintel and the bay's top plate take: the sill plus base area over width.
    EXPECT_NEAR(o->GetLocation().z + o->GetBaseArea() / o->GetWidth(), c.sill + c.height, 1e-6);
  }
}

// A height of 0 gives an area of 0, and the set-up then returns 0 so that the caller can drop the
// opening. The handle is taken over before the area is checked, because the warning has to name
// it.
TEST_F(OpeningInDrawing, zero_area_opening_is_dropped_with_a_warning) {
  const AcDbObjectId id = AddOpeningAt(TDbOpening::kWindow, 3000, 1500, 0, "C1", 0);
  WithRead(id, [&](AcDbEntity* e) { ASSERT_EQ(TDbOpening::cast(e)->GetOutlineArea(), 0.0); });
  SEWall wall;
  SEWindow w;
  // The capture must exist before the set-up runs, or the warning would not be caught.
  AdsOutCapture out;
  EXPECT_EQ(SetUpFrom(w, wall, id), 0);
  EXPECT_EQ(out.Text(), "\n 警告：门窗(句柄:" + w.GetHandle() + ")的面积为0，将忽略");
  EXPECT_FALSE(w.GetHandle().empty());
}

TEST_F(OpeningInDrawing, lintel_only_where_drawn) {
  struct Case {
    int flag;
    bool lintel;
  };
  for (const Case& c : {Case{0, false}, Case{0x40000, true}}) {
    SCOPED_TRACE(c.flag);
    const AcDbObjectId id = AddOpeningAt(TDbOpening::kWindow, 3000, 1500, 1500, "C1", c.flag);
    // The lintel's sizes are written to the entity in both rows, so the flag bit alone decides
    // whether the model gets one. Of the sizes, 200 is the one that GetDim returns.
    WithWrite(id, [&](AcDbEntity* e) { TDbOpening::cast(e)->SetLintel(false, 200, 250); });
    SEWall wall;
    SEWindow w;
    ASSERT_EQ(SetUpFrom(w, wall, id), 1);
    ASSERT_EQ(w.GetLintel() != nullptr, c.lintel);
    if (c.lintel) {
      EXPECT_EQ(w.GetLintel()->GetGroupKey(), "热桥梁");
      EXPECT_EQ(w.GetLintel()->GetDim(), 200.0);
    }
  }
}

TEST_F(OpeningInDrawing, window_set_up_reads_curtain_flag_glass_distance_and_environment_text) {
  auto* t = new COpeningType;
  t->SetLabel("C1");
  t->SetGlazType(0);
  ws.m_openingTypes.Append(t);
  struct Case {
    const char* what;
    double glassDist; // metres
    bool keepFlag8;
    bool curtain;
    const char* env;
    bool slab;
    double envCoef;
  };
  // The type gives the glass distance in metres and the model works in millimetres, so 0.1 becomes
  // 100. A window without a drawn device gets a slab made from the distance alone, and one with a
  // slab gets the distance added. Under flag 8 no slab is made at all.
  const Case cases[] = {
      {"flush glass", 0.0, false, false, "", false, 1.0},
      {"drawn slab, set-back glass", 0.1, false, false, "", true, 1.0},
      {"set-back glass becomes a slab", 0.1, false, false, "0.6", true, 0.6},
      {"set-back glass under flag 8", 0.1, true, false, "", false, 1.0},
      {"curtain window", 0.0, false, true, "", false, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(8, c.keepFlag8 ? 1 : 0);
    // The type is already in the working set's list; changing it through the kept pointer gives
    // each row its own distance.
    t->SetGlsDistExt(c.glassDist);
    const AcDbObjectId id = AddOpeningAt(TDbOpening::kWindow, 3000, 1500, 1500, "C1", 0);
    // The row with a drawn slab is recognised by the start of its name, so renaming that row would
    // silently take its slab away and change the expected numbers.
    const bool drawnSlab = std::string(c.what).rfind("drawn slab", 0) == 0;
    WithWrite(id, [&](AcDbEntity* e) {
      CPrWindow::SetIsCurtain(e, c.curtain ? 1 : 0);
      if (drawnSlab) { // a 500 overhang 200 above the window, no fins
        SESlabShading slab;
        slab.Ah = 500;
        slab.Eh = 200;
        CPrWindow::SetSlabShading(e, slab);
        CPrWindow::SetShadingType(e, SEExtShading::kSlab);
      }
      if (*c.env)
        CPrWindow::SetEnvShadeCo(e, c.env);
    });
    SEWall wall;
    wall.SetStorey(storey);
    SEWindow w;
    w.SetStorey(storey);
    ASSERT_EQ(SetUpFrom(w, wall, id), 1);
    EXPECT_EQ(w.HasFeature(OpeningE::kCurtainWall), c.curtain);
    ASSERT_EQ(w.GetShading() != nullptr, c.slab);
    // For the drawn slab Ah is 500 + 100 = 600 and Av is 0 + 100 = 100, while Eh stays 200 because
    // the set-back does not move the slab upwards. The slab made from the distance alone has 100
    // and 100.
    if (c.slab) {
      EXPECT_EQ(w.GetShading()->GetShadingType(), SEExtShading::kSlab);
      // The reveal of 100 mm adds to the slab's projections; the distance is used up.
      EXPECT_NEAR(w.GetShading()->Slab.Ah, drawnSlab ? 600.0 : 100.0, 1e-9);
      EXPECT_NEAR(w.GetShading()->Slab.Av, 100.0, 1e-9);
      EXPECT_EQ(w.GetShading()->Slab.Eh, drawnSlab ? 200.0 : 0.0);
      EXPECT_EQ(w.GetShading()->m_dGlsDistExt, 0.0);
    }
    EXPECT_NEAR(w.GetEnvShadeCoef(), c.envCoef, 1e-6);
  }
}

// The drawing's bay record reaches the model's window: an opening of kind 5 deeper than the snap
// distance, or one of kind 4 carrying a bay record, gets bay data with the record's depth, the slab
// constructions of its bay-window record, the sides its flag bits glaze (no panel there; a deep one
// at its wall's end turns the corner there), its plan outline and what it adds per window area: the
// box w x d x h and its sides, front, top and bottom. Other openings get none.
TEST_F(OpeningInDrawing, bay_openings_carry_the_drawings_bay_record) {
  using B = SEBaywinData;
  constexpr int kBoth = TDbOpening::kBaySide1 | TDbOpening::kBaySide2;
  // At x 5100 with width 1800 the bay runs from 4200 to 6000, the very end of the wall, so its
  // right side turns the corner instead of getting a panel. Side bit 2 stands for the right side:
  // with it alone the left keeps its panel. Only the opening of kind 4 marks the wall as having a
  // bay.
  const struct Case {
    const char* what;
    int kind;
    double depth; // of the bay record, mm
    int flag;
    double x; // insertion
    bool bay;
    int left, right;
    bool wallMarked;
  } cases[] = {
      {"deep bay, both sides glazed", TDbOpening::kBayWithDepth, 600, kBoth, 3000, true, B::kNoPanel, B::kNoPanel, false},
      {"deep bay, one side glazed", TDbOpening::kBayWithDepth, 600, TDbOpening::kBaySide2, 3000, true, B::kPanel,
       B::kNoPanel, false},
      {"bay with its record, panels", TDbOpening::kBayWindow, 600, 0, 3000, true, B::kPanel, B::kPanel, true},
      {"deep bay at the wall's end", TDbOpening::kBayWithDepth, 600, 0, 5100, true, B::kPanel, B::kCorner, false},
      {"kind 5 without depth", TDbOpening::kBayWithDepth, 0, 0, 3000, false, 0, 0, false},
      {"plain window", TDbOpening::kWindow, 600, 0, 3000, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = AddOpeningAt(c.kind, c.x, 1800, 1500, "TC1", c.flag);
    // Each row gets the bay record and the slab ids, the plain window too, so it is the kind and
    // the depth that decide and not the presence of a record. The three ids differ so that a
    // mix-up of top, side and bottom shows.
    WithWrite(id, [&](AcDbEntity* e) {
      SBaywinData record;
      record.m_nKind = c.kind;
      record.m_dDepth = c.depth;
      TDbOpening::cast(e)->SetBayData(record);
      CPrBayWindow::SetTopSlabStructID(e, 66);
      CPrBayWindow::SetSideSlabStructID(e, 65);
      CPrBayWindow::SetBottomSlabStructID(e, 67);
    });
    SEWall wall;
    wall.SetStorey(storey);
    // The element needs the same ends as the wall entity, because the corner row depends on where
    // the wall stops.
    wall.SetStartPoint(XPoint(0, 0, 0));
    wall.SetEndPoint(XPoint(6000, 0, 0));
    SEWindow w;
    ASSERT_EQ(SetUpFrom(w, wall, id), 1);
    EXPECT_EQ(wall.HasBaywin(), c.wallMarked);
    SEBaywinData* bay = w.GetBaywin();
    ASSERT_EQ(bay != nullptr, c.bay);
    if (!bay)
      continue;
    // The bay data must point back at the window that holds it, not at a temporary used during the
    // set-up.
    EXPECT_EQ(bay->GetWindow(), &w);
    EXPECT_DOUBLE_EQ(bay->GetDepth(), c.depth);
    EXPECT_EQ(bay->GetLeftCorn(), c.left);
    EXPECT_EQ(bay->GetRightCorn(), c.right);
    EXPECT_EQ(bay->GetTopSlab().GetStructureId(), 66);
    EXPECT_EQ(bay->GetSideSlab().GetStructureId(), 65);
    EXPECT_EQ(bay->GetBotSlab().GetStructureId(), 67);
    if (c.right == B::kCorner)
      continue; // a corner bay's outline runs round the corner
    // The box 1800 wide, 600 deep, 1500 high in front of a window of 1800 x 1500.
    EXPECT_NEAR(bay->GetCurveLen(), 600.0 + 1800.0 + 600.0, 1e-6);
    EXPECT_NEAR(bay->GetCurveArea(), 1800.0 * 600.0, 1e-3);
    EXPECT_NEAR(bay->GetAddVolumePerArea(), 1800.0 * 600.0 * 1500.0 / (1800.0 * 1500.0), 1e-9);
    // In numbers: the sides and front give 3000 * 1500 = 4.5e6, top and bottom 2 * 1.08e6 =
    // 2.16e6, and their sum over the window's 2.7e6 is about 2.467.
    EXPECT_NEAR(bay->GetAddSurfacePerArea(),
                ((600.0 + 1800.0 + 600.0) * 1500.0 + 2.0 * 1800.0 * 600.0) / (1800.0 * 1500.0), 1e-9);
    // One side panel: 600 x 1500.
    EXPECT_NEAR(w.CalSideArea(), 600.0 * 1500.0, 1e-3);
  }
}

TEST_F(OpeningInDrawing, wall_filling_and_skylight_set_ups_take_the_window_data) {
  auto* t = new COpeningType;
  t->SetLabel("MQ1");
  t->SetGlazType(0);
  t->SetGlsDistExt(0.15);
  ws.m_openingTypes.Append(t);
  // The entity has no label, so the glass distance of MQ1 can only be found through the label the
  // element already carries. That label must therefore be set before InitFrom.
  const AcDbObjectId id = AddOpeningAt(TDbOpening::kWindow, 3000, 1500, 1500, "", 0);
  WithWrite(id, [&](AcDbEntity* e) { CPrWindow::SetEnvShadeCo(e, "0.5"); });
  std::string handle;
  WithRead(id, [&](AcDbEntity* e) { handle = e->getAcDbHandle().ascii(); });

  SEWall wall;
  wall.SetStorey(storey);
  SEWindow pane;
  pane.SetLabel("MQ1"); // the window's own label selects the type
  ASSERT_EQ(pane.InitFrom(wall, false, id), 1);
  EXPECT_EQ(pane.GetHost(), &wall);
  EXPECT_EQ(pane.GetStorey(), storey);
  EXPECT_EQ(pane.GetHandle(), handle);
  ASSERT_NE(pane.GetShading(), nullptr);
  // The type's 0.15 m arrives as a slab of 150 mm, as in the set-up from an opening entity.
  EXPECT_NEAR(pane.GetShading()->Slab.Ah, 150.0, 1e-9);
  EXPECT_NEAR(pane.GetEnvShadeCoef(), 0.5, 1e-6);
  EXPECT_FALSE(pane.IsLouver());

  XPoly2D plan;
  for (const XPoint& p : {XPoint(0, 0, 3000), XPoint(900, 0, 3000), XPoint(900, 900, 3000), XPoint(0, 900, 3000)})
    plan.AppendNode(p);
  SEWindow skylight;
  // This set-up takes its face from the plan polygon and its data from the entity: 900 x 900 gives
  // 810000, not the entity's own 1500 x 1500. It also marks the window as a louver, which the
  // wall-filling set-up does not.
  ASSERT_EQ(skylight.InitFrom(plan, id), 1);
  EXPECT_TRUE(skylight.IsLouver());
  EXPECT_EQ(skylight.GetHandle(), handle);
  EXPECT_NEAR(skylight.GetEnvShadeCoef(), 0.5, 1e-6);
  EXPECT_NEAR(skylight.GetBaseArea(), 810000.0, 1e-6);
}

// The type comes from the entity's door record during the set-up. Without it the exterior wall
// would make this an exterior door, so the kind shows that the record was read.
TEST_F(OpeningInDrawing, door_set_up_reads_the_door_type) {
  const AcDbObjectId id = AddOpeningAt(TDbOpening::kDoor, 3000, 900, 2100, "M1", 0);
  WithWrite(id, [&](AcDbEntity* e) { CPrDoor::SetDoorType(e, SEDoor::kEntrance); });
  SEWall wall;
  wall.SetEnclosureType(OpeningE::kExtWall);
  SEDoor d;
  ASSERT_EQ(SetUpFrom(d, wall, id), 1);
  EXPECT_EQ(d.GetDoorType(), SEDoor::kEntrance);
  EXPECT_EQ(d.GetEnclosureType(), OpeningE::kEntranceDoor);
}

// ---- shading coefficient 1.0 rule ----

TEST(OpeningSc, shading_coefficient_is_1_by_facade_flags_and_room) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  // The filter is matched as part of the usage name: 主卧室 contains 卧室 and belongs to the rooms of
  // SC 1, while 办公室 does not. The load must come after the guard above, since it changes the
  // global standard.
  OpeningLoadStdText("[其他设置]\n遮阳过滤=卧室\n");
  TWorkSet ws;
  ws.UpdWorkset(); // the window group "外窗"
  TestSettings().workSet = &ws; // the glass SC asks the context for the window make-up
  SEBuilding b;
  b.SetWorkSet(&ws);
  SEStorey* storey = AddStorey(b, 1);
  SESpace bedroom = OpeningMakeSpace("主卧室");
  SESpace office = OpeningMakeSpace("办公室");
  struct Case {
    const char* what;
    Vesk::OrientType o;
    int flags;
    SESpace* room; // null: no space
    bool one;
  };
  // Each facade has its own flag: 0x10 for south, 0x40 for east and 0x80 for west, while north has
  // none. The flag 0x400 extends the rule to other rooms, but only on the south side and only
  // together with 0x10. A window without a space is treated like one in a room of SC 1.
  const Case cases[] = {
      {"north window never", Vesk::kNorth, 0x10 | 0x40 | 0x80 | 0x400, &bedroom, false},
      {"south, room of SC 1, flag 0x10", Vesk::kSouth, 0x10, &bedroom, true},
      {"south, room of SC 1, no flag", Vesk::kSouth, 0, &bedroom, false},
      {"south, room of SC 1, only 0x400", Vesk::kSouth, 0x400, &bedroom, false},
      {"south, other room, 0x10", Vesk::kSouth, 0x10, &office, false},
      {"south, other room, 0x10 and 0x400", Vesk::kSouth, 0x10 | 0x400, &office, true},
      {"south, no space, 0x10", Vesk::kSouth, 0x10, nullptr, true},
      {"east, room of SC 1, 0x40", Vesk::kEast, 0x40, &bedroom, true},
      {"east, room of SC 1, 0x10", Vesk::kEast, 0x10, &bedroom, false},
      {"east, other room, 0x40 and 0x400", Vesk::kEast, 0x40 | 0x400, &office, false},
      {"west, room of SC 1, 0x80", Vesk::kWest, 0x80, &bedroom, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags are cleared first, because the next call only switches on the bits it is given and
    // those of the row before would remain.
    CVesStdSetting::g_stdSet.SetOtherFlag(0xFFFF, 0);
    CVesStdSetting::g_stdSet.SetOtherFlag(c.flags, 1);
    SEWall wall;
    wall.SetEnclosureType(OpeningE::kExtWall);
    wall.SetRightSpace(c.room);
    SEWindow w;
    w.SetHost(&wall);
    w.SetStorey(storey);
    w.SetOrientType(c.o);
    TMatStruct* st = w.GetApplyStruct();
    ASSERT_NE(st, nullptr);
    // The construction belongs to the working set and is not the window's own. A value different
    // from 1.0 is needed here, or the rule could not be told from the plain coefficient.
    st->SetSC(0.5);
    EXPECT_DOUBLE_EQ(w.GetSelfSC(), c.one ? 1.0 : 0.5);
    EXPECT_DOUBLE_EQ(w.GetGlassSC(), c.one ? 1.0 : w.SEStructElement::GetGlassSC());
    // The expected value is 0.435 in every row, also where the shading coefficient reads 1.0: the
    // rule changes the SC answers and not the construction below them.
    EXPECT_DOUBLE_EQ(w.GetSelfSHGC(), 0.87 * 0.5); // never the 1.0 rule
  }
  b.SetWorkSet(nullptr);
}

// ---- the window's shading device ----

SEExtShading OpeningUserInput(double summer, double winter, int allCover = 0, double trans = 0.0) {
  // The device is returned by value. SetShading can take such a temporary, but a table that stores
  // its address needs a named local that outlives the loop.
  SEExtShading s(SEExtShading::kUserInput);
  s.UserInput.SummerSC = summer;
  s.UserInput.WinterSC = winter;
  s.UserInput.IfAllCover = allCover;
  s.UserInput.Transparency = trans;
  return s;
}

TEST(WindowShading, device_kind_none_leaves_the_window_without_device) {
  SEWindow w;
  w.SetShading(SEExtShading(SEExtShading::kNone));
  EXPECT_EQ(w.GetShading(), nullptr);
  // This overload is given a heap object that the test does not delete, so the window has to take
  // it over even when its kind is none and no device is kept.
  w.SetShading(new SEExtShading(SEExtShading::kNone));
  EXPECT_EQ(w.GetShading(), nullptr);
  w.SetShading(SEExtShading(SEExtShading::kSlab));
  ASSERT_NE(w.GetShading(), nullptr);
  EXPECT_EQ(w.GetShading()->GetShadingType(), SEExtShading::kSlab);
  w.DeleteShading();
  EXPECT_EQ(w.GetShading(), nullptr);
}

TEST(WindowShading, user_input_and_season_tests) {
  SEExtShading movableSlab(SEExtShading::kSlab);
  // A movable slab counts as user input and as differing between the seasons, although no season
  // values were entered for it.
  movableSlab.Acti = 1;
  struct Case {
    const char* what;
    const SEExtShading* device; // null: none
    bool userInput, seasonDif;
  };
  const SEExtShading equal = OpeningUserInput(0.50, 0.5005); // within 0.001: one season value
  const SEExtShading apart = OpeningUserInput(0.50, 0.501);  // exactly 0.001 apart counts as two
  const SEExtShading slab(SEExtShading::kSlab);
  const Case cases[] = {
      {"no device", nullptr, false, false},
      {"slab", &slab, false, false},
      {"movable slab", &movableSlab, true, true},
      {"user input, seasons equal", &equal, true, false},
      {"user input, seasons apart", &apart, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEWindow w;
    // A null device is not passed on; the window simply stays as constructed, which must give
    // false for both questions.
    if (c.device)
      w.SetShading(*c.device);
    EXPECT_EQ(w.IsUserInputShading(), c.userInput);
    EXPECT_EQ(w.IsScSeasonDif(), c.seasonDif);
  }
}

TEST(WindowShading, season_coefficients_fit_the_range_with_the_own_sc) {
  TWorkSet ws;
  ws.UpdWorkset(); // the window group "外窗"
  TestSettings().workSet = &ws;
  SEBuilding b;
  b.SetWorkSet(&ws);
  SEStorey* storey = AddStorey(b, 1);
  struct Case {
    const char* what;
    bool userInput;
    double summer, winter, own, maxSummer, minWinter;
    bool fits;
  };
  // Both season values are multiplied by the window's own SC before they are compared, and the
  // bounds themselves still fit. With 0.8, 1.0 and own 0.6 the products are 0.48, not above 0.5,
  // and 0.6, not below 0.5, so it fits. With a winter bound of 0.7 the same 0.6 is too low. A
  // device without user input never fits.
  const Case cases[] = {
      {"both inside", true, 0.4, 0.9, 1.0, 0.5, 0.8, true},
      {"summer on the bound", true, 0.5, 0.9, 1.0, 0.5, 0.8, true},
      {"summer over", true, 0.6, 0.9, 1.0, 0.5, 0.8, false},
      {"winter under", true, 0.4, 0.7, 1.0, 0.5, 0.8, false},
      {"own SC brings summer inside", true, 0.8, 1.0, 0.6, 0.5, 0.5, true},  // 0.48 and 0.6
      {"own SC brings winter under", true, 0.4, 1.0, 0.6, 0.5, 0.7, false}, // 0.24 and 0.6
      {"not user input", false, 0.4, 0.9, 1.0, 0.5, 0.8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEWindow w;
    w.SetStorey(storey);
    // The kind is fixed by hand because the window has no host; as an inner window it would not be
    // looking for an exterior window's construction.
    w.SetEnclosureType(OpeningE::kExtWindow);
    ASSERT_NE(w.GetApplyStruct(), nullptr);
    // The construction is shared through the working set and keeps the value of the previous row,
    // so it is set in each round.
    w.GetApplyStruct()->SetSC(c.own);
    if (c.userInput)
      w.SetShading(OpeningUserInput(c.summer, c.winter));
    else
      w.SetShading(SEExtShading(SEExtShading::kSlab));
    EXPECT_EQ(w.IfFitSeasonDifSc(c.maxSummer, c.minWinter), c.fits);
  }
  b.SetWorkSet(nullptr);
}

TEST(WindowShading, all_cover_input_shading_by_mode) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const SEExtShading cover = OpeningUserInput(0.5, 0.5, 1);
  const SEExtShading partial = OpeningUserInput(0.5, 0.5, 0);
  const SEExtShading slab(SEExtShading::kSlab);
  struct Case {
    const char* what;
    const SEExtShading* device;
    bool curtain, ext2Flag1;
    int mode0, mode1, mode2, mode3, mode4;
  };
  // The modes widen step by step. Mode 0 wants a covering user input and the flag switched on,
  // mode 1 any user input, mode 2 any device, and mode 3 a device or a curtain wall. Mode 4 is no
  // known mode and gives 0. The flag matters to mode 0 only.
  const Case cases[] = {
      {"no device", nullptr, false, true, 0, 0, 0, 0, 0},
      {"curtain wall without device", nullptr, true, true, 0, 0, 0, 1, 0},
      {"covering input", &cover, false, true, 1, 1, 1, 1, 0},
      {"covering input, flag off", &cover, false, false, 0, 1, 1, 1, 0},
      {"partial input", &partial, false, true, 0, 1, 1, 1, 0},
      {"slab", &slab, false, true, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(1, c.ext2Flag1 ? 1 : 0);
    SEWindow w;
    w.SetFeature(OpeningE::kCurtainWall, c.curtain);
    if (c.device)
      w.SetShading(*c.device);
    EXPECT_EQ(w.HasAllCoverInputExtShading(0), c.mode0);
    EXPECT_EQ(w.HasAllCoverInputExtShading(1), c.mode1);
    EXPECT_EQ(w.HasAllCoverInputExtShading(2), c.mode2);
    EXPECT_EQ(w.HasAllCoverInputExtShading(3), c.mode3);
    EXPECT_EQ(w.HasAllCoverInputExtShading(4), c.mode4);
  }
}

TEST(WindowShading, glass_distance_lengthens_a_slab_only) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  struct Case {
    const char* what;
    SEExtShading::ShadingType kind;
    double ah, av, dist;
    bool keepFlag8;
    double newAh, newAv, newDist;
  };
  // The distance is added to Ah and Av unless the projection is negative: 500 becomes 620 and 0
  // becomes 120, but -300 stays. Values down to -1e-6 still count as 0. Afterwards the distance is
  // 0, so a second call adds nothing; a distance of 1e-6 is dropped without being added. Flag 8
  // and devices other than slabs leave everything as it was.
  const Case cases[] = {
      {"slab", SEExtShading::kSlab, 500, 0, 120, false, 620, 120, 0},
      {"fins drawn negative stay", SEExtShading::kSlab, 500, -300, 120, false, 620, -300, 0},
      {"projection at -1e-6 counts as 0", SEExtShading::kSlab, -1e-6, 0, 120, false, 120 - 1e-6, 120, 0},
      {"distance within 1e-5", SEExtShading::kSlab, 500, 0, 1e-6, false, 500, 0, 0},
      {"standard keeps the distance", SEExtShading::kSlab, 500, 0, 120, true, 500, 0, 120},
      {"shutter", SEExtShading::kShutter, 500, 0, 120, false, 500, 0, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(8, c.keepFlag8 ? 1 : 0);
    SEExtShading d(c.kind);
    d.Slab.Ah = c.ah;
    d.Slab.Av = c.av;
    d.m_dGlsDistExt = c.dist;
    d.AdjustByGlsDistExt();
    EXPECT_NEAR(d.Slab.Ah, c.newAh, 1e-12);
    EXPECT_NEAR(d.Slab.Av, c.newAv, 1e-12);
    EXPECT_NEAR(d.m_dGlsDistExt, c.newDist, 1e-12);
  }
}

// ---- environment shading coefficient ----

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

TEST(WindowEnvShade, texts_give_coefficients_in_0_to_1) {
  struct Case {
    const char* text;
    int storey;
    Vesk::OrientType o;
    double coef;
  };
  // Parts for storeys are separated by a bar, and each holds one number or a bracketed list of
  // facades separated by semicolons. A single part needs no storey key and holds for any storey,
  // so (东:0.9;南:0.6) answers 0.9 for east on storey 5. Whatever is not named is unshaded, 1.0, and
  // finite numbers outside the range are pulled back to 0 or 1.
  const Case cases[] = {
      {"0.75", 1, Vesk::kSouth, 0.75},
      {"", 1, Vesk::kSouth, 1.0},
      {"abc", 1, Vesk::kSouth, 1.0},                        // garbled: unshaded, never 0
      {"-0.3", 1, Vesk::kSouth, 0.0},                       // kept in [0, 1]
      {"1.7", 1, Vesk::kSouth, 1.0},
      {"1层:0.8|3层:0.5", 3, Vesk::kSouth, 0.5},
      {"1层:0.8|3层:0.5", 1, Vesk::kNorth, 0.8},
      {"1层:0.8|3层:0.5", 2, Vesk::kSouth, 1.0},            // no part for the storey
      {"1层:0.8|13层:0.5", 3, Vesk::kSouth, 0.5},           // "3层:" is found inside "13层:"
      {"1层:0.8|3层:(东:0.9;南:0.6;西:0.7;北:0.4)", 3, Vesk::kSouth, 0.6},
      {"1层:0.8|3层:(东:0.9;南:0.6;西:0.7;北:0.4)", 3, Vesk::kNorth, 0.4},
      {"1层:0.8|3层:(东:0.9;南:0.6)", 3, Vesk::kWest, 1.0}, // facade not named
      {"1层:0.8|3层:(东:0.9;南:0.6)", 3, Vesk::kUp, 1.0},   // only the four facades are named
      {"1层:0.8|3层:(东：0.9;南：0.6)", 3, Vesk::kSouth, 0.6}, // full-width colon: one character
      {"(东:0.9;南:0.6)", 5, Vesk::kEast, 0.9},             // one part: no storey key
      // Unknown (NaN), neither unshaded nor fully shaded: the unknown mark, and numbers that are not
      // finite.
      {"－", 1, Vesk::kSouth, kUnknown},
      {"1层:0.8|3层:(东:0.9;南:－)", 3, Vesk::kSouth, kUnknown},
      {"nan", 1, Vesk::kSouth, kUnknown},
      {"inf", 1, Vesk::kSouth, kUnknown},
      {"-inf", 1, Vesk::kSouth, kUnknown},
      {"1e999", 1, Vesk::kSouth, kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const double coef = SEWindow::EnvShadeCoefOfText(c.text, c.storey, c.o);
    // NaN is not equal to anything, itself included, so a comparison with a tolerance would always
    // fail; the unknown case needs its own check.
    if (std::isnan(c.coef))
      EXPECT_TRUE(std::isnan(coef)) << coef;
    else
      EXPECT_NEAR(coef, c.coef, 1e-9);
  }
}

TEST(WindowEnvShade, setting_from_text) {
  struct Case {
    const char* text;
    bool set, pending;
    double coef;
  };
  const Case cases[] = {
      {"", false, false, 0.3}, // nothing changes
      {"0.7", true, false, 0.7},
      {"x", true, false, 1.0},
      {"-2", true, false, 0.0},
      {"3层:0.5|1层:0.2", true, true, 1.0},
      {"nan", true, false, kUnknown},
      {"－", true, false, kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SEWindow w;
    // The start value 0.3 is neither of the usual results 0 and 1, so the empty text can be seen
    // to leave the coefficient untouched and to return false.
    w.SetEnvShadeCoef(0.3);
    EXPECT_EQ(w.SetEnvShadeCoefF(c.text), c.set);
    // Only a text that has to wait for storey and facade is pending, and it reads as 1.0 until it
    // is resolved. An unknown value is final: it is not pending and reads as NaN.
    EXPECT_EQ(w.IsEnvShadeCoefPending(), c.pending);
    if (std::isnan(c.coef))
      EXPECT_TRUE(std::isnan(w.GetEnvShadeCoef())) << w.GetEnvShadeCoef();
    else
      EXPECT_NEAR(w.GetEnvShadeCoef(), c.coef, 1e-6);
  }
}

// ---- copies ----

TEST(WindowCopy, device_and_bay_data_are_copied_deep) {
  SEWall wall;
  SEWindow src;
  src.SetHost(&wall);
  src.SetHandle("2A");
  src.SetLabel("C1[1215]");
  src.SetLocation(XPoint(1, 2, 3));
  src.SetLTSide("侧");
  src.SetLTUp("上");
  src.SetLTDown("下");
  src.SetLintel(new SEGirderData("热桥梁"));
  src.SetShading(OpeningUserInput(0.4, 0.6, 1, 0.2));
  // The bay data is handed over to the window; the pointer is kept here only to check at the end
  // that the source still holds the same object.
  auto* bay = new SEBaywinData;
  bay->SetDepth(600);
  src.SetBaywin(bay);
  src.SetEnvShadeCoef(0.7);

  // A copy must hold equal values in objects of its own: with shared pointers, deleting or
  // changing one window's device would reach the other. The bay data must also point back at the
  // copy, or it would go on asking the source window.
  auto check = [&](const SEWindow& c, bool envCopied) {
    EXPECT_EQ(c.GetLabel(), "C1[1215]");
    EXPECT_EQ(c.GetLocation().y, 2.0);
    EXPECT_EQ(c.GetLTSide(), "侧");
    EXPECT_EQ(c.GetLTUp(), "上");
    EXPECT_EQ(c.GetLTDown(), "下");
    ASSERT_NE(c.GetLintel(), nullptr);
    EXPECT_NE(c.GetLintel(), src.GetLintel());
    ASSERT_NE(c.GetShading(), nullptr);
    EXPECT_NE(c.GetShading(), src.GetShading());
    EXPECT_EQ(c.GetShading()->UserInput.SummerSC, 0.4);
    EXPECT_EQ(c.GetShading()->UserInput.Transparency, 0.2);
    ASSERT_NE(c.GetBaywin(), nullptr);
    EXPECT_NE(c.GetBaywin(), src.GetBaywin());
    EXPECT_EQ(c.GetBaywin()->GetDepth(), 600.0);
    EXPECT_EQ(c.GetBaywin()->GetWindow(), &c);
    EXPECT_NEAR(c.GetEnvShadeCoef(), envCopied ? 0.7 : 1.0, 1e-6);
  };
  SEWindow constructed(src);
  check(constructed, true);
  SEWindow assigned;
  assigned = src;
  check(assigned, true);
  std::unique_ptr<SEObject> clone(src.Clone());
  check(*static_cast<SEWindow*>(clone.get()), true);
  CPtrMap map;
  SEWindow copied;
  src.CopyTo(copied, map);
  // CopyTo differs from construction, assignment and Clone in this one value: the fresh target
  // still has its default 1.0 and not the source's 0.7.
  check(copied, false); // the target keeps its own environment coefficient

  // A source without device or bay data clears the target's.
  SEWindow bare;
  // The target is already filled from the copy above, so this shows that an empty source removes
  // the old device and bay data instead of leaving them behind.
  assigned = bare;
  EXPECT_EQ(assigned.GetShading(), nullptr);
  EXPECT_EQ(assigned.GetBaywin(), nullptr);
  bare.CopyTo(copied, map);
  EXPECT_EQ(copied.GetShading(), nullptr);
  EXPECT_EQ(copied.GetBaywin(), nullptr);
  // The source keeps its own objects.
  EXPECT_EQ(src.GetBaywin(), bay);
  EXPECT_EQ(bay->GetWindow(), &src);
}

TEST(OpeningUnits, insertion_point_and_device_lengths_are_converted) {
  SEWindow w;
  SetFace(w, Upright(PlanRect(1000, 0, 1500, 1500)));
  w.SetWidth(1500);
  w.SetLocation(XPoint(1750, 0, 750));
  SEExtShading s(SEExtShading::kSlab);
  s.m_dGlsDistExt = 200;
  s.Slab.Ah = 600;
  s.Slab.Eh = 150;
  s.Slab.nStar = 0.4;
  s.Shutter.Spacing = 400;
  s.Shutter.iCount = 5;
  w.SetShading(s);
  // The factor turns millimetres into metres. Lengths take it once and areas twice: 1500 * 1500
  // becomes 2.25. Numbers that are no lengths, such as the shutter's count, must come through
  // unchanged.
  w.UnitConvert(0.001);
  EXPECT_NEAR(w.GetLocation().x, 1.75, 1e-12);
  EXPECT_NEAR(w.GetLocation().z, 0.75, 1e-12);
  EXPECT_NEAR(w.GetWidth(), 1.5, 1e-6);
  EXPECT_NEAR(w.GetBaseArea(), 2.25, 1e-9);
  EXPECT_NEAR(w.GetShading()->m_dGlsDistExt, 0.2, 1e-12);
  EXPECT_NEAR(w.GetShading()->Slab.Ah, 0.6, 1e-12);
  EXPECT_NEAR(w.GetShading()->Slab.Eh, 0.15, 1e-12);
  EXPECT_EQ(w.GetShading()->Slab.nStar, 0.4); // a transmittance, not a length
  EXPECT_NEAR(w.GetShading()->Shutter.Spacing, 0.4, 1e-12);
  EXPECT_EQ(w.GetShading()->Shutter.iCount, 5);
}

TEST(WindowBay, side_panel_area_and_unit_conversion_of_the_bay_data) {
  // A bay 1500 wide, 600 deep and 1500 high (mm): outline 1500 x 600; it adds the front, top,
  // bottom and two 600 x 1500 side panels to the exterior surface.
  SEWindow w;
  SetFace(w, Upright(PlanRect(0, 0, 1500, 1500)));
  w.SetWidth(1500);
  EXPECT_EQ(w.CalSideArea(), 0.0); // no bay data
  auto* bay = new SEBaywinData;
  SBaywinData db;
  db.m_nKind = 5;
  db.m_dDepth = 600;
  db.m_dDim2 = 800;
  db.m_dDim3 = 100;
  bay->CopyDbBaywinParam(db);
  // The three areas are in square millimetres: front 2.25e6, plan 0.9e6 and side 0.9e6. The window
  // is as high as it is wide, so take care which 1500 is meant: the height in side, the width in
  // plan.
  const double front = 1500.0 * 1500, plan = 1500.0 * 600, side = 600.0 * 1500;
  bay->SetCurve(2 * 600 + 1500, plan);
  // Volume per window area is a length, here 600 mm, and has to follow the unit conversion.
  // Surface per window area is a pure number, (2.25 + 1.8 + 1.8) / 2.25 = 2.6, the same in either
  // unit.
  bay->SetAdded(plan * 1500 / front, (front + 2 * plan + 2 * side) / front);
  w.SetBaywin(bay);
  EXPECT_NEAR(w.CalSideArea(), side, 1e-6);

  // Converting the window must convert its bay data along with it. The outline length takes the
  // factor once, 2700 to 2.7, and the outline area twice, 0.9e6 to 0.9; the kind is a code and
  // stays 5.
  w.UnitConvert(0.001);
  EXPECT_EQ(bay->GetKind(), 5);
  EXPECT_NEAR(bay->GetDepth(), 0.6, 1e-12);
  EXPECT_NEAR(bay->GetDim2(), 0.8, 1e-12);
  EXPECT_NEAR(bay->GetDim3(), 0.1, 1e-12);
  EXPECT_NEAR(bay->GetCurveLen(), 2.7, 1e-12);
  EXPECT_NEAR(bay->GetCurveArea(), 0.9, 1e-12);
  EXPECT_NEAR(bay->GetAddVolumePerArea(), 0.6, 1e-12); // 1.35 m³ over 2.25 m²
  EXPECT_NEAR(w.CalSideArea(), 0.9, 1e-9);              // the side panel in m²

  // The copy is made after the conversion and must take over the converted numbers as they are;
  // converting again would give a wrong area.
  SEWindow copy(w);
  ASSERT_NE(copy.GetBaywin(), nullptr);
  EXPECT_NEAR(copy.GetBaywin()->GetCurveArea(), 0.9, 1e-12);
  EXPECT_NEAR(copy.CalSideArea(), 0.9, 1e-9);
}

TEST(OpeningPolygon, polygon_set_up_takes_centre_and_width_and_refuses_a_line) {
  struct Case {
    const char* what;
    std::vector<XPoint> pts;
    int result;
    double width;
  };
  // The rectangle gives the width 1200 along x, the middle at x 600 and its own height 3000 as z.
  // Three points at x = 5 have neither width nor area and are refused with 0, as is an empty
  // outline.
  const Case cases[] = {
      {"rectangle", {XPoint(0, 0, 3000), XPoint(1200, 0, 3000), XPoint(1200, 800, 3000), XPoint(0, 800, 3000)}, 1, 1200},
      {"vertical line", {XPoint(5, 0, 0), XPoint(5, 800, 0), XPoint(5, 400, 0)}, 0, 0},
      {"no points", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XPoly2D poly;
    for (const XPoint& p : c.pts)
      poly.AppendNode(p);
    SEWindow w;
    // The call is qualified to run the base class's set-up, not the one SEWindow has for the same
    // arguments. An empty id is enough, as only the outline matters here.
    EXPECT_EQ(w.SEOpening::InitFrom(poly, AcDbObjectId()), c.result);
    if (c.result) {
      EXPECT_NEAR(w.GetWidth(), c.width, 1e-6);
      EXPECT_NEAR(w.GetLocation().x, 600, 1e-9);
      EXPECT_NEAR(w.GetLocation().z, 3000, 1e-9);
      EXPECT_NEAR(w.GetBaseArea(), 1200 * 800, 1e-6);
    }
  }
}

// The lintel finds its construction through its owner, so the owner must be the opening holding it.
TEST(OpeningLintel, the_lintel_is_owned_by_the_opening_that_holds_it_through_copies) {
  SEWindow a;
  a.SetLintel(new SEGirderData);
  // The owner is set by SetLintel itself, since the lintel was created without one.
  EXPECT_EQ(a.GetLintel()->GetOwner(), &a);
  SEWindow b;
  b = a;
  // A copied lintel that still named the first window would look up that window's construction,
  // and would point at a dead object once that window is gone.
  EXPECT_EQ(b.GetLintel()->GetOwner(), &b);
  SEWindow c;
  CPtrMap map;
  a.CopyTo(c, map);
  EXPECT_EQ(c.GetLintel()->GetOwner(), &c);
}

} // namespace
