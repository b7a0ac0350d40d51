// OpeningRecordsTest.cpp - the opening, door and dormer records: defaults, whole-part writes through
// the one-field setters, the shared opening xrecord, the door predicates and the 16-bit extended
// data that refuses what it cannot hold.
#include "records/CPrDoor.h"
#include "records/CPrDormer.h"
#include "records/CPrOpening.h"
#include "records/COpeningXrecData.h"
#include "records/CPrThermoObject.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"

#include "base/AdsOut.h"
#include "cad/AcDbHandle.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XrecordChain.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include <string>
#include <vector>

namespace {

class OpeningRecords : public RecordDrawing {
protected:
  AcDbObjectId Wall(int catalog) {
    auto* w = new TDbWall;
    w->SetCatalog(catalog);
    return AddToModelSpace(w, 1, db);
  }
  AcDbObjectId Opening(int kind, AcDbObjectId wall = AcDbObjectId()) {
    auto* o = new TDbOpening;
    o->SetKind(kind);
    if (!wall.isNull())
      o->SetWallId(wall);
    return AddToModelSpace(o, 1, db);
  }
  static std::string Key(const AcDbEntity* e, const char* key) {
    std::string v = "<absent>";
    CPrBase::GetRefValue(e, key, v);
    return v;
  }
  static std::vector<std::string> OpeningXrec(const AcDbEntity* e) {
    std::vector<std::string> items;
    resbuf* rb = GetXrecordChain(e, "OSTREVA_OPENING_XREC");
    for (resbuf* p = rb; p; p = p->rbnext)
      items.push_back(p->restype == 301 ? p->resval.rstring : "<not text>");
    acutRelRb(rb);
    return items;
  }
};

TEST_F(OpeningRecords, opening_defaults_and_one_setter_writes_the_whole_part) {
  const AcDbObjectId id = Opening(TDbOpening::kWindow);
  WithRead(id, [](AcDbEntity* e) {
    CPrOpening rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_dLintelHeight, 50.0);
    EXPECT_EQ(rec.m_dLintelOverWidth, 200.0);
    EXPECT_EQ(rec.m_lLintelStructID, -1);
    EXPECT_EQ(rec.m_sLTSideType, "");
    EXPECT_EQ(rec.m_sLTUpType, "");
    EXPECT_EQ(rec.m_sLTDownType, "");
  });
  WithWrite(id, [](AcDbEntity* e) { CPrOpening::SetLTSideType(e, "X"); });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(Key(e, "VESK_OPENING_LTSIDE"), "X");
    EXPECT_EQ(Key(e, "VESK_OPENING_LINTELHEIGHT"), "50.000000");
    EXPECT_EQ(Key(e, "VESK_OPENING_LINTELOVERWIDTH"), "200.000000");
    EXPECT_EQ(Key(e, "VESK_OPENING_LTUP"), "");
    EXPECT_EQ(Key(e, "VESK_OPENING_LTDOWN"), "");
    EXPECT_EQ(OpeningXrec(e), (std::vector<std::string>{"0.5", "0.0", "0.6", "0", "-1", "-1", "-1", "-1"}));
  });
  WithWrite(id, [](AcDbEntity* e) { CPrOpening::SetLinteData(e, 40001, 120.0, 250.0); });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrOpening::GetLintelStructID(e), 40001); // the xrecord holds 32 bits as text
    EXPECT_EQ(CPrOpening::GetLintelHeight(e), 120.0);
    EXPECT_EQ(CPrOpening::GetLintelOverWidth(e), 250.0);
    EXPECT_EQ(CPrOpening::GetLTSideType(e), "X");
  });
}

