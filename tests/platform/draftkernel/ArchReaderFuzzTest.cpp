// ArchReaderFuzzTest.cpp - the sample drawing with damaged entity items (values out of range, of
// the wrong kind, missing or repeated) through the drawing reader: a read either fails with a
// message or gives entities whose derived geometry can be asked for without harm.
#include "ArchTestUtil.h"

#include "base/FileIO.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/TDbRoof.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include <random>

namespace {

constexpr int kRounds = 150;

// Damages one to three (code, value) items of the drawing's objects.
std::string DamageItems(const std::string& text, std::mt19937& rng) {
  static const char* values[] = {"-1", "0", "99999999", "-2147483648", "1e308", "nan", "inf", "x", "", "1 2",
                                 "7FFFFFFF", "3.5"};
  std::vector<std::pair<size_t, size_t>> items; // position and length of each <i .../>
  for (size_t at = text.find("<i c="); at != std::string::npos; at = text.find("<i c=", at + 1))
    items.emplace_back(at, text.find("/>", at) + 2 - at);
  std::string s = text;
  const int edits = 1 + static_cast<int>(rng() % 3);
  for (int e = 0; e < edits; ++e) {
    const auto [at, len] = items[rng() % items.size()];
    const std::string item = text.substr(at, len);
    std::string changed;
    switch (rng() % 3) {
    case 0: { // another value
      const size_t v = item.find(" v=\"");
      if (v == std::string::npos)
        continue;
      const size_t end = item.find('"', v + 4);
      changed = item.substr(0, v + 4) + values[rng() % std::size(values)] + item.substr(end);
      break;
    }
    case 1: changed = ""; break;          // left out
    default: changed = item + item; break; // repeated
    }
    // Edits run back from the end so that earlier positions stay valid: apply to a fresh copy.
    const size_t pos = s.find(item);
    if (pos != std::string::npos)
      s.replace(pos, item.size(), changed);
  }
  return s;
}

void UseEverything(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(GetEntityFromDatabase(ids, &db));
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbExtents ext;
    e->getGeomExtents(ext);
    AcDbVoidPtrArray pieces;
    if (e->explode(pieces) == Acad::eOk)
      for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);
    if (const TDbWall* w = TDbWall::cast(e)) {
      w->GetStdSideArea1(0);
      XPoly2D p;
      w->GetProfileOutline(2, p);
      w->GetPlanOutline(p);
    }
    if (const TDbRoof* r = TDbRoof::cast(e))
      r->GetFaceArea();
    e->close();
  }
  std::vector<SFloorData1> lines;
  std::vector<SFloorData3> storeys;
  if (GetFloorData(lines, &db) != 0)
    ExpandFloorData(lines, storeys);
}

TEST(ArchReaderFuzz, DamagedItemsFailCleanlyOrReadIntoUsableEntities) {
  RegisterArchEntities();
  std::string seed;
  ASSERT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx", seed));
  std::mt19937 rng(7);
  int read = 0, refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = DamageItems(seed, rng);
    AcDbDatabase db(false);
    std::string error;
    if (DwxFile::read(text, "damaged.dwx", db, error) != Acad::eOk) {
      ++refused;
      EXPECT_NE(error.find("damaged.dwx"), std::string::npos) << error;
      continue;
    }
    ++read;
    UseEverything(db);
    std::string again;
    EXPECT_EQ(DwxFile::write(db, again, error), Acad::eOk) << error;
  }
  // Both outcomes occur, or the damage is not reaching the entities.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

} // namespace
