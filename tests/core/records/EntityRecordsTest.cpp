// EntityRecordsTest.cpp - the construction-id xrecords, face usage, orientation and roof records,
// and the three text xrecords with the wall colours and closed-balcony data.
#include "records/CPrRoof.h"
#include "records/CPrWall.h"
#include "records/COpeningXrecData.h"
#include "records/CRoomXrecData.h"
#include "records/CWallXrecData.h"
#include "records/BorderTypeColor.h"
#include "records/CloseBalcData.h"
#include "records/StructIdXrec.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "draftkernel/XrecordChain.h"
#include "cad/AcutResbuf.h"

#include <filesystem>

namespace {

class EntityRecords : public RecordDrawing {
protected:
  AcDbObjectId AddLayer(const char* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    table->add(id, rec);
    rec->close();
    table->close();
    return id;
  }
};

TEST_F(EntityRecords, construction_id_xrecord_and_its_removal) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) { tagPrThermoObject::SetStructIDTo(e, 17); });
  WithRead(id, [](AcDbEntity* e) {
    resbuf* rb = GetXrecordChain(e, "OSTREVA_STRUCTLIB_XREC");
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, 301);
    EXPECT_STREQ(rb->resval.rstring, "");
    ASSERT_NE(rb->rbnext, nullptr);
    EXPECT_EQ(rb->rbnext->restype, 302);
    EXPECT_STREQ(rb->rbnext->resval.rstring, "17");
    acutRelRb(rb);
    EXPECT_EQ(tagPrThermoObject::GetStructIDFrom(e), 17);
  });
  // -1 removes the entry, and the dictionary left empty goes with it.
  WithWrite(id, [](AcDbEntity* e) { CPrThermoObject::SetStructID(e, -1); });
  EXPECT_EQ(XdictEntries(id), -1);
  // Another entry keeps the dictionary.
  WithWrite(id, [](AcDbEntity* e) {
    SetStructIDToXrec(e, "OST_BALC_AOFLAG", 1);
    SetStructIDToXrec(e, "OSTREVA_STRUCTLIB_XREC", 3);
    SetStructIDToXrec(e, "OSTREVA_STRUCTLIB_XREC", -1);
  });
  EXPECT_EQ(XdictEntries(id), 1);
  PlantXrecord(id, "NO302", RBList(301, "", 303, "9"));
  WithRead(id, [](AcDbEntity* e) { EXPECT_EQ(GetStructIDFromXrec(e, "NO302"), -1); });
  // A stored id that is not one whole number names no construction: never its leading digits nor 0.
  int n = 0;
  for (const char* text : {"abc", "17abc", "1,5", "", "1e400", "17.5"}) {
    const std::string key = "BADID" + std::to_string(n++);
    PlantXrecord(id, key.c_str(), RBList(301, "", 302, text));
    WithRead(id, [&](AcDbEntity* e) { EXPECT_EQ(GetStructIDFromXrec(e, key.c_str()), -1) << text; });
  }
}

TEST_F(EntityRecords, stored_id_unknown_to_the_working_set_reads_as_none) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) { tagPrThermoObject::SetStructIDTo(e, 5); });
  WithRead(id, [](AcDbEntity* e) {
    // No working set: no library knows the id.
    EXPECT_EQ(CPrThermoObject::GetStructID(e), -1);
    EXPECT_EQ(CPrThermoObject::GetStruct(e), nullptr);
    EXPECT_EQ(CPrThermoObject::GetStructK(e), 0.0);
    EXPECT_EQ(CPrThermoObject::GetStructRou(e), 0.0);
  });
}

