// CJiangSuOptions.cpp - the four switches of the Jiangsu rule set in the suite's settings file.
#include "CJiangSuOptions.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "base/AppPaths.h"
#include "draftkernel/XIniAccess.h"

#include <string>

CJiangSuOptions g_JsOptions;

bool CJiangSuOptions::Read() {
  std::string path;
  if (!FindFile("vesk.ini", &path))
    return false;
  XIniAccess ini(path);
  if (!ini.IsFileValid() || ini.GetSection("江苏居建") != XIniAccess::kFound)
    return false;
  const struct {
    const char* key;
    bool* value;
  } keys[] = {{"仅算空调房间", &m_bOnlyAirCondRooms},
              {"考虑有效面积系数", &m_bEffAreaFactor},
              {"使用外包体积", &m_bEnvelopeVolume},
              {"使用旧温度", &m_bOldTemp}};
  for (const auto& k : keys)
    if (const XIniDesc* desc = ini.SetCurrent(k.key))
      *k.value = desc->GetInt() != 0;
  return true;
}
#endif