TEST_F(OpeningRecords, door_defaults_read_versus_cleared_and_shared_xrecord_items) {
  const AcDbObjectId id = Opening(TDbOpening::kDoor);
  CPrDoor cleared;
  EXPECT_EQ(cleared.m_sGapLen, "0");
  WithRead(id, [](AcDbEntity* e) {
    CPrDoor rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_dGapCo, 0.5);
    EXPECT_EQ(rec.m_sGapLen, "0.0");
    EXPECT_EQ(rec.m_dHeatPressCo, 0.6);
    EXPECT_EQ(rec.m_iDoorType, 0);
  });
  // A bay-window side slab id in item 6 survives a door setter.
  WithWrite(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    x.m_sSideSlabID = "17";
    x.SetTo(e);
    CPrDoor::SetGapCo(e, 0.75);
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(OpeningXrec(e), (std::vector<std::string>{"0.750000", "0.0", "0.600000", "0", "-1", "17", "-1", "-1"}));
    EXPECT_EQ(CPrDoor::GetGapCo(e), 0.75);
  });
  // The whole record round-trips; the addition rate stays with its own accessors.
  WithWrite(id, [](AcDbEntity* e) {
    CPrDoor rec;
    rec.m_sGapLen = "3.5";
    rec.m_dHeatPressCo = 0.8;
    rec.m_iDoorType = 3;
    rec.m_lLintelStructID = 9;
    rec.m_dOutDoorAddRate = 0.4;
    rec.SetDataTo(e);
  });
  WithRead(id, [](AcDbEntity* e) {
    CPrDoor rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_sGapLen, "3.5");
    EXPECT_EQ(rec.m_dHeatPressCo, 0.8);
    EXPECT_EQ(rec.m_iDoorType, 3);
    EXPECT_EQ(rec.m_lLintelStructID, 9);
    EXPECT_EQ(rec.m_dOutDoorAddRate, 0.0);
    EXPECT_EQ(CPrDoor::GetOutDoorAddRate(e), 0.0);
  });
  WithWrite(id, [](AcDbEntity* e) { CPrDoor::SetOutDoorAddRate(e, 0.15); });
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(CPrDoor::GetOutDoorAddRate(e), 0.15); });
}

TEST_F(OpeningRecords, malformed_opening_xrecord_keeps_record_values) {
  const AcDbObjectId id = Opening(TDbOpening::kDoor);
  PlantXrecord(id, "OSTREVA_OPENING_XREC", RBList(301, "0.9", 70, 5, 301, "0.7"));
  WithRead(id, [](AcDbEntity* e) {
    CPrDoor rec;
    rec.m_dGapCo = 0.25;
    rec.m_lLintelStructID = 4;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_dGapCo, 0.25);
    EXPECT_EQ(rec.m_sGapLen, "0");
    EXPECT_EQ(rec.m_lLintelStructID, 4);
    EXPECT_EQ(CPrDoor::GetGapCo(e), 0.5); // the static getter starts from cleared values
  });
}

