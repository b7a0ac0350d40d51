// WeatherPackFuzzer.cpp - the weather library ("OST WEATHER   Library 1.0", XASLibMan with coded
// items, XWeatherLib) and the weather header lines the weather dialogs show
// ("noTimeWeaDataFile.txt"), every input tried as each. A library that opens lists its items, hands
// each out decoded, and after an item is added holds its items and the new one; a library refused
// says why and lists nothing. The header's fields are read whatever the lines hold.
#include "FuzzSupport.h"

#include "library/XWeatherLib.h"
#include "weather/WeatherHeader.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  const std::string path = fuzz::WriteInput(bytes, "weather.lib");

  std::vector<std::string> names;
  {
    XWeatherLib lib(path, XASLibMan::kOpenRead);
    if (lib.fail()) {
      fuzz::Require(lib.GetCount() == 0 && !lib.GetError().empty(), "a refused library lists nothing and says why");
    } else {
      lib.GetAll(names);
      const int shown = std::min(lib.GetCount(), 4);
      for (int i = 0; i < shown; ++i) {
        std::string item;
        fuzz::Require(lib.ReadItem(i, item), "an item listed can be read");
        if (XASLibMan::IsSafeItemName(lib.GetName(i)))
          lib.Copy(i, fuzz::Folder() + "item.BIN");
      }
    }
  }
  if (!names.empty() && names.size() < 64) {
    // A change writes the whole library anew: every item stays, the new one is added.
    fuzz::WriteInput("SYNTHETIC\n", "added.BIN");
    XWeatherLib lib(path, XASLibMan::kOpenReadWrite);
    fuzz::Require(!lib.fail(), "a library read opens for a change too");
    if (lib.Append(fuzz::Folder() + "added.BIN", "新增城市")) {
      XWeatherLib again(path, XASLibMan::kOpenRead);
      std::vector<std::string> after;
      again.GetAll(after);
      fuzz::Require(!again.fail() && again.IsExist("新增城市"), "an added item is in the library read again");
      for (const std::string& name : names)
        fuzz::Require(again.IsExist(name), "a change keeps every item", name);
    }
  }

  // The weather header: its file is read (and removed) and its lines shown.
  const std::string header = fuzz::WriteInput(bytes, "noTimeWeaDataFile.txt");
  std::vector<std::string> lines;
  if (ReadWeatherHeaderFile(header, lines)) {
    fuzz::Require(lines.size() <= 3, "at most three header lines");
    for (const int unit : {0, 1}) {
      const SWeatherHeaderFields fields = ParseWeatherHeader(lines, unit);
      for (const std::string& t : fields.groundTemperature)
        fuzz::Require(!t.empty(), "a ground temperature is a number or marked as none");
    }
    std::string caption;
    if (!lines.empty())
      WeatherCaption(lines[0], "北京.bin", caption);
  }
  return 0;
}
