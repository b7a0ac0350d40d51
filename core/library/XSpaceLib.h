// XSpaceLib.h - the space library: room-type files (".sp") stored coded in one library file.
#pragma once

#include "library/XMapCodeLib.h"

#include <string_view>

class XSpaceLib : public XMapCodeLib {
public:
  static constexpr const char* kItemExt = ".SP";
  static constexpr const char* kTitle = "Ostreva Space Library 1.0";

  // Opens the library with a stream mode (XASLibMan::kOpenRead, kOpenReadWrite).
  XSpaceLib(std::string_view path, int mode) : XMapCodeLib(path, kItemExt, kTitle, mode) {}
};

// Takes the room-type file named like the target (its name without folder and extension) out of
// the space library into the target, with the extension ".SP". 0 when the library does not open,
// holds no such item or the item cannot be written.
int CopySpaceFromLib(std::string_view libPath, std::string_view target);
