// CustomClasses.cpp - the custom object classes of the property records in the host.
//
// The record classes of windows and rooms and the load-calculation configuration join these lists,
// in alphabetical order, when they are built.
#include "records/CustomClasses.h"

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
}
