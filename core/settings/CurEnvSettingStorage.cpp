// CurEnvSettingStorage.cpp - the project settings in their archive and as a file of their own.
#include "settings/CurEnvSettingStorage.h"

#include "settings/CCurEnvSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CSettingGroupList.h"
#include "settings/SPrjMarkup.h"
#include "settings/SPrjSettingsArchive.h"
#include "settings/SettingsArchiveFile.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CFile.h"
#include "library/CGetJwServer.h"

namespace {

SPrjMarkup MarkupOf(const CCurEnvSetting& s) {
  SPrjMarkup m;
  m.iNumFloor = s.GetBuildingStatData().storeysAboveGround;
  m.iAutoA0 = s.IsAutoCalBldgArea();
  m.iAutoH = s.IsAutoCalHeightAboveGround();
  m.iAutoNumFloor = s.IsAutoCalNumStoreyAboveGround();
  m.iSpHByStr = s.IsSpaceHeightByStoreyDefault();
  m.iModiWK = s.IsModiWallAvgK();
  m.iModiRoofK = s.IsModiRoofK();
  m.iSWNotCl = s.IsStairWellNotClosed();
  m.dAngMain = s.GetMainAngle();
  m.iCWWV = s.IsCurtainWallWithVentilation();
  m.dDoorAbsorbCo = s._GetDoorAbsorbCo();
  m.iInOutDist = s.GetInOutDistance();
  m.iAutoCompassAng = s.GetAutoCompassAng();
  m.iDornType = s.GetDornType();
  return m;
}

void TakeMarkup(CCurEnvSetting& s, const SPrjMarkup& m) {
  s.SetNumStoreyAboveGround(m.iNumFloor);
  s.SetAutoCalBldgArea(m.iAutoA0);
  s.SetAutoCalHeightAboveGround(m.iAutoH);
  s.SetAutoCalNumStoreyAboveGround(m.iAutoNumFloor);
  s.SetSpaceHeightByStoreyDefault(m.iSpHByStr);
  s.SetModiWallAvgK(m.iModiWK);
  s.SetModiRoofK(m.iModiRoofK);
  s.SetStairWellNotClosed(m.iSWNotCl);
  s.SetMainAngle(m.dAngMain);
  s.SetCurtainWallWithVentilation(m.iCWWV);
  s._SetDoorAbsorbCo(m.dDoorAbsorbCo);
  s.SetInOutDistance(m.iInOutDist);
  s.SetAutoCompassAng(m.iAutoCompassAng);
  s.SetDornType(m.iDornType);
}

} // namespace

void FillPrjArchive(const CCurEnvSetting& s, SPrjSettingsArchive& r) {
  r.iVersion = s.GetVersion();
  r.iInfoBits = static_cast<int>(s.GetBits());
  r.sPrjName = s.GetPrjName();
  r.sCity = s.GetCity();
  r.lArcSegNum = s.GetArcSegNum();
  r.sMarkup = s.GetMarkupText();
  r.dRoofAbsorbCo = s._GetRoofAbsorbCo(false);
  r.dWallAbsorbCo = s._GetWallAbsorbCo(false);
  r.sAddress = s.GetAddress();
  r.sOwner = s.GetOwner();
  r.sDesigner = s.GetDesigner();
  r.sConstructor = s.GetConstructor();
  r.dArea = s.GetArea();
  r.dHeight = s.GetHeight();
  r.dNorthAngle = s.GetAngle();
  const CCurEnvSetting::BuildingStatData stat = s.GetBuildingStatData();
  r.dStatBldgArea = stat.buildingArea;
  r.dStatExtFloorArea = stat.extFloorArea;
  r.dStatExtSurfArea = stat.extSurfArea;
  r.dStatShapeCoe = stat.shapeCoe;
  r.dStatRoofArea = stat.roofArea;
  r.dStatVolume = stat.volume;
  r.iProjectType = s.GetProjectType();
  r.iHeatInsulation = s.GetHeatInsulation();
  r.sLocalSettingCode = s.GetLocalSettingCode();
  r.closure = const_cast<CCurEnvSetting&>(s).GetDefaultEnclosureAr();
  for (int i = 0; i < 7; ++i)
    r.dHeatBridge[i] = s.GetHeatBridge().v[i];
  const CHeatGuideData& guide = s.GetHeatGuideData();
  r.iHeatGuideEnabled = guide.m_iEnabled;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 3; ++j)
      r.dHeatGuideRows[i][j] = guide.m_rows[i][j];
  r.dHeatGuideSingle = guide.m_dValue;
  r.iHeatGuideSwitch = guide.m_iSwitch;
  r.dHeatGuideCoef[0] = guide.m_dCoef1;
  r.dHeatGuideCoef[1] = guide.m_dCoef2;
  for (int i = 0; i < 4; ++i)
    r.dDesign[i] = s.GetDefaultRoomParm().v[i];
  for (int i = 0; i < 6; ++i)
    r.dHeatLoad[i] = s.GetHeatLoadParm().v[i];
}

