// CQxcsItemEx.cpp - the project's copy of its city's climate record.
#include "settings/CQxcsItemEx.h"

#include "CQxcs.h"
#include "base/AdsOut.h"

void CQxcsItemEx::SetCityData(const std::string& fullName, bool report) {
  const bool wasLoaded = WeaLibHasLoaded();
  CQxcs& lib = GetWeaLib();
  if (const CQxcsItem* item = lib.GetItem(fullName)) {
    CQxcsItem::operator=(*item);
  } else {
    if (report)
      adsout << "\n气象库中没有该城市:" << fullName;
    std::string fallback = "北京-北京";
    if (lib.GetItemCount() > 0)
      fallback = lib.GetItem(0)->GetFullCityName();
    if (const CQxcsItem* item = lib.GetItem(fallback)) {
      CQxcsItem::operator=(*item);
      if (report)
        adsout << "，气象数据已经设置为:" << fallback;
    }
  }
  if (!wasLoaded)
    lib.Unload();
}
