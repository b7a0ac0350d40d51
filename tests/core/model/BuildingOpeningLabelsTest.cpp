// BuildingOpeningLabelsTest.cpp - the opening labels of a storey range: external windows of the
// external and gable walls, entrance doors of the party walls, doors to an open balcony, once each,
// suffixes cut, an empty label reported.
#include "QuantityFixture.h"

#include "model/SEBalcony.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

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

// Storeys 1 and 2, each with a south external wall from x 0 to 10 holding the exterior doors "M1"
// (its middle at x 2) and "M2" (at x 8), and an inner wall holding a door "KM1" whose opening type is
// 开敞阳台外门; storey 2 also has a door of the model's balcony kind "YM1" in a north wall. An open
// balcony lies along the south wall from x 1 to 4 on storey 1 (its edge on the wall without rail),
// an enclosed one at the same place on storey 2.
struct BalconyDoorBench {
  BalconyDoorBench() {
    qb.Building().SetWorkSet(&ws);
    auto* type = new COpeningType;
    type->SetLabel("KM1");
    type->SetGlazType(COpeningType::GT_OPEN_BALC_DOOR);
    ws.m_openingTypes.Append(type);
    for (int n = 1; n <= 2; ++n) {
      SEStorey* st = qb.AddStorey(n, 1, 3.0 * (n - 1));
      SESpace* room = qb.AddSpace(st);
      SEWall* south = qb.AddWall(st, room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
      Door(south, SEEnclosure::kExtDoor, "M1", 2.0);
      Door(south, SEEnclosure::kExtDoor, "M2", 8.0);
      if (n == 2) {
        SEWall* north = qb.AddWall(st, room, 10, 5, 0, 5, 0.0, Vesk::kNorth);
        Door(north, SEEnclosure::kBalconyExtDoor, "YM1", 5.0);
      }
      SEWall* inner = qb.AddWall(st, room, 5, 0, 5, 5, 0.0, Vesk::kEast);
      inner->SetEnclosureType(SEEnclosure::kInnerWall);
      Door(inner, SEEnclosure::kInnerDoor, "KM1", 5.0);
      // Edge 2 of the outline runs along the wall, from x 4 back to x 1.
      XPoly2D outline;
      for (const XPoint& p : {XPoint(1, -1.5), XPoint(4, -1.5), XPoint(4, 0), XPoint(1, 0)})
        outline.AppendNode(p);
      auto* balcony = new SEBalcony;
      balcony->SetOutline2d(outline);
      balcony->SetRailEdge(1u << 2);
      balcony->SetClosed(n == 2);
      balcony->SetStorey(st);
      st->GetBalconys().Append(balcony);
    }
  }
  void Door(SEWall* wall, SEEnclosure::EnclosureType kind, const char* label, double x) {
    SEWindow* door = qb.AddWindow(wall, 0.9, 2.1);
    door->SetEnclosureType(kind);
    door->SetLabel(label);
    const XPoint& s = wall->GetStartPoint();
    const XPoint& e = wall->GetEndPoint();
    // The middle of the door's width on the wall's axis.
    door->SetLocation(s.x == e.x ? XPoint(s.x, x, s.z) : XPoint(x, s.y, s.z));
  }
  TWorkSet ws;
  QuantityBuilding qb;
};

// A door opens onto an open balcony when the model takes it for a balcony door, when it is an
// exterior door whose middle lies on the balcony's edge along its wall (M1 on storey 1, not M2 beyond
// the edge, nor M1 where the balcony is enclosed), or when its opening type says so, wherever it is.
TEST(BuildingOpeningLabels, DoorsToAnOpenBalcony) {
  BalconyDoorBench b;
  const struct {
    int from, to;
    std::vector<std::string> labels;
  } cases[] = {
      {1, 1, {"X", "M1", "KM1"}},
      {2, 2, {"X", "YM1", "KM1"}},
      {1, 2, {"X", "M1", "KM1", "YM1"}},
      {3, 9, {"X"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
    XStringList labels;
    labels.Append("X");
    EXPECT_TRUE(b.qb.Building().GetOpenBalcDoorLabels(c.from, c.to, labels));
    EXPECT_EQ(Texts(labels), c.labels);
  }
  // Without the balconies of the model (an installation that leaves them out) the exterior door is
  // no balcony door; the balcony kind and the opening type still tell.
  for (int i = 0; i < b.qb.Building().GetStoreys().Length(); ++i)
    b.qb.Building().GetStoreys()[i].GetBalconys().Reset();
  XStringList labels;
  EXPECT_TRUE(b.qb.Building().GetOpenBalcDoorLabels(1, 2, labels));
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"KM1", "YM1"}));
}

} // namespace
