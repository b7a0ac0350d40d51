// TWorkSetOpeningTypesTest.cpp - the working set's opening types found by label and kind, and the
// leakiest of a set of labels.
#include "settings/TWorkSet.h"

#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SType {
  const char* label;
  int glaz;
  int level; // seal level in force
};

// A working set holding the opening types in this order.
void TWorkSetOpeningTypesFill(TWorkSet& ws, const std::vector<SType>& types) {
  for (const SType& t : types) {
    auto* type = new COpeningType();
    type->SetLabel(t.label);
    type->SetGlazType(t.glaz);
    type->SetSealLevel(t.level);
    ASSERT_EQ(type->GetSealLevel(), t.level) << t.label;
    ws.m_openingTypes.Append(type);
  }
}

XStringList Labels(const std::vector<const char*>& labels) {
  XStringList list;
  for (const char* l : labels)
    list.Append(l);
  return list;
}

// Windows of glazing types 0, 1, 3 and 4, a curtain wall, an entrance door and a unit door.
const std::vector<SType> kTypes = {
    {"C1", COpeningType::GT_WINDOW, 5},        {"C2", COpeningType::GT_BALC_INNER_WIN, 4},
    {"C3", COpeningType::GT_SKYLIGHT, 4},      {"C4", COpeningType::GT_BALC_OUTER_WIN, 5},
    {"MQ", COpeningType::GT_CURTAIN_WALL, 1},  {"M1", COpeningType::GT_EXT_DOOR, 2},
    {"HM", COpeningType::GT_UNIT_DOOR, 3},     {"HM2", COpeningType::GT_UNIT_DOOR, 2},
    {"C1", COpeningType::GT_CURTAIN_WALL, 2},
};

TEST(TWorkSetOpeningTypes, FindByLabelAndGlazingType) {
  TWorkSet ws;
  TWorkSetOpeningTypesFill(ws, kTypes);
  struct Case {
    const char* label;
    int kind;
    int index; // -1: none
  } cases[] = {
      {"C1", COpeningType::GT_WINDOW, 0},
      {"C1", COpeningType::GT_CURTAIN_WALL, 8}, // same label, other glazing type
      {"c1", COpeningType::GT_WINDOW, -1},      // labels compare exactly
      {"C1 ", COpeningType::GT_WINDOW, -1},
      {"MQ", COpeningType::GT_WINDOW, -1},
      {"", COpeningType::GT_WINDOW, -1},
      {nullptr, COpeningType::GT_WINDOW, -1},
  };
  for (const Case& c : cases) {
    const COpeningType* found = ws.FindOpeningType(c.label, c.kind);
    const COpeningType* expected = c.index < 0 ? nullptr : &ws.m_openingTypes[c.index];
    EXPECT_EQ(found, expected) << (c.label ? c.label : "(null)") << " " << c.kind;
  }
}

TEST(TWorkSetOpeningTypes, WorstSealIsTheLowestLevelAmongTheKindsLabels) {
  TWorkSet ws;
  TWorkSetOpeningTypesFill(ws, kTypes);
  struct Case {
    const char* why;
    int kind;
    std::vector<const char*> labels;
    int index; // -1: none
  } cases[] = {
      {"windows only: the curtain wall C1 and the doors are ignored", 0, {"C1", "MQ", "M1", "HM"}, 0},
      {"equal levels give the first", 0, {"C1", "C2", "C3"}, 1},
      {"the leakiest window", 0, {"C1", "C4", "C3"}, 2},
      {"an empty label list", 0, {}, -1},
      {"labels of no window", 0, {"MQ", "X"}, -1},
      {"curtain walls", 1, {"C1", "MQ"}, 4},
      {"curtain walls: only C1", 1, {"C1"}, 8},
      {"unit doors", 2, {"HM", "HM2", "M1"}, 7},
      {"any other kind takes every type", 5, {"M1", "HM", "C4"}, 5},
  };
  for (const Case& c : cases) {
    const XStringList labels = Labels(c.labels);
    const COpeningType* worst = ws.GetWorstSeal(c.kind, labels);
    const COpeningType* expected = c.index < 0 ? nullptr : &ws.m_openingTypes[c.index];
    EXPECT_EQ(worst, expected) << c.why;
  }
  // The bool form: true curtain walls, false windows.
  const XStringList both = Labels({"C1", "MQ"});
  EXPECT_EQ(ws.GetWorstSeal(true, both), &ws.m_openingTypes[4]);
  EXPECT_EQ(ws.GetWorstSeal(false, both), &ws.m_openingTypes[0]);
}

} // namespace
