// ArchEntities.cpp - registration of the architecture entity classes.
#include "draftkernel/ArchEntities.h"

#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/TDbAxisLabelSet.h"
#include "draftkernel/TDbDimChain.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbCurveEntity.h"
#include "draftkernel/TDbCurtainWall.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbPromptMark.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbSymbComposing.h"
#include "draftkernel/TDbSymbIndexPointer.h"
#include "draftkernel/TDbSymbNorthThumb.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbEntity.h"

void RegisterArchEntities() {
  static const bool done = [] {
    AcDbEntity::desc(); // the database's own classes first
    TDbEntity::rxInit();
    TDbCurveEntity::rxInit();
    TDbWall::rxInit();
    TDbOpening::rxInit();
    TDbCornerWin::rxInit();
    TDbCurtainWall::rxInit();
    TDbSpace::rxInit();
    TDbColumn::rxInit();
    TDbSlab::rxInit();
    TDbRoof::rxInit();
    TDbStdRoof::rxInit();
    TDbSlopeRoof::rxInit();
    QelExtrudeRoof::rxInit();
    TDbBalcony::rxInit();
    TDbDormer::rxInit();
    QelLouver::rxInit();
    TDbFloorFrame::rxInit();
    TDbSymbNorthThumb::rxInit();
    TDbRect::rxInit();
    TDbSheet::rxInit();
    TDbText::rxInit();
    TDbSymbIndexPointer::rxInit();
    TDbAxisLabelSet::rxInit();
    TDbDimChain::rxInit();
    TDbSymbComposing::rxInit();
    TDbPromptMark::rxInit();
    acrxBuildClassHierarchy();
    return true;
  }();
  (void)done;
}

namespace {

// The classes are known from the moment the library is loaded: a host opens its drawings after
// loading the plug-ins that bring this library, before any of them makes an entity, and the
// drawing reader must make walls, openings and the rest of them rather than stand-ins. The class
// descriptors start as null pointers (constant-initialised), so this runs safely at load time.
[[maybe_unused]] const bool g_registeredAtLoad = (RegisterArchEntities(), true);

} // namespace

const std::vector<std::string>& ArchEntityClassNames() {
  static const std::vector<std::string> names = {
      "TDbEntity",      "TDbCurveEntity",    "TDbWall",           "TDbOpening",    "TDbCornerWin",   "TDbCurtainWall",
      "TDbSpace",       "TDbColumn",         "TDbSlab",       "TDbRoof",        "TDbStdRoof",
      "TDbSlopeRoof",   "QelExtrudeRoof",    "TDbBalcony",    "TDbDormer",      "QelLouver",
      "TDbFloorFrame",  "TDbSymbNorthThumb", "TDbRect",
      "TDbSheet",       "TDbText",           "TDbSymbIndexPointer", "TDbAxisLabelSet",
      "TDbDimChain",      "TDbSymbComposing", "TDbPromptMark"};
  return names;
}
