// WallColumnRecordsTest.cpp - the wall record's single values and their edge cases, the girder
// height, the Anhui default girder, the column, curtain-wall and balcony records.
#include "records/CPrBalcony.h"
#include "records/CPrColumn.h"
#include "records/CPrCurtainWall.h"
#include "records/CPrWall.h"
#include "records/CWallXrecData.h"
#include "records/CustomClasses.h"
#include "records/CloseBalcData.h"
#include "records/StructIdXrec.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "cad/AcutResbuf.h"
#include "draftkernel/XrecordChain.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include <functional>

namespace {

using WallRecords = RecordDrawing;

// The text of item `index` (1-based) of the entity's wall xrecord; "" when missing.
std::string WallXrecItem(const AcDbEntity* e, int index) {
  resbuf* chain = GetXrecordChain(e, "OSTREAV_WALL_XREC");
  std::string text;
  int i = 1;
  for (resbuf* rb = chain; rb != nullptr; rb = rb->rbnext, ++i)
    if (i == index && rb->resval.rstring != nullptr)
      text = rb->resval.rstring;
  acutRelRb(chain);
  return text;
}

TEST_F(WallRecords, edge_cases_of_the_wall_values) {
  struct Case {
    const char* what;
    std::function<void(AcDbEntity*)> write; // may be empty: a bare wall
    std::function<void(const AcDbEntity*)> check;
  };
  const Case cases[] = {
      {"a bare wall reads the defaults", nullptr,
       [](const AcDbEntity* e) {
         EXPECT_EQ(CPrWall::GetGirderHeight1(e), 200.0);
         EXPECT_EQ(CPrWall::GetGirderHeight2(e), 120.0);
         EXPECT_EQ(CPrWall::GetBorderType(e), -1);
         EXPECT_EQ(CPrWall::GetGirderStructID1(e), -1);
         EXPECT_EQ(CPrWall::GetGirderStructID2(e), -1);
         EXPECT_EQ(CPrWall::GetGirderAntiFireStructID1(e), -1);
         EXPECT_EQ(CPrWall::GetGirderAntiFireStructID2(e), -1);
         EXPECT_EQ(CPrWall::GetAntiFireStructID(e), -1);
         EXPECT_EQ(CPrWall::GetUnderGroundAreaScale(e), 0.0);
         EXPECT_EQ(CPrWall::GetLTRoof(e), "");
         EXPECT_EQ(CPrWall::GetIsBalcExtWall(e), 0);
       }},
      {"border 4 reads a share of 1.0 whatever is stored",
       [](AcDbEntity* e) {
         CPrWall::SetUnderGroundAreaScale(e, 0.3);
         CPrWall::SetBorderType(e, 4);
       },
       [](const AcDbEntity* e) {
         EXPECT_EQ(CPrWall::GetUnderGroundAreaScale(e), 1.0);
         EXPECT_EQ(WallXrecItem(e, 3), "1.000000");
       }},
      {"a share of 1.5 is stored as 0.0",
       [](AcDbEntity* e) { CPrWall::SetUnderGroundAreaScale(e, 1.5); },
       [](const AcDbEntity* e) {
         EXPECT_EQ(WallXrecItem(e, 3), "0.000000");
         EXPECT_EQ(CPrWall::GetUnderGroundAreaScale(e), 0.0);
       }},
      {"a share within 0 and 1 of an ordinary wall is kept",
       [](AcDbEntity* e) { CPrWall::SetUnderGroundAreaScale(e, 1.0); },
       [](const AcDbEntity* e) { EXPECT_EQ(CPrWall::GetUnderGroundAreaScale(e), 1.0); }},
      {"a share written over a stored border 4 is stored as 0.0",
       [](AcDbEntity* e) {
         CWallXrecData(4, -1, 0.0).SetTo(e);
         tagPrWall w;
         w._GetDataFrom(e);
         w.m_lBorderType = -1;
         w.m_dUnderGroundAreaScale = 0.4;
         w._SetDataTo(e);
       },
       [](const AcDbEntity* e) { EXPECT_EQ(CPrWall::GetUnderGroundAreaScale(e), 0.0); }},
      {"border 5 sets the closed-balcony data in the same write",
       [](AcDbEntity* e) { CPrWall::SetBorderType(e, 5); },
       [](const AcDbEntity* e) {
         bool on = false;
         EXPECT_TRUE(GetHaveCloseBalcData(e, on));
         EXPECT_TRUE(on);
         CPrWall w;
         w.GetDataFrom(e);
         EXPECT_TRUE(w.m_bIsUnHeatingCloseBalcony);
       }},
      {"the first girder's id and height in one write",
       [](AcDbEntity* e) { CPrWall::SetGirderData1(e, 12, 450.0); },
       [](const AcDbEntity* e) {
         EXPECT_EQ(CPrWall::GetGirderStructID1(e), 12);
         EXPECT_EQ(CPrWall::GetGirderHeight1(e), 450.0);
         EXPECT_EQ(WallXrecItem(e, 2), "12");
       }},
      {"every key-stored value reads back",
       [](AcDbEntity* e) {
         CPrWall::SetGirderHeight2(e, 90.5);
         CPrWall::SetGirderStructID2(e, 40000);
         CPrWall::SetGirderAntiFireStructID1(e, 3);
         CPrWall::SetGirderAntiFireStructID2(e, 4);
         CPrWall::SetAntiFireStructID(e, 5);
         CPrWall::SetLTRoof(e, "屋顶-外墙");
         CPrWall::SetLTFloor(e, "楼板-外墙");
         CPrWall::SetLTOuterFloor(e, "挑空楼板-外墙");
         CPrWall::SetIsBalcExtWall(e, 1);
       },
       [](const AcDbEntity* e) {
         EXPECT_EQ(CPrWall::GetGirderHeight2(e), 90.5);
         EXPECT_EQ(CPrWall::GetGirderStructID2(e), 40000);
         EXPECT_EQ(CPrWall::GetGirderAntiFireStructID1(e), 3);
         EXPECT_EQ(CPrWall::GetGirderAntiFireStructID2(e), 4);
         EXPECT_EQ(CPrWall::GetAntiFireStructID(e), 5);
         EXPECT_EQ(CPrWall::GetLTRoof(e), "屋顶-外墙");
         EXPECT_EQ(CPrWall::GetLTFloor(e), "楼板-外墙");
         EXPECT_EQ(CPrWall::GetLTOuterFloor(e), "挑空楼板-外墙");
         EXPECT_EQ(CPrWall::GetIsBalcExtWall(e), 1);
         EXPECT_EQ(CPrWall::GetBorderType(e), -1) << "the other values are written back as read";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = AddLine();
    if (c.write)
      WithWrite(id, c.write);
    WithRead(id, c.check);
  }
}

TEST_F(WallRecords, girder_height_counts_girders_with_an_id_above_0) {
  const struct {
    long id1, id2;
    double height;
  } cases[] = {{-1, -1, 0.0}, {0, 5, 120.0}, {5, 0, 200.0}, {1, 5, 320.0}, {0, 0, 0.0}};
  for (const auto& c : cases) {
    tagPrWall w;
    w.m_lGirderStructID1 = c.id1;
    w.m_lGirderStructID2 = c.id2;
    EXPECT_EQ(w.GetGirderHeight(), c.height) << c.id1 << " " << c.id2;
  }
}

TEST_F(WallRecords, a_project_in_anhui_reads_the_thermal_bridge_slab_as_second_girder) {
  TStructLib lib;
  auto* grp = new TItemGroup("热桥板");
  grp->SetParent(&lib);
  auto* slab = new TMatStruct("热桥板一");
  slab->SetIdText("31");
  slab->SetParent(grp);
  grp->AddTail(slab);
  lib.AddTail(grp);
  static TStructLib* s_lib = nullptr;
  s_lib = &lib;
  TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
    info.pStructLib = s_lib;
    return true;
  };
  CCurEnvSetting env;
  TestSettings().env = &env;
  const AcDbObjectId bare = AddLine(), stored = AddLine();
  WithWrite(stored, [](AcDbEntity* e) { CPrWall::SetGirderStructID2(e, 7); });
  const struct {
    const char* city;
    long bare, stored;
  } cases[] = {{"安徽省合肥", 31, 7}, {"江苏省南京", -1, 7}};
  for (const auto& c : cases) {
    env.SetCityText(c.city);
    WithRead(bare, [&](AcDbEntity* e) { EXPECT_EQ(CPrWall::GetGirderStructID2(e), c.bare) << c.city; });
    WithRead(stored, [&](AcDbEntity* e) { EXPECT_EQ(CPrWall::GetGirderStructID2(e), c.stored) << c.city; });
  }
  env.SetCityText("安徽省合肥");
  // Nothing is written: the key stays absent.
  WithRead(bare, [](AcDbEntity* e) {
    std::string text;
    EXPECT_FALSE(CPrBase::GetRefValue(e, "VESK_WALL_GIRDERID2", text));
    // The object store answers its own field.
    ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
    EXPECT_EQ(CPrWall::GetGirderStructID2(e), -1);
  });
  TestSettings().env = nullptr;
  TestSettings().workSetInfo = nullptr;
}

TEST_F(WallRecords, object_store_holds_the_values_apart_from_the_keys) {
  RegisterCustomClasses(true);
  // The drawing holding the objects goes before their classes do.
  OnScopeExit unregister([] {
    acDocManager->closeAll();
    RegisterCustomClasses(false);
  });
  const AcDbObjectId id = AddLine();
  ScopedValue<bool> objectStore(CPrBase::g_iOldVer, false);
  WithWrite(id, [](AcDbEntity* e) {
    CPrWall::SetBorderType(e, 6);
    CPrWall::SetGirderData1(e, 9, 300.0);
    CPrWall::SetIsBalcExtWall(e, 1);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrWall::GetBorderType(e), 6);
    EXPECT_EQ(CPrWall::GetGirderStructID1(e), 9);
    EXPECT_EQ(CPrWall::GetGirderHeight1(e), 300.0);
    EXPECT_EQ(CPrWall::GetIsBalcExtWall(e), 0) << "not answered from the object store";
    EXPECT_EQ(GetXrecordChain(e, "OSTREAV_WALL_XREC"), nullptr) << "the per-key store is not written";
  });
}

TEST_F(WallRecords, column_type_setters_keep_the_ids_the_library_does_not_know) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) {
    SetStructIDToXrec(e, "OSTREVA_ANTIFIRESTRUCTLIB_XREC", 5);
    SetStructIDToXrec(e, "OSTREVA_STRUCTLIB_XREC", 7);
    CPrColumn::SetLTTeeType(e, "T形");
    CPrColumn::SetLTCornerType(e, "L形");
  });
  WithRead(id, [](AcDbEntity* e) {
    // No working set: the library knows no id, so the record reads them as none ...
    CPrColumn c;
    c.GetDataFrom(e);
    EXPECT_EQ(c.m_lAntiFireStructID, -1);
    EXPECT_EQ(c.m_lStructID, -1);
    EXPECT_EQ(CPrColumn::GetLTTeeType(e), "T形");
    EXPECT_EQ(CPrColumn::GetLTCornerType(e), "L形");
    // ... but setting a type must not have written them back as none.
    EXPECT_EQ(GetStructIDFromXrec(e, "OSTREVA_ANTIFIRESTRUCTLIB_XREC"), 5);
    EXPECT_EQ(GetStructIDFromXrec(e, "OSTREVA_STRUCTLIB_XREC"), 7);
  });
  // The whole record written back: the ids it holds go with it.
  WithWrite(id, [](AcDbEntity* e) {
    CPrColumn c;
    c.GetDataFrom(e);
    c.SetDataTo(e);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(GetStructIDFromXrec(e, "OSTREVA_ANTIFIRESTRUCTLIB_XREC"), -1);
    EXPECT_EQ(CPrColumn::GetLTTeeType(e), "T形");
  });
}