TEST_F(OpeningRecords, door_predicates_by_kind_host_wall_and_type) {
  const AcDbObjectId ext = Wall(TDbWall::kExterior), inner = Wall(TDbWall::kInner);
  const AcDbObjectId doorExt = Opening(TDbOpening::kDoor, ext);
  const AcDbObjectId doorIn1 = Opening(TDbOpening::kDoor, inner);
  const AcDbObjectId doorIn4 = Opening(TDbOpening::kDoor, inner);
  const AcDbObjectId doorNoWall = Opening(7);
  const AcDbObjectId window = Opening(TDbOpening::kWindow, ext);
  const AcDbObjectId outline = AddLine();
  CPrThermoObject::SetFaceUsageByEntity(outline, CPrThermoObject::kDoor);
  WithWrite(doorIn1, [](AcDbEntity* e) { CPrDoor::SetDoorType(e, 1); });
  WithWrite(doorIn4, [](AcDbEntity* e) { CPrDoor::SetDoorType(e, 4); });
  struct Case {
    AcDbObjectId id;
    int door, exterior;
  };
  const Case cases[] = {{doorExt, 1, 1}, {doorIn1, 1, 1}, {doorIn4, 1, 0}, {doorNoWall, 1, 1},
                        {window, 0, 0},  {outline, 1, 1}, {ext, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(!!CPrDoor::IsDoor(c.id), !!c.door);
    EXPECT_EQ(!!CPrDoor::IsExDoor(c.id), !!c.exterior);
  }
  EXPECT_FALSE(CPrDoor::IsDoor(AcDbObjectId()));
  AcDbObjectIdArray ids;
  EXPECT_TRUE(CPrDoor::IsAllExDoor(ids));
  ids.append(doorExt);
  ids.append(doorIn4);
  EXPECT_TRUE(CPrDoor::IsAllDoor(ids));
  EXPECT_FALSE(CPrDoor::IsAllExDoor(ids));
}

TEST_F(OpeningRecords, sixteen_bit_values_outside_their_range_are_refused_with_the_handle) {
  const AcDbObjectId door = Opening(TDbOpening::kDoor);
  const AcDbObjectId dormer = AddLine();
  WithWrite(door, [](AcDbEntity* e) { CPrDoor::SetDoorType(e, 2); });
  WithWrite(dormer, [](AcDbEntity* e) {
    CPrDormer::SetWallStructId(e, 32767);
    CPrDormer::SetRoofStructId(e, -32768);
  });
  AdsOutCapture out;
  WithWrite(door, [](AcDbEntity* e) { CPrDoor::SetDoorType(e, 40000); });
  WithWrite(door, [](AcDbEntity* e) {
    CPrDoor rec;
    rec.GetDataFrom(e);
    rec.m_iDoorType = -40000;
    rec.SetDataTo(e);
  });
  WithWrite(dormer, [](AcDbEntity* e) {
    CPrDormer::SetWallStructId(e, 32768);
    CPrDormer::SetWinStructId(e, 70000);
  });
  WithRead(door, [](AcDbEntity* e) { EXPECT_EQ(CPrDoor::GetDoorType(e), 2); });
  WithRead(dormer, [](AcDbEntity* e) {
    EXPECT_EQ(CPrDormer::GetWallStructId(e), 32767);
    EXPECT_EQ(CPrDormer::GetRoofStructId(e), -32768);
    EXPECT_EQ(CPrDormer::GetWinStructId(e), -1); // never written
  });
  const std::string text = out.Text();
  EXPECT_NE(text.find(door.handle().ascii()), std::string::npos);
  EXPECT_NE(text.find(dormer.handle().ascii()), std::string::npos);
  EXPECT_NE(text.find("40000"), std::string::npos);
  EXPECT_NE(text.find("70000"), std::string::npos);
}

TEST_F(OpeningRecords, xdata_with_another_group_code_reads_as_default) {
  const AcDbObjectId id = Opening(TDbOpening::kDoor);
  WithWrite(id, [](AcDbEntity* e) {
    acdbRegApp("_VESK_DOOR_TYPE", e->database());
    const RBList data(1001, "_VESK_DOOR_TYPE", 1000, "3");
    e->setXData(data.Head());
    acdbRegApp("QEL_DORMER_WIN_STRUCT_ID", e->database());
    const RBList stopped(1001, "QEL_DORMER_WIN_STRUCT_ID");
    e->setXData(stopped.Head());
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(CPrDoor::GetDoorType(e), 0);
    EXPECT_EQ(CPrDormer::GetWinStructId(e), -1);
  });
}

TEST_F(OpeningRecords, dormer_values_come_from_the_applied_construction) {
  TWorkSet ws;
  ws.m_structLib.Clear();
  auto* grp = new TItemGroup("外窗");
  grp->SetParent(&ws.m_structLib);
  for (const auto& [idText, sc] : {std::pair<const char*, double>{"5", 0.4}, {"6", 0.7}}) {
    auto* st = new TMatStruct(std::string("窗") + idText);
    st->SetIdText(idText);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  ws.m_structLib.AddTail(grp);
  TestSettings().workSet = &ws;
  const AcDbObjectId dormer = AddLine();
  WithRead(dormer, [](AcDbEntity* e) {
    EXPECT_EQ(CPrDormer::GetWinStructSC(e), 0.4); // no id: the group's first construction
    EXPECT_EQ(CPrDormer::GetRoofStructK(e), 0.0); // no such group
  });
  WithWrite(dormer, [](AcDbEntity* e) { CPrDormer::SetWinStructId(e, 6); });
  WithRead(dormer, [](AcDbEntity* e) { EXPECT_EQ(CPrDormer::GetWinStructSC(e), 0.7); });
  TestSettings().workSet = nullptr;
}

} // namespace
