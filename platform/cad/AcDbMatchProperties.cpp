// AcDbMatchProperties.cpp - the match-properties protocol class, registered on first use.
#include "cad/AcDbMatchProperties.h"

AcDbMatchProperties::~AcDbMatchProperties() = default;

AcRxClass* AcDbMatchProperties::gpDesc = nullptr;

AcRxClass* AcDbMatchProperties::desc() {
  if (gpDesc == nullptr)
    rxInit();
  return gpDesc;
}

AcRxClass* AcDbMatchProperties::isA() const { return desc(); }

void AcDbMatchProperties::rxInit(AppNameChangeFuncPtr func) {
  if (gpDesc != nullptr)
    return;
  AcRxObject::desc();
  gpDesc = acrxFindClass("AcDbMatchProperties");
  if (gpDesc == nullptr)
    gpDesc = newAcRxClass("AcDbMatchProperties", "AcRxObject", 0, 0, 0, nullptr, "", "", func);
}

void AcDbMatchProperties::rxInit() { rxInit(nullptr); }
