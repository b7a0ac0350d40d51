// CPrSlabShading.cpp - the slab part's defaults and stores.
#include "records/CPrSlabShading.h"

#include "records/ShadePartFiling.h"

#include "base/CArchive.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/CMarkup.h"

namespace {
constexpr const char* kSlabApp = "QEL_VESK_XDATA";
constexpr const char* kSlabMarker = "CPrSlabShading";
constexpr const char* kSlabElement = "Slab";
// A length at most this counts as none.
constexpr double kSlabZeroLength = 0.01;
constexpr int kSlabFirstLength = 160;
constexpr int kBalcCode = 171;
} // namespace

void CPrSlabShading::ClearData() {
  Ah = 500.0;
  Eh = Av = Ev = Dh = nStar = 0.0;
  BalcShad = 0;
}

bool CPrSlabShading::IsAll0() const {
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    if (v > kSlabZeroLength)
      return false;
  return true;
}

void CPrSlabShading::SetDefaultIfAll0() {
  if (IsAll0())
    ClearData();
}

void CPrSlabShading::GetDataFrom(const AcDbEntity* entity) {
  ClearData();
  const std::vector<AcDbResValue> items = ShadePartFiling::ReadXData(entity, kSlabApp);
  ShadePartFiling::XDataReader(items).Real(Ah).Real(Eh).Real(Av).Real(Ev).Real(Dh).Real(nStar).Short(BalcShad);
}

bool CPrSlabShading::SetDataTo(AcDbEntity* entity) const {
  std::vector<AcDbResValue> items;
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    items.push_back(AcDbResValue::real(1040, v));
  items.push_back(AcDbResValue::integer(1070, BalcShad, AcDbResValue::kInt16));
  return ShadePartFiling::WriteXData(entity, kSlabApp, std::move(items), {BalcShad});
}

Acad::ErrorStatus CPrSlabShading::dwgInFields(AcDbDwgFiler* filer) {
  for (double* v : {&Ah, &Eh, &Av, &Ev, &Dh, &nStar})
    filer->readDouble(v);
  Adesk::Int16 balc = 0;
  filer->readInt16(&balc);
  BalcShad = balc;
  return filer->filerStatus();
}

Acad::ErrorStatus CPrSlabShading::dwgOutFields(AcDbDwgFiler* filer) const {
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    filer->writeDouble(v);
  filer->writeInt16(static_cast<Adesk::Int16>(BalcShad));
  return filer->filerStatus();
}

Acad::ErrorStatus CPrSlabShading::dxfInFields(AcDbDxfFiler* filer) {
  double* const lengths[] = {&Ah, &Eh, &Av, &Ev, &Dh, &nStar};
  return ShadePartFiling::DxfInPart(filer, kSlabMarker, [&](const AcDbResValue& item) {
    const int code = item.code();
    if (code >= kSlabFirstLength && code < kSlabFirstLength + 6) {
      *lengths[code - kSlabFirstLength] = item.realValue();
      return true;
    }
    if (code == kBalcCode) {
      BalcShad = ShadePartFiling::Short(item);
      return true;
    }
    return false;
  });
}

Acad::ErrorStatus CPrSlabShading::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kSlabMarker);
  int code = kSlabFirstLength;
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    filer->writeDouble(code++, v);
  return filer->writeInt16(kBalcCode, static_cast<Adesk::Int16>(BalcShad));
}

void CPrSlabShading::SaveTo(CMarkup& xml) const {
  xml.AddElem(kSlabElement);
  xml.IntoElem();
  ShadePartFiling::AddReal(xml, "Ah", Ah);
  ShadePartFiling::AddReal(xml, "Eh", Eh);
  ShadePartFiling::AddReal(xml, "Av", Av);
  ShadePartFiling::AddReal(xml, "Ev", Ev);
  ShadePartFiling::AddReal(xml, "Dh", Dh);
  ShadePartFiling::AddReal(xml, "nStar", nStar);
  ShadePartFiling::AddInt(xml, "BalcShad", BalcShad);
  xml.OutOfElem();
}

void CPrSlabShading::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(kSlabElement))
    return;
  xml.IntoElem();
  ShadePartFiling::FindReal(xml, "Ah", Ah);
  ShadePartFiling::FindReal(xml, "Eh", Eh);
  ShadePartFiling::FindReal(xml, "Av", Av);
  ShadePartFiling::FindReal(xml, "Ev", Ev);
  ShadePartFiling::FindReal(xml, "Dh", Dh);
  ShadePartFiling::FindReal(xml, "nStar", nStar);
  ShadePartFiling::FindInt(xml, "BalcShad", BalcShad);
  xml.OutOfElem();
}

void CPrSlabShading::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Ah << Eh << Av << Ev << Dh << nStar;
  } else {
    ar >> Ah >> Eh >> Av >> Ev >> Dh >> nStar;
  }
}
