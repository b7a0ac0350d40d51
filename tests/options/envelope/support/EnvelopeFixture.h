// EnvelopeFixture.h - drawings for the envelope tools' tests: a fresh drawing made current with a
// working set of its own (north up the drawing), and a one-storey, one-room building whose windows
// stand where the test puts them.
#pragma once

#include "settings/TWorkSet.h"

#include "cad/AcDbObjectId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AcApDocument;
class AcDbDatabase;

class EnvelopeDrawing : public ::testing::Test {
public:
  // A window of the one-room building: its wall, position along the wall to its middle, width and
  // label (mm; 1500 high on a 900 sill).
  enum Wall { kSouth, kEast, kNorth, kWest };
  struct SWindow {
    Wall wall;
    double along, width;
    std::string label;
  };

protected:
  void SetUp() override;
  void TearDown() override;
  AcDbDatabase& Db();

  // Draws the storey "1" of one room of 12000 x 6000 mm, 3000 mm high, with exterior walls all
  // round (south along +x from the origin) and the windows; returns the windows' ids in order.
  std::vector<AcDbObjectId> DrawRoom(const std::vector<SWindow>& windows);

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  TWorkSet* m_prevWs = nullptr;
  TWorkSet m_ws;
  AcDbObjectId m_walls[4];
};
