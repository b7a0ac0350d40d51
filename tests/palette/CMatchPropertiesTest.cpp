// CMatchPropertiesTest.cpp - matching of properties onto host entities: what each extension copies
// from which source, the previous extension called first, install and uninstall, and the host's
// match-properties command
// through cadhost on a copy of the residential sample with a circle added.
#include "PaletteFixture.h"

#include "palette/CMatchPropertiesBase.h"

#include "host/cases/HostProcess.h"

#include "records/CPrRoof.h"
#include "records/CPrWall.h"
#include "records/CPrWindow.h"

#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcRxService.h"
#include "cad/EdMatchProperties.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// A previous extension that records its calls and what the target held then.
class CRecordingMatch final : public AcDbMatchProperties {
public:
  void copyProperties(AcDbEntity*, AcDbEntity* target, unsigned int f) const override {
    ++calls;
    flags = f;
    glassSeen = CPrWindow::GetGlassCo(target);
  }
  // The counters are mutable because copyProperties is const in the interface, yet has to record
  // what it saw.
  mutable int calls = 0;
  mutable unsigned int flags = 0;
  mutable double glassSeen = 0.0;
};

// Checks the property-matching extensions that are registered on the circle, polyline and mesh
// classes. SetUp notes the extensions found before anything is installed, so that a test can tell
// whether uninstalling brought them back. Tests install the suite's extensions, copy through
// Match, which asks the target's class for its extension, and read the records of the target.
// Registration belongs to the classes and outlives a test, so TearDown undoes it.
class Matching : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    // getX answers for the class itself and does not look at its parents, so these may be null
    // where the class has no extension of its own.
    m_ownCircle = AcDbCircle::desc()->getX(AcDbMatchProperties::desc());
    m_ownPolyline = AcDbPolyline::desc()->getX(AcDbMatchProperties::desc());
    m_ownMesh = AcDbPolyFaceMesh::desc()->getX(AcDbMatchProperties::desc());
  }
  void TearDown() override {
    // The uninstall test has already removed the extensions by the time it gets here. Otherwise
    // they have to go before the host's matching module is unloaded.
    if (DynMatchPropertiesInstalled())
      DynUninstallMatchProperties();
    EdUnloadMatchModule();
    PaletteDrawing::TearDown();
  }
  // Copies through the extension the target's class answers.
  static void Match(AcDbEntity* source, AcDbEntity* target, unsigned int flags = 7) {
    // queryX also searches the parent classes, so a target class without an extension of its own
    // is served by an inherited one.
    auto* m = AcDbMatchProperties::cast(target->isA()->queryX(AcDbMatchProperties::desc()));
    ASSERT_NE(m, nullptr);
    m->copyProperties(source, target, flags);
  }

  AcRxObject* m_ownCircle = nullptr;
  AcRxObject* m_ownPolyline = nullptr;
  AcRxObject* m_ownMesh = nullptr;
};

