// CopiedGroupIdTest.cpp - construction ids on the drawing re-pointed at the copies of their groups.
#include "model/CCopiedGroupIdScanner.h"

#include "model/SEBuilding.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbHandle.h"
#include "draftkernel/DrawingSpace.h"

#include <gtest/gtest.h>

namespace {

// The tests give drawing lines construction ids, build a model whose walls and windows point at
// those lines by handle text, and run the scanner over the building with a map from old ids to the
// ids of copies. The ids are then read back from the drawing, not from the model, so the handle is
// the only link between the two. Objects, handles and model elements must all be in place before
// Scan.
struct SIds {
  long own, girder1, girder2;
};

// A drawing object carrying the three ids, and its handle text.
std::string Object(AcDbDatabase& db, const SIds& ids, AcDbObjectId& id) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  id = AddToModelSpace(line, 0, &db); // the ids live in the object's dictionary: in a drawing only
  CPrThermoObject::SetStructIDTo(line, ids.own);
  CPrWall::SetGirderStructID1(line, ids.girder1);
  CPrWall::SetGirderStructID2(line, ids.girder2);
  line->close();
  // A 64-bit handle takes at most 16 hex digits plus the terminator, so the buffer has room to
  // spare.
  char hex[32] = {};
  id.handle().getIntoAsciiBuffer(hex);
  return hex;
}

SIds Read(const AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
  const SIds ids{CPrThermoObject::GetStructIDFrom(ent), CPrWall::GetGirderStructID1(ent), CPrWall::GetGirderStructID2(ent)};
  ent->close();
  return ids;
}

TEST(CCopiedGroupIdScanner, rewrites_the_ids_of_the_copied_groups) {
  AcDbDatabase db;
  // A key is a group's name followed by its old id, and the value is the copy's id as text. The
  // entries giving 99 and 81 are traps: no case expects either number, although ids 12 and 8 occur
  // on an external wall and on a plain window.
  CopiedGroupIdMap map = {{"阳台隔墙12", "57"}, {"外墙12", "99"}, {"热桥梁3", "30"}, {"热桥板4", "40"},
                          {"天窗8", "80"}, {"外窗8", "81"}};
  SEBuilding building;
  SEStorey* storey = NewStorey(&building);
  building.GetStoreys().Append(storey);
  struct Case {
    const char* what;
    int border;     // wall border kind (-1: a window in an exterior wall)
    bool louver;    // the window is a skylight
    SIds before, after;
  } cases[] = {
      {"balcony partition wall: own id and girders", SEWall::kBorderUnheatedBalcony, false, {12, 3, 4}, {57, 30, 40}},
      {"external wall: girders only", SEWall::kBorderNormal, false, {12, 3, 4}, {12, 30, 40}},
      {"ids without entry stay", SEWall::kBorderNormal, false, {12, 5, 6}, {12, 5, 6}},
      {"skylight", -1, true, {8, 3, 4}, {80, 3, 4}},
      {"other windows are not touched", -1, false, {8, 3, 4}, {8, 3, 4}},
  };
  // Runs parallel to cases, because the results are checked only after one scan over all the
  // elements.
  std::vector<AcDbObjectId> ids;
  for (const Case& c : cases) {
    AcDbObjectId id;
    const std::string handle = Object(db, c.before, id);
    ids.push_back(id);
    SEWall* wall = NewWall(&building);
    wall->SetStorey(storey);
    wall->SetCatalog(SEWall::kCatalogExterior);
    storey->AddWall(wall);
    if (c.border >= 0) {
      wall->SetBorder(c.border);
      wall->SetHandle(handle);
    } else {
      // Only the window gets the handle here, not its host wall. Girder ids 3 and 4 must stay on
      // its object even though the map has entries for both.
      SEWindow* window = NewWindow(&building);
      window->SetHost(wall);
      window->SetFeature(SEEnclosure::kLouver, c.louver);
      window->SetHandle(handle);
      wall->AddOpening(window);
    }
  }
  CCopiedGroupIdScanner scanner(map, &db);
  building.Scan(scanner);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const SIds got = Read(ids[i]);
    EXPECT_EQ(got.own, cases[i].after.own) << cases[i].what;
    EXPECT_EQ(got.girder1, cases[i].after.girder1) << cases[i].what;
    EXPECT_EQ(got.girder2, cases[i].after.girder2) << cases[i].what;
  }
}

// A copy id that is not one whole number is no copy: the part keeps its own id, never the leading
// digits of the text nor 0.
TEST(CCopiedGroupIdScanner, a_copy_id_that_is_not_one_whole_number_is_no_copy) {
  for (const char* copy : {"abc", "57abc", "1,5", "", "1e400"}) {
    SCOPED_TRACE(copy);
    AcDbDatabase db;
    // The valid entry for the second girder is the control: 4 becoming 40 shows that the scan
    // reached this object, so 12 and 3 stay because their copy texts were rejected.
    CopiedGroupIdMap map = {{"阳台隔墙12", copy}, {"热桥梁3", copy}, {"热桥板4", "40"}};
    SEBuilding building;
    SEStorey* storey = NewStorey(&building);
    building.GetStoreys().Append(storey);
    AcDbObjectId id;
    const std::string handle = Object(db, {12, 3, 4}, id);
    SEWall* wall = NewWall(&building);
    wall->SetStorey(storey);
    wall->SetCatalog(SEWall::kCatalogExterior);
    storey->AddWall(wall);
    // With a normal border the own id would stay 12 whatever the text, and the check on it would
    // prove nothing.
    wall->SetBorder(SEWall::kBorderUnheatedBalcony);
    wall->SetHandle(handle);
    CCopiedGroupIdScanner scanner(map, &db);
    building.Scan(scanner);
    const SIds got = Read(id);
    EXPECT_EQ(got.own, 12);
    EXPECT_EQ(got.girder1, 3);
    EXPECT_EQ(got.girder2, 40);
  }
}

} // namespace
