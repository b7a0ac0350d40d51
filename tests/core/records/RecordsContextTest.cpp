// RecordsContextTest.cpp - the records' questions to the model layer without a provider: reported,
// and answered so that nothing passes for a result.
#include "records/CPrRoom.h"
#include "records/CPrWall.h"
#include "records/RecordsContext.h"

#include "core/records/RecordTestUtil.h"
#include "support/MissingProviderCheck.h"

#include "buildings/BuildingBuilder.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

namespace {

class NoRecordsProvider {
public:
  NoRecordsProvider() : m_saved(g_RecordsContext.Install(nullptr)) {}
  ~NoRecordsProvider() { g_RecordsContext.Install(m_saved); }
  NoRecordsProvider(const NoRecordsProvider&) = delete;
  NoRecordsProvider& operator=(const NoRecordsProvider&) = delete;

private:
  IRecordsContext* m_saved;
};

using RecordsContext = RecordDrawing;

TEST_F(RecordsContext, questions_without_a_provider_are_reported) {
  BuildingBuilder b(*db);
  const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(3000, 0), TDbWall::kInner);
  const AcDbObjectId space = b.AddSpace(MakeRectPoly(0, 0, 3000, 3000), "卧室", 0, 3000.0, {wall});
  PlantXrecord(space, "OSTREVA_ROOM_XREC", RBList(301, "", 301, "", 301, "卧室"));
  ExpectMissingProvider expect;
  NoRecordsProvider none;
  EXPECT_EQ(RecordsIsAnHuiStd(), 0);
  WithRead(wall, [](AcDbEntity* e) { EXPECT_EQ(CPrWall::GetGirderStructID2(e), -1); });
  WithWrite(space, [](AcDbEntity* e) { CPrRoom::SetUsing(e, "楼梯间"); });
  // The space's own change is made; its walls, which the model layer turns, are not.
  WithRead(space, [](AcDbEntity* e) { EXPECT_EQ(TDbSpace::cast(e)->GetName(), "楼梯间"); });
  WithRead(wall, [](AcDbEntity* e) { EXPECT_EQ(TDbWall::cast(e)->GetCatalog(), TDbWall::kInner); });
  ASSERT_EQ(expect.Reports().size(), 3u);
  for (const std::string& report : expect.Reports())
    EXPECT_NE(report.find("records"), std::string::npos) << report;
}

} // namespace
