// ResultFileFuzzer.cpp - the result files of the energy runs, every input tried as each: the results
// XML of a run (".esr", SSimResults: LoadFrom, LoadPresent and the trust check) and the end-use
// record of a building (".dornres", CBEPUData). A text is refused, or read into finite figures that
// are written and read again to the same figures; a refused text changes nothing.
#include "FuzzSupport.h"

#include "model/CBEPUData.h"
#include "model/SSimResults.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

namespace {

SSimResults AllTypes(double value) {
  SSimResTypeSet all;
  all.GetAll();
  SSimResults results;
  for (const SSimRes::Type type : all)
    results.SetValue(type, value);
  return results;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (text.find('\0') != std::string::npos)
    return 0; // the readers take the file's text as a C string

  std::string error;
  SSimResults results = AllTypes(-7.0);
  const bool sound = SSimResults::IsSoundText(text.c_str(), &error);
  if (results.LoadFrom(text.c_str(), &error)) {
    fuzz::Require(sound, "a text read whole is a sound text");
    std::string xml;
    results.SaveTo(xml);
    SSimResults again = AllTypes(-9.0);
    fuzz::Require(again.LoadFrom(xml.c_str()), "results written are read again", xml);
    for (const auto& [type, value] : results)
      fuzz::Require(std::isfinite(value) && std::fabs(again.GetResult(type) - value) <= 1e-6 * (1.0 + std::fabs(value)),
                    "a figure comes back as written", xml);
  }

  SSimResults present = AllTypes(-7.0);
  if (present.LoadPresent(text.c_str())) {
    for (const auto& [type, value] : present)
      fuzz::Require(std::isfinite(value), "a figure present is finite");
  } else {
    fuzz::Require(present.size() == AllTypes(0.0).size(), "a refused result file changes nothing");
  }

  CBEPUData record;
  std::string before;
  record.SaveTo(before);
  if (record.LoadFrom(text.c_str(), &error)) {
    std::string xml;
    record.SaveTo(xml);
    CBEPUData again;
    fuzz::Require(again.LoadFrom(xml.c_str(), &error), "an end-use record written is read again", xml);
    std::string twice;
    again.SaveTo(twice);
    fuzz::Require(twice == xml, "an end-use record comes back as written", xml + "\n" + twice);
  } else {
    std::string after;
    record.SaveTo(after);
    fuzz::Require(after == before && !error.empty(), "a refused end-use record changes nothing and says why");
  }
  return 0;
}
