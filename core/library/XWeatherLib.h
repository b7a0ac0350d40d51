// XWeatherLib.h - the weather library: weather files (".BIN") of the simulation programs stored
// coded in one library file.
#pragma once

#include "library/XMapCodeLib.h"

#include <string_view>

class XWeatherLib : public XMapCodeLib {
public:
  static constexpr const char* kItemExt = ".BIN";
  // Three blanks after WEATHER: the kind as the library files spell it.
  static constexpr const char* kTitle = "OST WEATHER   Library 1.0";

  // Opens the library with a stream mode (XASLibMan::kOpenRead, kOpenReadWrite).
  XWeatherLib(std::string_view path, int mode) : XMapCodeLib(path, kItemExt, kTitle, mode) {}
};