TEST_F(EntityRecords, face_usage_of_entity_and_layer) {
  const AcDbObjectId layer = AddLayer("FACES");
  const AcDbObjectId a = AddLine("FACES");
  using U = CPrThermoObject;
  WithRead(a, [](AcDbEntity* e) {
    EXPECT_EQ(U::GetFaceUsageByEntity(e, false), 0);
    EXPECT_EQ(U::GetFaceUsageByEntity(e, true), -1);
  });
  EXPECT_EQ(U::GetFaceUsageByEntity(static_cast<const AcDbEntity*>(nullptr), false), 0);
  EXPECT_EQ(U::GetFaceUsageByEntity(static_cast<const AcDbEntity*>(nullptr), true), -1);
  EXPECT_EQ(U::SetFaceUsageByLayer(layer, U::kSkylight), 0);
  EXPECT_EQ(U::GetFaceUsageByLayer(layer), U::kSkylight);
  EXPECT_EQ(U::GetFaceUsageByEntity(a, true), U::kSkylight); // "随层" follows the layer
  EXPECT_TRUE(U::SetFaceUsageByEntity(a, U::kWall));
  EXPECT_EQ(U::GetFaceUsageByEntity(a, true), U::kWall);
  EXPECT_EQ(U::GetFaceUsageByEntity(a, false), U::kWall);
  WithRead(a, [](AcDbEntity* e) {
    resbuf* rb = e->xData("VESK_FACE_USAGE");
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rb->rbnext, nullptr);
    EXPECT_EQ(rb->rbnext->restype, 1071);
    acutRelRb(rb);
  });
  for (int u = -2; u <= 9; ++u) {
    const std::string text = U::FaceUsageToStr(u);
    EXPECT_EQ(U::StrToFaceUsage(text), (u >= 0 && u <= 8) ? u : -1) << u;
  }
  EXPECT_EQ(U::FaceUsageToStr(9), "无");
}

TEST_F(EntityRecords, orientation_texts) {
  const AcDbObjectId id = AddLine();
  struct Case {
    int written;
    const char* stored;
    int read;
  } cases[] = {{-1, "自动确定", -1}, {0, "东", 0}, {1, "南", 1}, {2, "西", 2}, {3, "北", 3}, {7, "北", 3}};
  for (const Case& c : cases) {
    WithWrite(id, [&](AcDbEntity* e) { CPrEnclose::SetOrient(e, c.written); });
    WithRead(id, [&](AcDbEntity* e) {
      std::string s;
      CPrBase::GetRefValue(e, "VESK_WALL_ORIENTATION", s);
      EXPECT_EQ(s, c.stored);
      EXPECT_EQ(CPrEnclose::GetOrient(e), c.read);
    });
  }
  struct Read {
    const char* text;
    int orient;
  } reads[] = {{"东北", 3}, {"", -1}, {"xyz", 3}};
  for (const Read& r : reads) {
    WithWrite(id, [&](AcDbEntity* e) { CPrBase::SetRefValue(e, "VESK_WALL_ORIENTATION", std::string(r.text)); });
    WithRead(id, [&](AcDbEntity* e) { EXPECT_EQ(CPrEnclose::GetOrient(e), r.orient) << r.text; });
  }
  WithRead(AddLine(), [](AcDbEntity* e) { EXPECT_EQ(CPrEnclose::GetOrient(e), -1); });
}

TEST_F(EntityRecords, roof_border_static_and_record_differ_on_window_usage) {
  const AcDbObjectId sky = AddLine(), win = AddLine();
  CPrThermoObject::SetFaceUsageByEntity(sky, CPrThermoObject::kSkylight);
  CPrThermoObject::SetFaceUsageByEntity(win, CPrThermoObject::kWindow);
  WithRead(sky, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoof::GetBordType(e), 3);
    CPrRoof r;
    r.GetDataFrom(e);
    EXPECT_EQ(r.m_iBordType, 3);
  });
  WithRead(win, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoof::GetBordType(e), 0);
    CPrRoof r;
    r.GetDataFrom(e);
    EXPECT_EQ(r.m_iBordType, 3);
    EXPECT_EQ(CPrRoof::GetSideRoofStructID(e), -1);
    EXPECT_EQ(CPrRoof::GetSpaceCode(e), "");
  });
  WithWrite(win, [](AcDbEntity* e) {
    CPrRoof r;
    r.m_iBordType = 0;
    r.m_lSideStructID = 12;
    r.m_sSpaceCode = "1001";
    r.SetDataTo(e);
  });
  WithRead(win, [](AcDbEntity* e) {
    EXPECT_EQ(CPrRoof::GetSideRoofStructID(e), 12);
    EXPECT_EQ(CPrRoof::GetSpaceCode(e), "1001");
  });
}

