// EntityXData.cpp - 16-bit and double extended entity data of one application.
#include "records/EntityXData.h"

#include "base/AdsOut.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/RBList.h"

#include <limits>

namespace {
const resbuf* ValueItem(const resbuf* data, int group) {
  if (data != nullptr && data->rbnext != nullptr && data->rbnext->restype == group)
    return data->rbnext;
  return nullptr;
}
} // namespace

int ReadXDataShort(const AcDbObject* obj, const char* app, int fallback) {
  if (obj == nullptr)
    return fallback;
  resbuf* data = obj->xData(app);
  int value = fallback;
  if (const resbuf* item = ValueItem(data, 1070))
    value = static_cast<short>(item->resval.rint);
  acutRelRb(data);
  return value;
}

double ReadXDataReal(const AcDbObject* obj, const char* app, double fallback) {
  if (obj == nullptr)
    return fallback;
  resbuf* data = obj->xData(app);
  double value = fallback;
  if (const resbuf* item = ValueItem(data, 1040))
    value = item->resval.rreal;
  acutRelRb(data);
  return value;
}

std::string ReadXDataText(const AcDbObject* obj, const char* app) {
  if (obj == nullptr || app == nullptr)
    return {};
  resbuf* data = obj->xData(app);
  std::string value;
  for (const resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 1000) {
      value = rb->resval.rstring ? rb->resval.rstring : "";
      break;
    }
  }
  acutRelRb(data);
  return value;
}

bool WriteXDataShort(AcDbObject* obj, const char* app, int value) {
  if (obj == nullptr)
    return false;
  if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max()) {
    adsout << "\n对象 " << obj->objectId().handle().ascii() << " 的 " << app << " 值 " << value
           << " 超出 -32768 到 32767 的范围，保留原值。";
    return false;
  }
  acdbRegApp(app, obj->database());
  const RBList data(1001, app, 1070, static_cast<short>(value));
  return obj->setXData(data.Head()) == Acad::eOk;
}

bool WriteXDataReal(AcDbObject* obj, const char* app, double value) {
  if (obj == nullptr)
    return false;
  acdbRegApp(app, obj->database());
  const RBList data(1001, app, 1040, value);
  return obj->setXData(data.Head()) == Acad::eOk;
}
