// LeaveBayWinSlabTest.cpp - shallow bay-window parts leave a list of weighted items: slabs by their
// reach, side walls by their width, at the limit in metres and in drawing millimetres.
#include "model/LeaveBayWinSlab.h"

#include "ElementTestUtil.h"

#include "model/SCalMeanValue.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Sets the standard's bay-window depth limit (m) by reading it from a standard file.
void LoadDepthLimit(double metres) {
  const std::string path = StrFormat("%sbaydepth-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(StrFormat("[凸窗处理]\n凸出长度=%.3f\n", metres), bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
  ASSERT_DOUBLE_EQ(CVesStdSetting::g_stdSet.GetBayWinProtrude(), metres);
}

enum Part { kTopSlab, kSideWall, kBottomSlab, kMainWindowWall, kPlainWall };

// One element of that part on a storey of a building in the given unit state, `depth` deep (a
// slab's reach over its 2-unit width, a side wall's width), and its item.
struct LeaveBayWinSlabBench {
  SEBuilding building;
  SEStorey* storey = AddStorey(building, 1);
  SESpace* room = nullptr;

  explicit LeaveBayWinSlabBench(SEBuilding::UnitConversion unit) {
    building.SetUnitMode(unit);
    room = NewSpace(&building);
    room->SetStorey(storey);
    storey->AddSpace(room);
  }

  SCalItem* Item(Part part, double depth) {
    SEEnclosure* e = nullptr;
    if (part == kTopSlab || part == kBottomSlab) {
      SEFloor* f = NewFloor(&building);
      SetFace(*f, PlanRect(0, 0, 2, depth));
      f->SetWidth(2.0);
      f->SetStorey(storey);
      if (part == kTopSlab)
        f->SetDownSpace(room); // a roof over the room
      else
        f->SetUpSpace(room);   // a bay's bottom slab on the first storey: over outdoor air
      storey->GetFloors().Append(f);
      e = f;
    } else {
      SEWall* w = NewWall(&building);
      w->SetStorey(storey);
      w->SetCatalog(SEWall::kCatalogExterior);
      w->SetEnclosureType(SEEnclosure::kExtWall);
      w->SetLeftSpace(room);
      w->SetWidth(depth);
      storey->AddWall(w);
      e = w;
    }
    e->SetFeature(SEEnclosure::kBayWindowPart, part != kPlainWall);
    e->SetFeature(SEEnclosure::kBayMainWindow, part == kMainWindowWall);
    auto* item = new SCalItem;
    item->m_pElement = e;
    item->m_pStorey = storey;
    return item;
  }
};

TEST(LeaveBayWinSlab, PartsAtOrWithinTheDepthLimitGoInMetresAndMillimetres) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  LoadDepthLimit(0.5);
  const struct {
    const char* what;
    SEBuilding::UnitConversion unit;
    Part part;
    double depth;
    bool stays;
  } cases[] = {
      {"slab exactly at the limit (m)", SEBuilding::kUnitMeter, kTopSlab, 0.5, false},
      {"slab 0.4 mm deeper: equal at 3 decimals", SEBuilding::kUnitMeter, kTopSlab, 0.5004, false},
      {"slab 1 mm deeper", SEBuilding::kUnitMeter, kTopSlab, 0.501, true},
      {"slab shallower", SEBuilding::kUnitMeter, kTopSlab, 0.3, false},
      {"side wall exactly at the limit (m)", SEBuilding::kUnitMeter, kSideWall, 0.5, false},
      {"side wall deeper", SEBuilding::kUnitMeter, kSideWall, 0.6, true},
      {"slab exactly at the limit (mm)", SEBuilding::kUnitMM, kTopSlab, 500.0, false},
      {"slab 0.4 mm deeper: equal at 0 decimals", SEBuilding::kUnitMM, kTopSlab, 500.4, false},
      {"slab 1 mm deeper (mm)", SEBuilding::kUnitMM, kTopSlab, 501.0, true},
      {"side wall at the limit (mm)", SEBuilding::kUnitMM, kSideWall, 500.0, false},
      {"side wall deeper (mm)", SEBuilding::kUnitMM, kSideWall, 600.0, true},
      // The metre limit is not compared unscaled with millimetres: 0.6 mm is shallow.
      {"slab of 0.6 in a millimetre model", SEBuilding::kUnitMM, kTopSlab, 0.6, false},
      // Neither slab nor exterior wall: no depth, always goes however deep.
      {"bottom slab", SEBuilding::kUnitMeter, kBottomSlab, 2.0, false},
      {"the bay's main window part", SEBuilding::kUnitMeter, kMainWindowWall, 0.1, true},
      {"not a bay part", SEBuilding::kUnitMeter, kPlainWall, 0.1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LeaveBayWinSlabBench bench(c.unit);
    SCalMeanValue items;
    SCalItem* before = bench.Item(kPlainWall, 4.0);
    SCalItem* item = bench.Item(c.part, c.depth);
    auto* column = new SCalItem(*item); // a column of the same element is not a bay part item
    column->m_iType = SCalItem::kColumnStart;
    items.Append(before);
    items.Append(item);
    items.Append(column);
    LeaveBayWinSlab(items);
    ASSERT_EQ(items.Length(), c.stays ? 3 : 2);
    EXPECT_EQ(items[0], before);
    EXPECT_EQ(items[c.stays ? 2 : 1], column);
  }
}

TEST(LeaveBayWinSlab, AListWithoutBayPartsStaysWhole) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  LoadDepthLimit(0.5);
  LeaveBayWinSlabBench bench(SEBuilding::kUnitMeter);
  SCalMeanValue items;
  items.Append(bench.Item(kPlainWall, 0.1));
  items.Append(new SCalItem); // no element
  items.Append(bench.Item(kPlainWall, 3.0));
  LeaveBayWinSlab(items);
  EXPECT_EQ(items.Length(), 3);
}

} // namespace
