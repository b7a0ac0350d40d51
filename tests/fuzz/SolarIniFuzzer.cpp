// SolarIniFuzzer.cpp - the solar ini files: the measured radiation by city "sys\CitySunRad.ini" and
// the irradiance tables "sys\SunRad.ini". A damaged file is refused whole (no city read half), and
// what reads can be asked for and written again.
#include "FuzzSupport.h"

#include "CSunRadDataMap.h"
#include "CSunRadDataSet_WeaData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  fuzz::WriteInput(bytes, "sys/CitySunRad.ini");
  CSunRadDataMap map;
  if (map.LoadFormIni()) {
    map.GetData("北京", "北京");
    std::string city = "哈尔滨";
    map.GetDataCity("黑龙江", city);
    fuzz::Require(map.OutputToIni("CitySunRadCopy.ini"), "a radiation map read is written");
  } else {
    fuzz::Require(map.GetCount() == 0, "a refused radiation map holds no city");
  }
  const std::string tables = fuzz::WriteInput(bytes, "sys/SunRad.ini");
  CSunRadDataSet_WeaData sets;
  sets.Open(tables);
  for (int set = 0; set < CSunRadDataSet_WeaData::kSets; ++set)
    for (double latitude : {-10.0, 20.0, 39.9, 90.0})
      sets.GetData(set, latitude, 1, 2, 12);
  return 0;
}