TEST_F(WallRecords, balcony_recessed_flag_storage) {
  const AcDbObjectId id = AddLine();
  WithRead(id, [](AcDbEntity* e) {
    CPrBalcony b;
    b.m_iAOFlag = 9;
    b.GetDataFrom(e);
    EXPECT_EQ(b.m_iAOFlag, 0) << "no xrecord reads 0";
    EXPECT_EQ(b.m_lWinStructID, -1);
  });
  const struct {
    int flag;
    long stored; // -1: the entry is removed
  } cases[] = {{1, 1}, {0, 0}, {-1, -1}};
  for (const auto& c : cases) {
    WithWrite(id, [&](AcDbEntity* e) {
      CPrBalcony b;
      b.m_iAOFlag = c.flag;
      b.m_lWinStructID = 40000; // not tested against the library
      b.m_lFloorStructID = 3;
      b.SetDataTo(e);
    });
    WithRead(id, [&](AcDbEntity* e) {
      EXPECT_EQ(GetStructIDFromXrec(e, "OST_BALC_AOFLAG"), c.stored) << c.flag;
      CPrBalcony b;
      b.GetDataFrom(e);
      EXPECT_EQ(b.m_iAOFlag, c.flag == -1 ? 0 : c.flag);
      EXPECT_EQ(b.m_lWinStructID, 40000);
      EXPECT_EQ(b.m_lFloorStructID, 3);
      EXPECT_EQ(b.m_lTopTopRoofStructID, -1);
    });
  }
}

TEST_F(WallRecords, curtain_wall_record_carries_both_parts) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) {
    CPrCurtainWall cw;
    cw.m_lBorderType = 6;
    cw.m_dGirderHeight2 = 80.0;
    cw.m_dGlassCo = 0.7;
    cw.m_iOrient = 1;
    cw.SetDataTo(e);
  });
  WithRead(id, [](AcDbEntity* e) {
    CPrCurtainWall cw;
    cw.GetDataFrom(e);
    EXPECT_EQ(cw.m_lBorderType, 6);
    EXPECT_EQ(cw.m_dGirderHeight2, 80.0);
    EXPECT_EQ(cw.m_dGlassCo, 0.7);
    EXPECT_EQ(cw.m_iOrient, 1);
    CPrCurtainWall copy;
    copy = cw;
    EXPECT_EQ(copy.m_lBorderType, 6);
    EXPECT_EQ(copy.m_dGlassCo, 0.7);
    copy.ClearData();
    EXPECT_EQ(copy.m_lBorderType, 0);
    EXPECT_EQ(copy.m_iOrient, -1);
  });
}

} // namespace