TEST_F(Matching, copies_by_source_and_destination) {
  DynInstallMatchProperties();
  ASSERT_TRUE(DynMatchPropertiesInstalled());
  CDynOpenedEntity wall(Add(new TDbWall()), true);
  CDynOpenedEntity slab(Add(new TDbSlab()), true);
  CDynOpenedEntity circle(Add(new AcDbCircle()), true);
  CDynOpenedEntity pline(Add(new AcDbPolyline()), true);
  CDynOpenedEntity mesh(Add(new AcDbPolyFaceMesh()), true);
  CDynOpenedEntity target(Add(new TDbWall()), true);
  CDynOpenedEntity other(Add(new AcDbCircle()), true);
  CDynOpenedEntity untouched(Add(new AcDbCircle()), true);
  ASSERT_TRUE(wall && slab && circle && pline && mesh && target && other && untouched);
  CPrWindow::SetGlassCo(wall.Get(), 0.7);
  CPrWall::SetBorderType(wall.Get(), 3);
  CPrWall::SetBorderType(slab.Get(), 2);
  CPrRoof::SetBordType(slab.Get(), 1);
  CPrWindow::SetGlassCo(slab.Get(), 0.6);
  // A marker: matching from the wall, whose border type is 3, must leave this 5 in place.
  CPrWall::SetBorderType(circle.Get(), 5);
  CPrRoof::SetSpaceCode(mesh.Get(), "2-201");
  CPrWindow::SetGlassCo(target.Get(), 0.9);

  struct SCase {
    AcDbEntity* source;
    AcDbEntity* target;
    double glass; // the target's glass coefficient afterwards
    long border;  // the target's wall border type afterwards
    int roof;     // the target's roof border type afterwards (-99: not looked at)
  };
  // The rows run in order and build on each other. The circle receives 0.7 in the first row and is
  // the source in the last, where the target wall must still read its own 0.9 and not take the
  // circle's border type 5.
  const SCase cases[] = {
      // wall -> circle: the window record only; the circle's wall record stays.
      {wall.Get(), circle.Get(), 0.7, 5, -99},
      {wall.Get(), pline.Get(), 0.7, -1, -99},
      // slab -> mesh: wall, roof and window records.
      {slab.Get(), mesh.Get(), 0.6, 2, 1},
      // circle -> wall: not a served destination; nothing of the suite's.
      {circle.Get(), target.Get(), 0.9, -1, -99},
  };
  for (const SCase& c : cases) {
    Match(c.source, c.target);
    EXPECT_DOUBLE_EQ(CPrWindow::GetGlassCo(c.target), c.glass) << c.target->isA()->name();
    EXPECT_EQ(CPrWall::GetBorderType(c.target), c.border) << c.target->isA()->name();
    if (c.roof != -99) {
      EXPECT_EQ(CPrRoof::GetBordType(c.target), c.roof) << c.target->isA()->name();
    }
  }
  EXPECT_EQ(CPrRoof::GetSpaceCode(mesh.Get()), "2-201") << "the mesh keeps its room";
  // A slab is no source for a circle.
  Match(slab.Get(), other.Get());
  // Compared with a circle nothing was copied to, so the test does not depend on what an unset
  // coefficient reads as. The slab holds 0.6, which would show if it were copied.
  EXPECT_DOUBLE_EQ(CPrWindow::GetGlassCo(other.Get()), CPrWindow::GetGlassCo(untouched.Get()));
}

TEST_F(Matching, previous_extension_first_and_uninstall_restores_it) {
  CRecordingMatch recorder;
  // Has to be registered before the install, which keeps the extension it finds as the one to call
  // first.
  AcDbCircle::desc()->addX(AcDbMatchProperties::desc(), &recorder);
  DynInstallMatchProperties();
  EXPECT_NE(CMatchPropertiesBase::Desc(), nullptr);
  EXPECT_TRUE(CMatchPropertiesBase::Desc()->isDerivedFrom(AcDbMatchProperties::desc()));
  auto* service = AcRxService::cast(acrxServiceAt("MatchProperties"));
  ASSERT_NE(service, nullptr) << "the host's matching module was loaded";
  EXPECT_GE(service->dependencyCount(), 1);
  {
    // The inner block closes both entities before the extensions are uninstalled.
    CDynOpenedEntity wall(Add(new TDbWall()), true);
    CDynOpenedEntity circle(Add(new AcDbCircle()), true);
    CPrWindow::SetGlassCo(wall.Get(), 0.4);
    // 0x15 differs from Match's default of 7, so the value recorded must be the one passed here.
    Match(wall.Get(), circle.Get(), 0x15);
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.flags, 0x15u) << "the flags go to the previous extension";
    EXPECT_NE(recorder.glassSeen, 0.4) << "called before the suite's copy";
    EXPECT_DOUBLE_EQ(CPrWindow::GetGlassCo(circle.Get()), 0.4);
  }
  DynUninstallMatchProperties();
  EXPECT_EQ(AcDbCircle::desc()->getX(AcDbMatchProperties::desc()), &recorder);
  EXPECT_EQ(AcDbPolyline::desc()->getX(AcDbMatchProperties::desc()), m_ownPolyline);
  EXPECT_EQ(AcDbPolyFaceMesh::desc()->getX(AcDbMatchProperties::desc()), m_ownMesh);
  EXPECT_EQ(acrxFindClass("CMatchPropertiesCircle"), nullptr) << "classes deleted";
  // The recorder is a local object, so it must be off the class before the function returns. The
  // class's earlier extension is put back just when there was one.
  AcDbCircle::desc()->delX(AcDbMatchProperties::desc());
  if (m_ownCircle)
    AcDbCircle::desc()->addX(AcDbMatchProperties::desc(), m_ownCircle);
}

