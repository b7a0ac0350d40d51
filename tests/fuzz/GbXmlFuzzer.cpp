// GbXmlFuzzer.cpp - gbXML building files through the import: any file is either refused with a
// message and leaves the building empty, or gives storeys and spaces of finite heights.
#include "FuzzSupport.h"

#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::DataFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "model.xml");
  std::string said;
  adsout.SetSink([&](std::string_view text) { said += text; });
  SEBuilding building;
  CGbXmlReader reader;
  const bool read = ReadGbXmlDocument(reader, path, &building);
  fuzz::QuietCommandLine();
  if (!read) {
    fuzz::Require(building.GetStoreys().Length() == 0, "a refused file leaves the building empty");
    fuzz::Require(!said.empty(), "a refused file is named with its reason");
    return 0;
  }
  int spaces = 0;
  for (int i = 0; i < building.GetStoreys().Length(); ++i) {
    SEStorey& storey = building.GetStoreys()[i];
    fuzz::Require(std::isfinite(storey.GetHeight()), "a storey's height is a number");
    for (int k = 0; k < storey.GetSpaces().Length(); ++k, ++spaces)
      fuzz::Require(std::isfinite(storey.GetSpaces()[k].GetHeight()), "a space's height is a number");
  }
  fuzz::Require(spaces > 0, "a file read gives spaces");
  return 0;
}
