// EnvelopeFixture.cpp - the drawings of the envelope tools' tests.
#include "EnvelopeFixture.h"

#include "app/CurWorkSet.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"

#include <numbers>

// Gives each test an empty current drawing and makes the fixture's own m_ws the current working
// set, remembering the drawing and set that were current before so that TearDown can put them
// back.
void EnvelopeDrawing::SetUp() {
  RegisterArchEntities();
  m_previous = acDocManager->curDocument();
  m_doc = acDocManager->newDocument();
  ASSERT_NE(m_doc, nullptr);
  acDocManager->setCurDocument(m_doc);
  m_prevWs = GetCurWorkSet();
  m_ws.m_curEnvSetting.SetProjectType(1);
  m_ws.m_curEnvSetting.SetAutoCompassAng(0);
  m_ws.m_curEnvSetting.SetAngle(std::numbers::pi / 2);
  SetCurWorkSet(&m_ws);
}

void EnvelopeDrawing::TearDown() {
  // The global must let go of m_ws first: it is a member and dies with the fixture.
  SetCurWorkSet(m_prevWs);
  // GoogleTest runs TearDown even after the assertion in SetUp has failed, and m_doc is then null.
  if (m_doc)
    acDocManager->closeDocument(m_doc);
  if (m_previous)
    acDocManager->setCurDocument(m_previous);
}

AcDbDatabase& EnvelopeDrawing::Db() { return *m_doc->database(); }

std::vector<AcDbObjectId> EnvelopeDrawing::DrawRoom(const std::vector<SWindow>& windows) {
  constexpr double X = 12000.0, Y = 6000.0, H = 3000.0;
  BuildingBuilder b(Db());
  // The frame encloses the room with 5000 mm to spare left and below, 8000 right and 9000 above.
  b.AddFrame(XPoint(-5000, -5000), XPoint(20000, 15000), "1", H);
  b.WriteFloorTable();
  const XPoint p0(0, 0), p1(X, 0), p2(X, Y), p3(0, Y);
  // Counter-clockwise: the outside on each wall's right (side 1).
  m_walls[kSouth] = b.AddWall(p0, p1, 2, H, 240.0, 1);
  m_walls[kEast] = b.AddWall(p1, p2, 2, H, 240.0, 1);
  m_walls[kNorth] = b.AddWall(p2, p3, 2, H, 240.0, 1);
  m_walls[kWest] = b.AddWall(p3, p0, 2, H, 240.0, 1);
  std::vector<AcDbObjectId> ids;
  // Each window looks its host up in m_walls by the Wall enumerator, so all four walls must be
  // drawn before this loop.
  for (const SWindow& w : windows)
    ids.push_back(b.AddWindow(m_walls[w.wall], w.along, w.width, 1500.0, 900.0, w.label));
  const std::vector<AcDbObjectId> walls(std::begin(m_walls), std::end(m_walls));
  b.AddSpace(MakeRectPoly(0, 0, X, Y), "房间1", 0, H, walls);
  // An outer storey outline runs clockwise.
  XPoly2D outline = MakeRectPoly(0, 0, X, Y);
  outline.Reverse();
  b.AddSpace(outline, "楼层轮廓", 1, H, walls);
  return ids;
}