namespace {

// The values of the header and of "PUBLIC".
void TakePublic(CCurEnvSetting& s, const SPrjSettingsArchive& r) {
  s.SetVersion(r.iVersion);
  // The whole bit set: bits this version names no switch for travel on unchanged.
  s.SetBits(static_cast<unsigned>(r.iInfoBits));
  s.SetPrjName(r.sPrjName.c_str());
  // The city as text; the climate record follows from the markup text or a look-up.
  s.SetCityText(r.sCity);
  s.SetArcSegNum(static_cast<int>(r.lArcSegNum));
  s.SetMarkupText(r.sMarkup);
  s._SetRoofAbsorbCo(r.dRoofAbsorbCo);
  s._SetWallAbsorbCo(r.dWallAbsorbCo);
  s.SetAddress(r.sAddress.c_str());
  s.SetOwner(r.sOwner.c_str());
  s.SetDesigner(r.sDesigner.c_str());
  s.SetConstructor(r.sConstructor.c_str());
  s.SetArea(r.dArea);
  s.SetHeight(r.dHeight);
  s.SetAngle(r.dNorthAngle);
  CCurEnvSetting::BuildingStatData stat = s.GetBuildingStatData();
  stat.buildingArea = r.dStatBldgArea;
  stat.extFloorArea = r.dStatExtFloorArea;
  stat.extSurfArea = r.dStatExtSurfArea;
  stat.shapeCoe = r.dStatShapeCoe;
  stat.roofArea = r.dStatRoofArea;
  stat.volume = r.dStatVolume;
  s.SetBuildingStatData(stat);
  s.SetProjectType(r.iProjectType);
  s.SetHeatInsulation(r.iHeatInsulation);
  s.SetLocalSettingCode(r.sLocalSettingCode.c_str());
}

// The values of the blocks after "PUBLIC".
void TakeBlocks(CCurEnvSetting& s, const SPrjSettingsArchive& r) {
  s.GetDefaultEnclosureAr() = r.closure;
  CCurEnvSetting::HeatBridgeParm bridge;
  for (int i = 0; i < 7; ++i)
    bridge.v[i] = r.dHeatBridge[i];
  s.SetHeatBridge(bridge);
  CCurEnvSetting::DesignParm design;
  for (int i = 0; i < 4; ++i)
    design.v[i] = r.dDesign[i];
  s.SetDefaultRoomParm(design);
  CCurEnvSetting::HeatLoadParm load;
  for (int i = 0; i < 6; ++i)
    load.v[i] = r.dHeatLoad[i];
  s.SetHeatLoadParm(load);
  CHeatGuideData guide = s.GetHeatGuideData();
  guide.m_iEnabled = r.iHeatGuideEnabled;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 3; ++j)
      guide.m_rows[i][j] = r.dHeatGuideRows[i][j];
  guide.m_dValue = r.dHeatGuideSingle;
  guide.m_iSwitch = r.iHeatGuideSwitch;
  guide.m_dCoef1 = r.dHeatGuideCoef[0];
  guide.m_dCoef2 = r.dHeatGuideCoef[1];
  s.SetHeatGuideData(guide);
}

} // namespace

void TakePrjArchive(CCurEnvSetting& s, const SPrjSettingsArchive& r) {
  TakePublic(s, r);
  TakeBlocks(s, r);
}

void SerializeCurEnvSetting(CCurEnvSetting& s, CSettingGroupList& groups, CArchive& ar) {
  SPrjSettingsArchive record;
  FillPrjArchive(s, record);
  if (ar.IsStoring()) {
    record.Serialize(ar, [&] {
      // The markup text reflects the present members.
      record.sMarkup = MarkupOf(s).Save(groups, s.GetMemberQXCS());
      s.SetMarkupText(record.sMarkup);
    });
    return;
  }
  // The whole archive is read and checked before any of it is taken: a short or damaged archive
  // throws and leaves the settings as they were.
  record.Serialize(ar);
  std::string damaged;
  if (!MarkupOf(s).Check(record.sMarkup, damaged))
    throw CArchiveException(CArchiveException::badIndex, {}, "markup text: " + damaged);
  TakePublic(s, record);
  // Old files name provinces the old way; then the newer settings from the markup text.
  s.UpdateProvinceCity();
  SPrjMarkup markup = MarkupOf(s);
  bool climateFound = false;
  const std::string source = ar.GetFile() ? ar.GetFile()->GetFilePath() : std::string();
  if (markup.Load(s.GetMarkupText(), groups, s.GetMemberQXCS(), climateFound, source)) {
    TakeMarkup(s, markup);
    if (!climateFound)
      s.GetMemberQXCS().SetCityData(s.GetCity(), true);
  } else {
    s.SetMarkupText("");
    groups.Reset();
    s.GetMemberQXCS().SetCityData(s.GetCity(), true);
  }
  TakeBlocks(s, record);
}

int ReadCurEnvSettingFile(CCurEnvSetting& s, CSettingGroupList& groups, const std::string& path,
                          std::string* error) {
  return ReadSettingsArchiveFile(path, [&](CArchive& ar) { SerializeCurEnvSetting(s, groups, ar); }, error);
}

int WriteCurEnvSettingFile(CCurEnvSetting& s, CSettingGroupList& groups, const std::string& path,
                           std::string* error) {
  return WriteSettingsArchiveFile(path, [&](CArchive& ar) { SerializeCurEnvSetting(s, groups, ar); }, error);
}

void UpdateProvinceCity(CCurEnvSetting* settings) {
  if (!settings)
    return;
  const std::string city = ToNewProvinceCity(settings->GetCity());
  if (city != settings->GetCity())
    settings->SetCity(city);
}

bool OverlayOutWeaOnRecord(const std::string& city, CQxcsItemEx& record) {
  const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityName(city);
  if (!row)
    return false;
  record.SetOutWeaDat(*row);
  return true;
}

void NotifySolarProvidersOfCity() { g_GetJwServer.OnCityChanged(); }
