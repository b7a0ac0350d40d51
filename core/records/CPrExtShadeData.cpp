// CPrExtShadeData.cpp - the external-shading record on the window entity, in the drawing object,
// in XML and in archives.
#include "records/CPrExtShadeData.h"

#include "records/COpeningXrecData.h"
#include "records/CPrBase.h"
#include "records/ShadePartFiling.h"

#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/Cp936.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/CMarkup.h"

IMPLEMENT_SERIAL(CPrExtShadeData, CObject, 1)

namespace {
constexpr const char* kNameKey = "VESK_EX_SHADE_NAME";
constexpr const char* kActiKey = "VESK_EX_SHADE_ACTI";
constexpr const char* kMarker = "CPrExtShadeData";
constexpr int kVersionCode = 280;
constexpr int kKindCode = 280;
constexpr int kActiCode = 281;
constexpr int kNameCode = 300;
} // namespace

CPrExtShadeData::CPrExtShadeData(int kind, const std::string& name) {
  Type = static_cast<ShadingType>(kind);
  Name = name;
  SetDefaultIfAll0();
}

CPrExtShadeData& CPrExtShadeData::operator=(const CPrExtShadeData& other) {
  SEExtShading::operator=(other);
  return *this;
}

void CPrExtShadeData::ClearData() {
  Slab.ClearData();
  Shutter.ClearData();
  UserInput.ClearData();
}

void CPrExtShadeData::SetDefaultIfAll0() {
  Slab.SetDefaultIfAll0();
  Shutter.SetDefaultIfAll0();
  UserInput.SetDefaultIfAll0();
}

// ---- The window entity ----

void CPrExtShadeData::GetDataFrom(const AcDbEntity* entity) {
  Name = GetName(entity);
  Acti = IsActivity(entity);
  COpeningXrecData xrec;
  if (xrec.GetFrom(entity))
    Type = static_cast<ShadingType>(xrec.m_iShadingType);
  Slab.GetDataFrom(entity);
  Shutter.GetDataFrom(entity);
  UserInput.GetDataFrom(entity);
  if (Type == kNone)
    Slab.Ah = Slab.Eh = Slab.Av = Slab.Ev = Slab.Dh = Slab.nStar = 0.0;
}

void CPrExtShadeData::SetDataTo(AcDbEntity* entity) const {
  SetName(entity, Name);
  SetActivity(entity, Acti);
  COpeningXrecData xrec;
  xrec.GetFrom(entity); // keeps the items of the other records
  xrec.m_iShadingType = Type;
  xrec.SetTo(entity);
  Slab.SetDataTo(entity);
  Shutter.SetDataTo(entity);
  UserInput.SetDataTo(entity);
}

std::string CPrExtShadeData::GetName(const AcDbEntity* entity) {
  std::string name;
  CPrBase::GetRefValue(entity, kNameKey, name);
  return name;
}

void CPrExtShadeData::SetName(AcDbEntity* entity, const std::string& name) {
  CPrBase::SetRefValue(entity, kNameKey, name);
}

int CPrExtShadeData::IsActivity(const AcDbEntity* entity) {
  int movable = 0;
  CPrBase::GetRefValue(entity, kActiKey, movable);
  return movable;
}

void CPrExtShadeData::SetActivity(AcDbEntity* entity, int movable) { CPrBase::SetRefValue(entity, kActiKey, movable); }

// ---- DWG and DXF ----

Acad::ErrorStatus CPrExtShadeData::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt8(kVersion);
  filer->writeString(Name);
  filer->writeUInt8(static_cast<Adesk::UInt8>(Type));
  Slab.dwgOutFields(filer);
  Shutter.dwgOutFields(filer);
  UserInput.dwgOutFields(filer);
  filer->writeBool(Acti != 0);
  return filer->filerStatus();
}

