// BuildingOpeningLabelsTest.cpp - the opening labels of a storey range: external windows of the
// external and gable walls, entrance doors of the party walls, once each, suffixes cut, an empty
// label reported.
#include "QuantityFixture.h"

#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Texts(const XStringList& list) {
  std::vector<std::string> out;
  for (const auto& s : list)
    out.push_back(s);
  return out;
}

// Storeys 1 to 3; on each an external wall with windows "C1" and "B[1234]", a gable wall with "G<n>",
// an internal wall with a window "N" and a party wall with an entrance door "M<n>".
struct LabelBench {
  LabelBench() {
    for (int n = 1; n <= 3; ++n) {
      SEStorey* st = qb.AddStorey(n, 1, 3.0 * (n - 1));
      SESpace* room = qb.AddSpace(st);
      SEWall* ext = qb.AddWall(st, room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
      qb.AddWindow(ext, 1, 1)->SetLabel("C1");
      qb.AddWindow(ext, 1, 1)->SetLabel("B[1234]");
      SEWall* gable = qb.AddWall(st, room, 10, 0, 10, 5, 0.0, Vesk::kEast);
      gable->SetEnclosureType(SEEnclosure::kGableWall);
      qb.AddWindow(gable, 1, 1)->SetLabel(("G" + std::to_string(n)).c_str());
      SEWall* inner = qb.AddWall(st, room, 0, 5, 10, 5, 0.0, Vesk::kNorth);
      inner->SetEnclosureType(SEEnclosure::kInnerWall);
      qb.AddWindow(inner, 1, 1)->SetLabel("N");
      SEWall* party = qb.AddWall(st, room, 0, 0, 0, 5, 0.0, Vesk::kWest);
      party->SetEnclosureType(SEEnclosure::kPartyWall);
      SEWindow* door = qb.AddWindow(party, 1, 2);
      door->SetEnclosureType(SEEnclosure::kEntranceDoor);
      door->SetLabel(("M" + std::to_string(n)).c_str());
    }
  }
  QuantityBuilding qb;
};

TEST(BuildingOpeningLabels, WindowsAndEntranceDoorsOfAStoreyRange) {
  LabelBench b;
  XStringList labels;
  labels.Append("X");
  EXPECT_TRUE(b.qb.Building().GetExtWinLabels(2, 3, labels));
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"X", "C1", "B", "G2", "G3"}));
  XStringList doors;
  EXPECT_TRUE(b.qb.Building().GetDepartDoorLabels(-999, 1, doors));
  EXPECT_EQ(Texts(doors), (std::vector<std::string>{"M1"}));
  XStringList none;
  EXPECT_TRUE(b.qb.Building().GetExtWinLabels(4, 9, none));
  EXPECT_EQ(none.Length(), 0);
}

TEST(BuildingOpeningLabels, AnEmptyLabelIsReportedAndStillListed) {
  LabelBench b;
  b.qb.Building().GetStoreys()[0].GetWalls()[0].GetOpenings()[0].SetLabel("");
  XStringList labels;
  EXPECT_FALSE(b.qb.Building().GetExtWinLabels(1, 3, labels));
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"", "B", "G1", "C1", "G2", "G3"}));
}

} // namespace
