// CPrUserInputShading.cpp - the user-input part's defaults and stores.
#include "records/CPrUserInputShading.h"

#include "records/ShadePartFiling.h"

#include "base/CArchive.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "draftkernel/CMarkup.h"
#include "settings/CVesStdSetting.h"

namespace {
constexpr const char* kUserInputApp = "QEL_VESK_XDATA3";
constexpr const char* kUserInputMarker = "CPrUserInputShading";
constexpr const char* kUserInputElement = "UserInput";
// Extension flag 2 bit of the standard under which a covering device counts as shading.
constexpr int kCoverCounts = 1;
constexpr double kNoTransparency = 0.000001;
} // namespace

void CPrUserInputShading::ClearData() { static_cast<SUserInputShading&>(*this) = SUserInputShading(); }

bool CPrUserInputShading::IsAll0() const {
  if (SummerSC < 1.0 || WinterSC < 1.0)
    return false;
  if (CVesStdSetting::g_stdSet.HasOtherExtFlag2(kCoverCounts) && IfAllCover != 0)
    return false;
  return Desc.empty() && ManuInfo.empty() && !(Transparency > kNoTransparency);
}

void CPrUserInputShading::SetDefaultIfAll0() {
  if (IsAll0())
    ClearData();
}

void CPrUserInputShading::GetDataFrom(const AcDbEntity* entity) {
  ClearData();
  const std::vector<AcDbResValue> items = ShadePartFiling::ReadXData(entity, kUserInputApp);
  ShadePartFiling::XDataReader(items).Real(SummerSC).Real(WinterSC).Text(Desc).Text(ManuInfo).Long(IfAllCover).Real(Transparency);
}

bool CPrUserInputShading::SetDataTo(AcDbEntity* entity) const {
  std::vector<AcDbResValue> items;
  items.push_back(AcDbResValue::real(1040, SummerSC));
  items.push_back(AcDbResValue::real(1040, WinterSC));
  items.push_back(AcDbResValue::text(1000, Desc));
  items.push_back(AcDbResValue::text(1000, ManuInfo));
  items.push_back(AcDbResValue::integer(1071, IfAllCover, AcDbResValue::kInt32));
  items.push_back(AcDbResValue::real(1040, Transparency));
  return ShadePartFiling::WriteXData(entity, kUserInputApp, std::move(items), {});
}

Acad::ErrorStatus CPrUserInputShading::dwgInFields(AcDbDwgFiler* filer) {
  filer->readDouble(&SummerSC);
  filer->readDouble(&WinterSC);
  filer->readString(Desc);
  filer->readString(ManuInfo);
  Adesk::UInt16 cover = 0;
  filer->readUInt16(&cover);
  IfAllCover = cover;
  filer->readDouble(&Transparency);
  return filer->filerStatus();
}

Acad::ErrorStatus CPrUserInputShading::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeDouble(SummerSC);
  filer->writeDouble(WinterSC);
  filer->writeString(Desc);
  filer->writeString(ManuInfo);
  filer->writeUInt16(static_cast<Adesk::UInt16>(IfAllCover));
  filer->writeDouble(Transparency);
  return filer->filerStatus();
}

Acad::ErrorStatus CPrUserInputShading::dxfInFields(AcDbDxfFiler* filer) {
  return ShadePartFiling::DxfInPart(filer, kUserInputMarker, [&](const AcDbResValue& item) {
    switch (item.code()) {
    case 181: SummerSC = item.realValue(); return true;
    case 182: WinterSC = item.realValue(); return true;
    case 300: Desc = item.textValue(); return true;
    case 301: ManuInfo = item.textValue(); return true;
    case 1071: IfAllCover = ShadePartFiling::Short(item); return true;
    default: return false;
    }
  });
}

Acad::ErrorStatus CPrUserInputShading::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeSubclassMarker(kUserInputMarker);
  filer->writeDouble(181, SummerSC);
  filer->writeDouble(182, WinterSC);
  filer->writeString(300, Desc);
  filer->writeString(301, ManuInfo);
  return filer->writeInt16(1071, static_cast<Adesk::Int16>(IfAllCover));
}

void CPrUserInputShading::SaveTo(CMarkup& xml) const {
  xml.AddElem(kUserInputElement);
  xml.IntoElem();
  ShadePartFiling::AddReal(xml, "SummerSC", SummerSC);
  ShadePartFiling::AddReal(xml, "WinterSC", WinterSC);
  ShadePartFiling::AddInt(xml, "IfAllCover", IfAllCover);
  xml.AddElem("Desc", Desc);
  xml.AddElem("ManuInfo", ManuInfo);
  ShadePartFiling::AddReal(xml, "Transparency", Transparency);
  xml.OutOfElem();
}

void CPrUserInputShading::LoadFrom(CMarkup& xml) {
  if (!xml.FindElem(kUserInputElement))
    return;
  xml.IntoElem();
  ShadePartFiling::FindReal(xml, "SummerSC", SummerSC);
  ShadePartFiling::FindReal(xml, "WinterSC", WinterSC);
  ShadePartFiling::FindInt(xml, "IfAllCover", IfAllCover);
  ShadePartFiling::FindText(xml, "Desc", Desc);
  ShadePartFiling::FindText(xml, "ManuInfo", ManuInfo);
  ShadePartFiling::FindReal(xml, "Transparency", Transparency);
  xml.OutOfElem();
}

void CPrUserInputShading::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << SummerSC << WinterSC << Desc << ManuInfo;
  } else {
    ar >> SummerSC >> WinterSC >> Desc >> ManuInfo;
  }
}
