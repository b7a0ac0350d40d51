// WeatherTableFuzzer.cpp - the weather tables (dBase): the city weather library "WeaData.dbf" and
// the saturation vapour pressure table "VaporPress.dbf". Either is refused, or read into records that
// the look-ups and conversions can use.
#include "FuzzSupport.h"

#include "CQxcs.h"
#include "CQxcsItem.h"
#include "CVaporPressCal.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  const std::string wea = fuzz::WriteInput(bytes, "WeaData.dbf");
  CQxcs lib;
  if (lib.Load(wea)) {
    std::vector<std::string> provinces;
    lib.GetProvinceList(provinces);
    for (const std::string& p : provinces) {
      std::vector<CQxcsItem*> cities;
      lib.GetCityList(p, cities);
      lib.GetProvCap(p);
    }
    for (int i = 0; i < lib.GetItemCount(); ++i)
      if (CQxcsItem* item = lib.GetItem(i)) {
        item->GetFullCityName();
        lib.GetOritAmend(item->GetFullCityName(), "东南");
      }
    double lat = 39.9, lon = 116.4;
    lib.GetNearestCity(lat, lon, nullptr);
    lib.GetWinterWindySpeed("北京");
    lib.Unload();
  }
  const std::string vapour = fuzz::WriteInput(bytes, "VaporPress.dbf");
  CVaporPressCal cal;
  if (cal.Initialize(vapour)) {
    for (double t : {-30.0, -20.0, 0.0, 21.5, 65.0, 80.0})
      cal.GetVaporPress(t);
    for (double p : {0.0, 100.0, 2337.0, 25000.0})
      cal.GetTemperature(p);
  }
  return 0;
}
