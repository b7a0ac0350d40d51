// CloseBalcData.cpp - the closed-balcony flag of a wall as extended entity data.
#include "records/CloseBalcData.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/RBList.h"

namespace {
constexpr const char* kApp = "QEL_HAVE_CLOSEBALC_DATA";
}

void SetHaveCloseBalcData(AcDbObject* obj, bool on) {
  if (obj == nullptr)
    return;
  acdbRegApp(kApp, obj->database());
  const RBList data(1001, kApp, 1070, static_cast<short>(on ? 1 : 0));
  obj->setXData(data.Head());
}

int GetHaveCloseBalcData(const AcDbObject* obj, bool& on) {
  if (obj == nullptr)
    return false;
  resbuf* data = obj->xData(kApp);
  bool ok = false;
  if (data != nullptr && data->rbnext != nullptr && data->rbnext->restype == 1070) {
    on = data->rbnext->resval.rint == 1;
    ok = true;
  }
  acutRelRb(data);
  return ok;
}