TEST_F(EntityRecords, opening_xrecord_defaults_and_malformed_items) {
  const AcDbObjectId id = AddLine();
  WithRead(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    EXPECT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_sGapCo, "0.5");
    EXPECT_EQ(x.m_sGapLen, "0.0");
    EXPECT_EQ(x.m_sHeatPressCo, "0.6");
    EXPECT_EQ(x.m_iShadingType, 0);
    EXPECT_EQ(x.m_sLintelID, "-1");
    EXPECT_EQ(x.m_sBottomSlabID, "-1");
  });
  WithWrite(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    x.m_sGapLen = "12.5";
    x.m_iShadingType = 2;
    x.m_sTopSlabID = "8";
    EXPECT_TRUE(x.SetTo(e));
  });
  WithRead(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    EXPECT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_sGapLen, "12.5");
    EXPECT_EQ(x.m_iShadingType, 2);
    EXPECT_EQ(x.m_sTopSlabID, "8");
  });
  // The third item is not text: the two before it are taken, the rest kept.
  PlantXrecord(id, "OSTREVA_OPENING_XREC", RBList(301, "0.9", 301, "3.0", 70, 5, 301, "0.7"));
  WithRead(id, [](AcDbEntity* e) {
    COpeningXrecData x;
    EXPECT_FALSE(x.GetFrom(e));
    EXPECT_EQ(x.m_sGapCo, "0.9");
    EXPECT_EQ(x.m_sGapLen, "3.0");
    EXPECT_EQ(x.m_sHeatPressCo, "0.6");
  });
}

TEST_F(EntityRecords, room_xrecord_flags_and_values) {
  const AcDbObjectId id = AddLine();
  PlantXrecord(id, "OSTREVA_ROOM_XREC",
               RBList(301, "26", 301, "", 301, "卧室", 301, "x", 301, "1", 301, "1", 301, "60", 301, "", 301, "x",
                      301, "VAV-1"));
  WithRead(id, [](AcDbEntity* e) {
    CRoomXrecData x;
    EXPECT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_bIsAC, 0);     // only "1" sets it
    EXPECT_EQ(x.m_bIsHeating, 1);
    EXPECT_EQ(x.m_bHasFloor, 1); // only "0" clears it
    EXPECT_EQ(x.m_sAcSys, "VAV-1");
    double t = -99;
    EXPECT_TRUE(x.GetSummerTemp(t));
    EXPECT_EQ(t, 26.0);
    t = -99;
    EXPECT_FALSE(x.GetWinterTemp(t));
    EXPECT_EQ(t, -99);
    EXPECT_TRUE(x.GetSummerDamp(t));
    EXPECT_EQ(t, 60.0);
    // Without a working set the display name is not checked.
    EXPECT_EQ(x.GetUsingName(), "卧室");
  });
  PlantXrecord(id, "OSTREVA_ROOM_XREC", RBList(301, "26", 70, 1));
  WithRead(id, [](AcDbEntity* e) {
    CRoomXrecData x;
    x.m_sSummerTemp = "kept";
    EXPECT_FALSE(x.GetFrom(e));
    EXPECT_EQ(x.m_sSummerTemp, "kept");
  });
  WithWrite(id, [](AcDbEntity* e) {
    CRoomXrecData x;
    x.m_sUsing = "厨房";
    x.m_bIsAC = 0;
    x.m_bHasFloor = 0;
    EXPECT_TRUE(x.SetTo(e));
  });
  WithRead(id, [](AcDbEntity* e) {
    CRoomXrecData x;
    EXPECT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_sUsing, "厨房");
    EXPECT_EQ(x.m_bIsAC, 0);
    EXPECT_EQ(x.m_bHasFloor, 0);
    EXPECT_EQ(x.m_bIsHeating, 1);
  });
}

TEST_F(EntityRecords, wall_xrecord_old_and_new_forms) {
  const AcDbObjectId id = AddLine();
  struct Case {
    const char* why;
    RBList chain;
    long kind;
    long girder;
    double share;
  };
  const Case cases[] = {
      {"old form, kind 0 is none", RBList(301, "0", 301, "7", 301, "0.2"), -1, 7, 0.2},
      {"new form keeps kind 0", RBList(301, "0", 301, "7", 301, "0.2", 301, "1"), 0, 7, 0.2},
      {"share above 1 is ignored", RBList(301, "2", 301, "-1", 301, "1.5", 301, "1"), 2, -1, 0.4},
      {"kind 4 ignores the share item", RBList(301, "4", 301, "-1", 301, "0.3", 301, "1"), 4, -1, 0.4},
  };
  for (const Case& c : cases) {
    PlantXrecord(id, "OSTREAV_WALL_XREC", c.chain);
    WithRead(id, [&](AcDbEntity* e) {
      CWallXrecData x(-1, -1, 0.4);
      EXPECT_TRUE(x.GetFrom(e)) << c.why;
      EXPECT_EQ(x.m_lBorderType, c.kind) << c.why;
      EXPECT_EQ(x.m_lGirderStructID1, c.girder) << c.why;
      EXPECT_EQ(x.m_dUnderGroundAreaScale, c.share) << c.why;
    });
  }
  PlantXrecord(id, "OSTREAV_WALL_XREC", RBList(301, "5", 90, 3));
  WithRead(id, [](AcDbEntity* e) {
    CWallXrecData x(9, 9, 0.5);
    EXPECT_FALSE(x.GetFrom(e));
    EXPECT_EQ(x.m_lBorderType, 9);
  });
}

