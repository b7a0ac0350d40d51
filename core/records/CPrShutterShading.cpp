// CPrShutterShading.cpp - the louver part's defaults, net spacing and stores.
#include "records/CPrShutterShading.h"

#include "records/ShadePartFiling.h"

#include "base/CArchive.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/CMarkup.h"

#include <climits>
#include <cmath>

namespace {
constexpr const char* kApp = "QEL_VESK_XDATA2";
constexpr const char* kMarker = "CPrShutterShading";
constexpr const char* kElement = "Shutter";
constexpr double kZeroLength = 0.01;
constexpr int kTypeCode = 320;
constexpr int kFirstLength = 181;
constexpr int kCountCode = 135;
} // namespace

void CPrShutterShading::ClearData() {
  Type = 0;
  Extrude = 200.0;
  Spacing = 400.0;
  Droop = 200.0;
  InitDist = 0.0;
  iCount = -1;
}

bool CPrShutterShading::IsAll0() const {
  for (double v : {Extrude, Spacing, Droop, InitDist})
    if (v > kZeroLength)
      return false;
  return true;
}

void CPrShutterShading::SetDefaultIfAll0() {
  if (IsAll0())
    ClearData();
}

double CPrShutterShading::CalcNetSpacing() const {
  double projection = 0, net = 0, baffle = 0;
  GetParas(projection, net, baffle);
  return net;
}

void CPrShutterShading::GetDataFrom(const AcDbEntity* entity) {
  ClearData();
  const std::vector<AcDbResValue> items = ShadePartFiling::ReadXData(entity, kApp);
  ShadePartFiling::XDataReader(items).Short(Type).Real(Extrude).Real(Spacing).Real(Droop).Real(InitDist).Short(iCount);
}

bool CPrShutterShading::SetDataTo(AcDbEntity* entity) const {
  std::vector<AcDbResValue> items;
  items.push_back(AcDbResValue::integer(1070, Type, AcDbResValue::kInt16));
  for (double v : {Extrude, Spacing, Droop, InitDist})
    items.push_back(AcDbResValue::real(1040, v));
  items.push_back(AcDbResValue::integer(1070, iCount, AcDbResValue::kInt16));
  return ShadePartFiling::WriteXData(entity, kApp, std::move(items), {Type, iCount});
}

Acad::ErrorStatus CPrShutterShading::dwgInFields(AcDbDwgFiler* filer) {
  Adesk::UInt8 type = 0;
  filer->readUInt8(&type);
  Type = type;
  for (double* v : {&Extrude, &Spacing, &Droop, &InitDist})
    filer->readDouble(v);
  Adesk::Int32 count = 0;
  filer->readInt32(&count);
  iCount = count;
  return filer->filerStatus();
}

Acad::ErrorStatus CPrShutterShading::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt8(static_cast<Adesk::UInt8>(Type));
  for (double v : {Extrude, Spacing, Droop, InitDist})
    filer->writeDouble(v);
  filer->writeInt32(iCount);
  return filer->filerStatus();
}

Acad::ErrorStatus CPrShutterShading::dxfInFields(AcDbDxfFiler* filer) {
  double* const lengths[] = {&Extrude, &Spacing, &Droop, &InitDist};
  return ShadePartFiling::DxfInPart(filer, kMarker, [&](const AcDbResValue& item) {
    const int code = item.code();
    if (code >= kFirstLength && code < kFirstLength + 4) {
      *lengths[code - kFirstLength] = item.realValue();
      return true;
    }
    if (code == kTypeCode) {
      Type = ShadePartFiling::Short(item);
      return true;
    }
    if (code == kCountCode) {
      // Filed as a double; a value no int holds leaves the count as it was.
      const double count = item.realValue();
      if (std::isfinite(count) && count >= INT_MIN && count <= INT_MAX)
        iCount = static_cast<int>(count);
      return true;
    }
    return false;
  });
}

Acad::ErrorStatus CPrShutterShading::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kMarker);
  filer->writeUInt8(kTypeCode, static_cast<Adesk::UInt8>(Type));
  int code = kFirstLength;
  for (double v : {Extrude, Spacing, Droop, InitDist})
    filer->writeDouble(code++, v);
  return filer->writeDouble(kCountCode, iCount);
}

void CPrShutterShading::SaveTo(CMarkup& xml) const {
  xml.AddElem(kElement);
  xml.IntoElem();
  ShadePartFiling::AddInt(xml, "Type", Type);
  ShadePartFiling::AddReal(xml, "Extrude", Extrude);
  ShadePartFiling::AddReal(xml, "Spacing", Spacing);
  ShadePartFiling::AddReal(xml, "Droop", Droop);
  ShadePartFiling::AddReal(xml, "InitDist", InitDist);
  ShadePartFiling::AddInt(xml, "iCount", iCount);
  xml.OutOfElem();
}

void CPrShutterShading::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(kElement))
    return;
  xml.IntoElem();
  ShadePartFiling::FindInt(xml, "Type", Type);
  ShadePartFiling::FindReal(xml, "Extrude", Extrude);
  ShadePartFiling::FindReal(xml, "Spacing", Spacing);
  ShadePartFiling::FindReal(xml, "Droop", Droop);
  ShadePartFiling::FindReal(xml, "InitDist", InitDist);
  ShadePartFiling::FindInt(xml, "iCount", iCount);
  xml.OutOfElem();
}

void CPrShutterShading::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Type << Extrude << Spacing << Droop << InitDist << iCount;
  } else {
    ar >> Type >> Extrude >> Spacing >> Droop >> InitDist >> iCount;
  }
}
