// CMatchPropertiesTest.cpp - matching of properties onto host entities: what each extension copies
// from which source, the previous extension called first, install and uninstall, and the host's
// match-properties command.
#include "PaletteFixture.h"

#include "palette/CMatchPropertiesBase.h"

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

namespace {

// A previous extension that records its calls and what the target held then.
class CRecordingMatch final : public AcDbMatchProperties {
public:
  void copyProperties(AcDbEntity*, AcDbEntity* target, unsigned int f) const override {
    ++calls;
    flags = f;
    glassSeen = CPrWindow::GetGlassCo(target);
  }
  mutable int calls = 0;
  mutable unsigned int flags = 0;
  mutable double glassSeen = 0.0;
};

class Matching : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    m_ownCircle = AcDbCircle::desc()->getX(AcDbMatchProperties::desc());
    m_ownPolyline = AcDbPolyline::desc()->getX(AcDbMatchProperties::desc());
    m_ownMesh = AcDbPolyFaceMesh::desc()->getX(AcDbMatchProperties::desc());
  }
  void TearDown() override {
    if (DynMatchPropertiesInstalled())
      DynUninstallMatchProperties();
    EdUnloadMatchModule();
    PaletteDrawing::TearDown();
  }
  // Copies through the extension the target's class answers.
  static void Match(AcDbEntity* source, AcDbEntity* target, unsigned int flags = 7) {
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
  EXPECT_DOUBLE_EQ(CPrWindow::GetGlassCo(other.Get()), CPrWindow::GetGlassCo(untouched.Get()));
}

TEST_F(Matching, previous_extension_first_and_uninstall_restores_it) {
  CRecordingMatch recorder;
  AcDbCircle::desc()->addX(AcDbMatchProperties::desc(), &recorder);
  DynInstallMatchProperties();
  EXPECT_NE(CMatchPropertiesBase::Desc(), nullptr);
  EXPECT_TRUE(CMatchPropertiesBase::Desc()->isDerivedFrom(AcDbMatchProperties::desc()));
  auto* service = AcRxService::cast(acrxServiceAt("MatchProperties"));
  ASSERT_NE(service, nullptr) << "the host's matching module was loaded";
  EXPECT_GE(service->dependencyCount(), 1);
  {
    CDynOpenedEntity wall(Add(new TDbWall()), true);
    CDynOpenedEntity circle(Add(new AcDbCircle()), true);
    CPrWindow::SetGlassCo(wall.Get(), 0.4);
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
  AcDbCircle::desc()->delX(AcDbMatchProperties::desc());
  if (m_ownCircle)
    AcDbCircle::desc()->addX(AcDbMatchProperties::desc(), m_ownCircle);
}

} // namespace