// A folder with "sys\vesk.ini" holding the colour section (code page 936) for the scope.
class WallColours : public EntityRecords {
protected:
  void SetUp() override {
    EntityRecords::SetUp();
    ResetBorderTypeColors();
    dir = std::filesystem::temp_directory_path() / ("i31-colours-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sys");
    const std::string ini = "[颜色设置]\n不采暖阳台=2\n半地下墙=43\n热桥柱=300\n";
    ASSERT_TRUE(WriteFileAtomic((dir / "sys" / "vesk.ini").string(), Cp936FromUtf8Lossy(ini)));
    root = std::make_unique<ScopedAppRoot>(dir.string() + "/");
  }
  void TearDown() override {
    root.reset();
    ResetBorderTypeColors();
    std::filesystem::remove_all(dir);
    EntityRecords::TearDown();
  }
  int ColourAfterWriting(long kind, double share) {
    const AcDbObjectId id = AddLine();
    WithWrite(id, [](AcDbEntity* e) { e->setColorIndex(7); });
    WithWrite(id, [&](AcDbEntity* e) { EXPECT_TRUE(CWallXrecData(kind, -1, share).SetTo(e)); });
    int colour = -1;
    WithRead(id, [&](AcDbEntity* e) { colour = e->colorIndex(); });
    return colour;
  }
  std::filesystem::path dir;
  std::unique_ptr<ScopedAppRoot> root;
};

TEST_F(WallColours, wall_colour_follows_the_border_kind) {
  EXPECT_EQ(ColourAfterWriting(5, 0.0), 2);
  EXPECT_EQ(ColourAfterWriting(-1, 0.3), 43);  // partly below ground
  EXPECT_EQ(ColourAfterWriting(-1, 0.0), 256); // ordinary: by layer
  EXPECT_EQ(ColourAfterWriting(0, 0.3), 256);
  EXPECT_EQ(ColourAfterWriting(4, 0.0), 7);    // no key for "地下墙": colour kept
  EXPECT_EQ(ColourAfterWriting(8, 0.0), 7);    // 300 is no colour index: colour kept
}

TEST_F(WallColours, closed_balcony_data_follows_kind_5) {
  const AcDbObjectId id = AddLine();
  for (long kind : {5L, 2L}) {
    WithWrite(id, [&](AcDbEntity* e) { CWallXrecData(kind, -1, 0.0).SetTo(e); });
    WithRead(id, [&](AcDbEntity* e) {
      bool on = kind != 5;
      EXPECT_TRUE(GetHaveCloseBalcData(e, on));
      EXPECT_EQ(on, kind == 5);
      tagPrWall w;
      w._GetDataFrom(e);
      EXPECT_EQ(w.m_lBorderType, kind);
      EXPECT_EQ(w.m_bIsUnHeatingCloseBalcony, kind == 5);
    });
  }
  bool untouched = true;
  WithRead(AddLine(), [&](AcDbEntity* e) { EXPECT_FALSE(GetHaveCloseBalcData(e, untouched)); });
  EXPECT_TRUE(untouched);
}

TEST_F(WallColours, missing_file_leaves_the_colour_and_still_writes) {
  root.reset();
  root = std::make_unique<ScopedAppRoot>((dir / "nowhere").string() + "/");
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) { e->setColorIndex(7); });
  WithWrite(id, [](AcDbEntity* e) { EXPECT_TRUE(CWallXrecData(5, 3, 0.0).SetTo(e)); });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(e->colorIndex(), 7);
    EXPECT_EQ(CPrWall::GetBorderType(e), 5);
  });
}

} // namespace
