// CRoomXrecData.cpp - the ten texts of the room xrecord and the usage name they resolve to.
#include "records/CRoomXrecData.h"

#include "records/CWorkSetRoomTypes.h"
#include "records/TextXrecord.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "records/CPrBase.h"
#include "draftkernel/XStringList.h"
#include "library/RoomUsageMap.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {

constexpr const char* kKey = "OSTREVA_ROOM_XREC";
constexpr int kRoomResidentialProject = 1;

bool TextToDouble(const std::string& text, double& value) {
  if (text.empty())
    return false;
  const std::optional<double> v = CPrBase::StoredNumber(kKey, text, false);
  if (!v)
    return false;
  value = *v;
  return true;
}

bool ListHas(const XStringList& list, const std::string& name) {
  for (int i = 0; i < list.Length(); ++i)
    if (std::string(list[i]) == name)
      return true;
  return false;
}

} // namespace

bool CRoomXrecData::GetFrom(const AcDbEntity* entity) {
  const STextXrecord x = ReadTextXrecord(entity, kKey);
  if (x.malformed)
    return false;
  const auto& t = x.texts;
  const size_t n = t.size();
  if (n > 0) m_sSummerTemp = t[0];
  if (n > 1) m_sWinterTemp = t[1];
  if (n > 2) m_sUsing = t[2];
  if (n > 3) m_bIsAC = t[3] == "1";
  if (n > 4) m_bIsHeating = t[4] == "1";
  if (n > 5) m_bSpare = t[5] == "1";
  if (n > 6) m_sSummerDamp = t[6];
  if (n > 7) m_sWinterDamp = t[7];
  if (n > 8) m_bHasFloor = t[8] != "0";
  if (n > 9) m_sAcSys = t[9];
  return true;
}

bool CRoomXrecData::IsOn(const AcDbEntity* entity) { return ReadTextXrecord(entity, kKey).found; }

bool CRoomXrecData::SetTo(AcDbEntity* entity) const {
  auto flag = [](int on) { return std::string(on ? "1" : "0"); };
  return WriteTextXrecord(entity, kKey,
                          {m_sSummerTemp, m_sWinterTemp, m_sUsing, flag(m_bIsAC), flag(m_bIsHeating), flag(m_bSpare),
                           m_sSummerDamp, m_sWinterDamp, flag(m_bHasFloor), m_sAcSys});
}

bool CRoomXrecData::GetSummerTemp(double& value) const { return TextToDouble(m_sSummerTemp, value); }
bool CRoomXrecData::GetWinterTemp(double& value) const { return TextToDouble(m_sWinterTemp, value); }
bool CRoomXrecData::GetSummerDamp(double& value) const { return TextToDouble(m_sSummerDamp, value); }
bool CRoomXrecData::GetWinterDamp(double& value) const { return TextToDouble(m_sWinterDamp, value); }

void CRoomXrecData::SetUsing(const std::string& showName) { m_sUsing = GetOldUsage(showName); }

std::string CRoomXrecData::GetUsingName() const {
  std::string name = GetShowName(m_sUsing);
  TWorkSet* ws = GetCurWorkSetPtr();
  if (ws == nullptr)
    return name;
  if (name.empty())
    return ws->GetDefaultSpaceTypeForOpm();
  const int project = ws->m_curEnvSetting.GetProjectType();
  if (project == kRoomResidentialProject) {
    XStringList dwelling;
    GetDwellingRoomTypes(dwelling);
    if (!ListHas(dwelling, name))
      name = ws->GetDefaultSpaceTypeForOpm();
  } else if (project == CCurEnvSetting::PT_PUBLIC) {
    // A working set without a room type list cannot tell: the usage is kept as stored rather than
    // replaced by a guess.
    if (CRoomTypeList* list = CWorkSetRoomTypes::Of(ws)) {
      CRoomTypeList usable(0);
      list->GetUsableRoomTypes(ws, usable);
      if (!usable.IsExistRoomType(name.c_str()))
        name = ws->GetDefaultSpaceTypeForOpm();
    }
  } else {
    name = ws->GetDefaultSpaceTypeForOpm();
  }
  return name;
}
