// CustomClasses.cpp - the custom object classes of the property records in the host.
//
// The load-calculation configuration is registered first, then the record family in alphabetical
// order.
#include "records/CustomClasses.h"

#include "records/QelLoadCalcConfig.h"
#include "records/QelPrBase.h"
#include "records/QelPrBayWindow.h"
#include "records/QelPrDoor.h"
#include "records/QelPrEnclose.h"
#include "records/QelPrOpening.h"
#include "records/QelPrRoom.h"
#include "records/QelPrThermoObject.h"
#include "records/QelPrWall.h"
#include "records/QelPrWindow.h"

namespace {

// Deletes the class's descriptor and forgets it, so that a later registration makes a new one.
template <class T>
void Unregister() {
  if (AcRxClass* cls = T::desc())
    deleteAcRxClass(cls);
  T::gpDesc = nullptr;
}

} // namespace

void RegisterCustomClasses(bool registering) {
  if (registering) {
    // The drawing's load-calculation settings come first.
    QelLoadCalcConfig::rxInit();
    QelPrBase::rxInit();
    QelPrBayWindow::rxInit();
    QelPrDoor::rxInit();
    QelPrEnclose::rxInit();
    QelPrOpening::rxInit();
    QelPrRoom::rxInit();
    QelPrThermoObject::rxInit();
    QelPrWall::rxInit();
    QelPrWindow::rxInit();
    acrxBuildClassHierarchy();
    return;
  }
  Unregister<QelPrWindow>();
  Unregister<QelPrWall>();
  Unregister<QelPrThermoObject>();
  Unregister<QelPrRoom>();
  Unregister<QelPrOpening>();
  Unregister<QelPrEnclose>();
  Unregister<QelPrDoor>();
  Unregister<QelPrBayWindow>();
  Unregister<QelPrBase>();
  Unregister<QelLoadCalcConfig>();
}
