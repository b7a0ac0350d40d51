// QelIdGraphDrawingTest.cpp - a chart as an entity of a drawing: its class is made by the drawing
// reader, its frame settings travel through the drawing file (which files objects by their DXF
// groups), and an entity open only for reading refuses changes.
#include "PsChartTestUtil.h"

#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/DwxFile.h"

namespace {

using ChartDrawing = PsChartTest;

AcDbObjectId AddToModelSpace(AcDbDatabase& db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id;
  if (ms->appendAcDbEntity(id, ent) == Acad::eOk)
    ent->close();
  ms->close();
  return id;
}

TEST_F(ChartDrawing, chart_frame_survives_the_drawing_file_and_reading_refuses_changes) {
  QelIdGraph::rxInit();
  acrxBuildClassHierarchy();
  AcDbDatabase db;
  auto* c = new QelIdGraph(AcGePoint3d(100, 200, 0));
  c->SetAirPress(97000.0);
  CPsPoint n(c), w(c);
  n.Set_T_Fa(26, 55);
  n.SetName("室内");
  w.Set_T_Fa(34, 60);
  w.SetName("W");
  ASSERT_EQ(c->AddPoint(n), 0);
  ASSERT_EQ(c->AddPoint(w), 1);
  CPsLine l(c);
  l.SetStartPoint(1), l.SetEndPoint(0), l.SetAirflow(3.5);
  ASSERT_EQ(c->AddLine(l), 0);
  const AcDbObjectId id = AddToModelSpace(db, c);
  ASSERT_FALSE(id.isNull());

  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "chart.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  QelIdGraph* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, backId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(r->GetOrigin(), AcGePoint3d(100, 200, 0));
  EXPECT_EQ(r->GetAirPress(), 97000.0);
  EXPECT_EQ(r->GetHumidityUnitLength(), 6.239999999999999);
  r->close();

  // The original, open for reading: every change is refused before it happens.
  ASSERT_EQ(acdbOpenObject(r, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(r->SetAirPress(1.0), Acad::eNotOpenForWrite);
  EXPECT_FALSE(r->AddEqualHumidity(1.5));
  EXPECT_EQ(r->AddPoint(n), -1);
  EXPECT_FALSE(r->RemoveLineAt(0));
  EXPECT_FALSE(r->RemovePointAt(0) || r->RemoveAllLine());
  EXPECT_EQ(r->GetAirPress(), 97000.0);
  EXPECT_EQ(r->GetPointCount(), 2);
  EXPECT_EQ(r->GetLineCount(), 1);
  EXPECT_EQ(r->GetEqualHumidityCount(), 22);
  r->close();
}

} // namespace
