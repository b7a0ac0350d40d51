// CPrSlabShading.cpp - the slab part's defaults and stores.
#include "records/CPrSlabShading.h"

#include "records/ShadePartFiling.h"

#include "base/CArchive.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/CMarkup.h"

using namespace ShadePartFiling;

namespace {
constexpr const char* kApp = "QEL_VESK_XDATA";
constexpr const char* kMarker = "CPrSlabShading";
constexpr const char* kElement = "Slab";
// A length at most this counts as none.
constexpr double kZeroLength = 0.01;
constexpr int kFirstLength = 160;
constexpr int kBalcCode = 171;
} // namespace

void CPrSlabShading::ClearData() {
  Ah = 500.0;
  Eh = Av = Ev = Dh = nStar = 0.0;
  BalcShad = 0;
}

bool CPrSlabShading::IsAll0() const {
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    if (v > kZeroLength)
      return false;
  return true;
}

void CPrSlabShading::SetDefaultIfAll0() {
  if (IsAll0())
    ClearData();
}

void CPrSlabShading::GetDataFrom(const AcDbEntity* entity) {
  ClearData();
  const std::vector<AcDbResValue> items = ReadXData(entity, kApp);
  XDataReader(items).Real(Ah).Real(Eh).Real(Av).Real(Ev).Real(Dh).Real(nStar).Short(BalcShad);
}

bool CPrSlabShading::SetDataTo(AcDbEntity* entity) const {
  std::vector<AcDbResValue> items;
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    items.push_back(AcDbResValue::real(1040, v));
  items.push_back(AcDbResValue::integer(1070, BalcShad, AcDbResValue::kInt16));
  return WriteXData(entity, kApp, std::move(items), {BalcShad});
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
  return DxfInPart(filer, kMarker, [&](const AcDbResValue& item) {
    const int code = item.code();
    if (code >= kFirstLength && code < kFirstLength + 6) {
      *lengths[code - kFirstLength] = item.realValue();
      return true;
    }
    if (code == kBalcCode) {
      BalcShad = Short(item);
      return true;
    }
    return false;
  });
}

Acad::ErrorStatus CPrSlabShading::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kMarker);
  int code = kFirstLength;
  for (double v : {Ah, Eh, Av, Ev, Dh, nStar})
    filer->writeDouble(code++, v);
  return filer->writeInt16(kBalcCode, static_cast<Adesk::Int16>(BalcShad));
}

void CPrSlabShading::SaveTo(CMarkup& xml) const {
  xml.AddElem(kElement);
  xml.IntoElem();
  AddReal(xml, "Ah", Ah);
  AddReal(xml, "Eh", Eh);
  AddReal(xml, "Av", Av);
  AddReal(xml, "Ev", Ev);
  AddReal(xml, "Dh", Dh);
  AddReal(xml, "nStar", nStar);
  AddInt(xml, "BalcShad", BalcShad);
  xml.OutOfElem();
}

void CPrSlabShading::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(kElement))
    return;
  xml.IntoElem();
  FindReal(xml, "Ah", Ah);
  FindReal(xml, "Eh", Eh);
  FindReal(xml, "Av", Av);
  FindReal(xml, "Ev", Ev);
  FindReal(xml, "Dh", Dh);
  FindReal(xml, "nStar", nStar);
  FindInt(xml, "BalcShad", BalcShad);
  xml.OutOfElem();
}

void CPrSlabShading::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Ah << Eh << Av << Ev << Dh << nStar;
  } else {
    ar >> Ah >> Eh >> Av >> Ev >> Dh >> nStar;
  }
}
