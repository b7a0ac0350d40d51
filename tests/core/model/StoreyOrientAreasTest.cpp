// StoreyOrientAreasTest.cpp - the facade space areas entered on the drawing's floor frames reach the
// storeys the frames list, under the parent standards that use them.
#include "model/SEBuilding.h"

#include "ElementTestUtil.h"
#include "core/records/RecordTestUtil.h"

#include "records/CPrRoom.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "draftkernel/TDbFloorFrame.h"

#include <gtest/gtest.h>

namespace {

class StoreyOrientAreas : public RecordDrawing {
protected:
  void AddFrame(const char* storeys, double sn, double ew) {
    auto* f = new TDbFloorFrame;
    f->SetCorners(XPoint(0, 0), XPoint(10000, 10000));
    f->SetFloorText(storeys);
    const AcDbObjectId id = AddToModelSpace(f, 1, db);
    WithWrite(id, [&](AcDbEntity* e) {
      CPrRoom::SetSNSpcArea(e, sn);
      CPrRoom::SetEWSpcArea(e, ew);
    });
  }
};

TEST_F(StoreyOrientAreas, the_areas_of_each_frame_go_to_the_storeys_it_lists) {
  AddFrame("1,3", 30.0, 10.0);
  AddFrame("9", 5.0, 5.0); // no storey 9
  for (int parent : {5, 6, 7, 4, 0}) {
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetParentStd(parent);
    SEBuilding b;
    SEStorey* s1 = AddStorey(b, 1);
    SEStorey* s2 = AddStorey(b, 2);
    SEStorey* s3 = AddStorey(b, 3);
    SetStoreyOrientAreas(b);
    const bool used = parent >= 5;
    EXPECT_EQ(s1->GetSNSpcArea(), used ? 30.0 : 0.0) << parent;
    EXPECT_EQ(s1->GetEWSpcArea(), used ? 10.0 : 0.0) << parent;
    EXPECT_EQ(s2->GetSNSpcArea(), 0.0) << parent;
    EXPECT_EQ(s3->GetSNSpcArea(), used ? 30.0 : 0.0) << parent;
  }
}

} // namespace
