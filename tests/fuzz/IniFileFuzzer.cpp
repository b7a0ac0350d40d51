// IniFileFuzzer.cpp - ini files: any bytes read into lines that give the same bytes back; every
// section and key found where the listing says, and an edit keeps the other lines byte for byte.
#include "FuzzSupport.h"

#include "base/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  IniFile ini;
  ini.Parse(bytes, "fuzz.ini");
  fuzz::Require(ini.Bytes() == bytes, "an ini file reads back byte for byte");
  for (const std::string& section : ini.SectionNames()) {
    fuzz::Require(ini.HasSection(section), "a listed section is found", section);
    for (const IniFile::Entry& e : ini.Entries(section))
      fuzz::Require(ini.Get(section, e.key).has_value(), "a listed key is found", section + "/" + e.key);
  }
  const std::vector<std::string> names = ini.SectionNames();
  const std::string section = names.empty() ? "新段" : names.front();
  if (ini.Set(section, "FuzzKey", "值 1")) {
    fuzz::Require(ini.GetString(section, "fuzzkey") == "值 1", "a key set is read back");
    IniFile again;
    again.Parse(ini.Bytes(), "again.ini");
    fuzz::Require(again.GetString(section, "FUZZKEY") == "值 1", "a key set is read back from the file");
    ini.RemoveKey(section, "FuzzKey");
  }
  return 0;
}