// The sample with the exterior wall 11's glass coefficient set and a circle added; the circle's
// handle is returned. Saved in `dir` as "with-circle.dwx".
std::string SampleWithCircle(const std::string& dir) {
  // Opened without a default drawing, because readDwgFile fills the database. The checks in this
  // function are EXPECT because ASSERT cannot be used in a function that returns a value.
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile((std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx").c_str()), Acad::eOk);
  AcDbObjectId wallId;
  EXPECT_EQ(db.getAcDbObjectId(wallId, false, AcDbHandle("11")), Acad::eOk);
  {
    CDynOpenedEntity wall(wallId, true);
    EXPECT_TRUE(wall);
    CPrWindow::SetGlassCo(wall.Get(), 0.65);
  }
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* circle = new AcDbCircle();
  AcDbObjectId circleId;
  // From here the database owns the circle, so it is closed below and not deleted.
  ms->appendAcDbEntity(circleId, circle);
  CPrWall::SetBorderType(circle, 5);
  circle->close();
  ms->close();
  // A handle is saved with the drawing, whereas an object id is valid just within this process;
  // the host runs in another one and needs the handle.
  const std::string handle = circleId.handle().ascii();
  EXPECT_EQ(db.saveAs((dir + "/with-circle.dwx").c_str()), Acad::eOk);
  return handle;
}

TEST(MatchingHostRun, matchprop_from_an_exterior_wall_onto_a_circle) {
  std::string pattern = (fs::temp_directory_path() / "matchprop-run-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  fs::copy_file((std::string(VESK_SOURCE_DIR) + "/samples/residential/qel_workset.ws"), dir + "/qel_workset.ws");
  const std::string circle = SampleWithCircle(dir);
  // The command gets the wall's handle 11 first, as the source, and then the circle's as the
  // destination. The result is saved under a new name, so with-circle.dwx stays as the input was.
  const HostProcess run = RunHost((std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,InspectorBridge with-circle.dwx -c " "'MATCHPROP;handle=11;handle=") + circle + ";;SAVEAS;matched.dwx'",
                                  dir);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("已匹配 1 个对象。"), std::string::npos) << run.out;
  // The result is read back from the saved file, so the check covers the copied record being
  // stored as well as matched.
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.readDwgFile((dir + "/matched.dwx").c_str()), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(circle.c_str())), Acad::eOk);
  {
    CDynOpenedEntity e(id, false);
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(CPrWindow::GetGlassCo(e.Get()), 0.65) << "the wall's window record";
    EXPECT_EQ(CPrWall::GetBorderType(e.Get()), 5) << "the circle's other records kept";
  }
  // After a failed EXPECT the directory is kept and its path printed, so both drawings can be
  // looked at. A failed ASSERT returns earlier and leaves the directory without printing it.
  if (::testing::Test::HasFailure())
    std::cerr << "kept " << dir << "\n";
  else
    fs::remove_all(dir);
}

} // namespace
