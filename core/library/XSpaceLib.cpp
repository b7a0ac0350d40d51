// XSpaceLib.cpp - taking one room-type file out of the space library.
#include "library/XSpaceLib.h"

int CopySpaceFromLib(std::string_view libPath, std::string_view target) {
  XSpaceLib lib(libPath, XASLibMan::kOpenReadWrite);
  if (lib.fail())
    return 0;
  const int index = lib.FindIndex(XASLibMan::BaseName(target));
  return index < 0 ? 0 : lib.Copy(index, target);
}