Acad::ErrorStatus CPrExtShadeData::dwgInFields(AcDbDwgFiler* filer) {
  Adesk::UInt8 version = 0;
  filer->readUInt8(&version);
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  filer->readString(Name);
  Adesk::UInt8 kind = 0;
  filer->readUInt8(&kind);
  Type = static_cast<ShadingType>(kind);
  Slab.dwgInFields(filer);
  Shutter.dwgInFields(filer);
  UserInput.dwgInFields(filer);
  Adesk::Boolean movable = false;
  filer->readBool(&movable);
  Acti = movable ? 1 : 0;
  return filer->filerStatus();
}

Acad::ErrorStatus CPrExtShadeData::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kMarker);
  filer->writeUInt8(kVersionCode, kVersion);
  filer->writeString(kNameCode, Name);
  filer->writeUInt8(kKindCode, static_cast<Adesk::UInt8>(Type));
  filer->writeUInt8(kActiCode, static_cast<Adesk::UInt8>(Acti));
  Slab.dxfOutFields(filer);
  Shutter.dxfOutFields(filer);
  return UserInput.dxfOutFields(filer);
}

Acad::ErrorStatus CPrExtShadeData::dxfInFields(AcDbDxfFiler* filer) {
  if (!filer->atSubclassData(kMarker))
    return Acad::eBadDxfSequence;
  AcDbResValue item;
  const Acad::ErrorStatus read = filer->readValue(item);
  if (read != Acad::eOk || item.code() != kVersionCode) {
    if (read == Acad::eOk)
      filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, "\nError: expected group code %d (version)", kVersionCode);
    return filer->filerStatus();
  }
  if (item.intValue() > kVersion)
    return Acad::eMakeMeProxy;
  for (;;) {
    const Acad::ErrorStatus es = filer->readValue(item);
    if (es != Acad::eOk && es != Acad::eEndOfFile)
      return Acad::eInvalidResBuf;
    if (es == Acad::eOk) {
      if (item.code() == kKindCode) {
        Type = static_cast<ShadingType>(ShadePartFiling::Short(item));
        continue;
      }
      if (item.code() == kActiCode) {
        Acti = ShadePartFiling::Short(item);
        continue;
      }
      if (item.code() == kNameCode) {
        Name = item.textValue();
        continue;
      }
      filer->pushBackItem();
    }
    // The parts follow; each stays as it was when its marker is missing.
    Slab.dxfInFields(filer);
    Shutter.dxfInFields(filer);
    UserInput.dxfInFields(filer);
    return filer->filerStatus();
  }
}

// ---- XML and archive ----

void CPrExtShadeData::SaveTo(CMarkup& xml) const {
  xml.AddElem("Name", Name);
  ShadePartFiling::AddInt(xml, "Type", Type);
  ShadePartFiling::AddInt(xml, "Acti", Acti);
  Slab.SaveTo(xml);
  Shutter.SaveTo(xml);
  UserInput.SaveTo(xml);
}

void CPrExtShadeData::LoadFrom(CMarkup& xml) {
  ShadePartFiling::FindText(xml, "Name", Name);
  int kind = Type;
  ShadePartFiling::FindInt(xml, "Type", kind);
  Type = static_cast<ShadingType>(kind);
  ShadePartFiling::FindInt(xml, "Acti", Acti);
  Slab.LoadFrom(xml);
  Shutter.LoadFrom(xml);
  UserInput.LoadFrom(xml);
}

void CPrExtShadeData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<unsigned char>(kVersion) << Name << static_cast<int>(Type) << Acti;
  } else {
    unsigned char version = 0;
    ar >> version;
    if (version != kVersion)
      throw CFileException(CFileException::none, -1);
    int kind = 0;
    ar >> Name >> kind >> Acti;
    Type = static_cast<ShadingType>(kind);
  }
  Slab.Serialize(ar);
  Shutter.Serialize(ar);
  UserInput.Serialize(ar);
}

// ---- Order ----

bool CPrExtShadeData::operator>(const CPrExtShadeData& other) const { return Cp936Compare(Name, other.Name) > 0; }

int CPrExtShadeData::Compare(const CPrExtShadeData* a, const CPrExtShadeData* b) { return Cp936Compare(a->Name, b->Name); }

int CPrExtShadeData::CompareByName(const CPrExtShadeData* a, const std::string& name) {
  return Cp936Compare(a->Name, name);
}
