// SettingsMarkupFuzzer.cpp - the markup text of the project settings (the XML form of the newer
// settings): a damaged text is found before anything is read; a sound one reads into the values,
// the setting groups and the climate record, and what is saved from them reads again the same.
#include "FuzzSupport.h"

#include "CQxcs.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CSettingGroupList.h"
#include "settings/SPrjMarkup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::DataFolder());
  GetWeaLib(); // kept loaded: a look-up would otherwise read the library again for every input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  SPrjMarkup markup;
  std::string damaged;
  if (!markup.Check(text, damaged)) {
    fuzz::Require(!damaged.empty(), "a damaged markup text says why");
    return 0;
  }
  CSettingGroupList groups;
  CQxcsItemEx climate;
  bool climateFound = false;
  if (!markup.Load(text, groups, climate, climateFound))
    return 0;
  // As the project settings do: without a stored record, the city's record of the library.
  if (!climateFound)
    climate.SetCityData("北京-北京", false);
  fuzz::Require(markup.iDornType == 0 || markup.iDornType == 1, "the evaluation type is 0 or 1");
  const std::string saved = markup.Save(groups, climate);
  SPrjMarkup back;
  fuzz::Require(back.Check(saved, damaged), "saved markup is sound", damaged);
  CSettingGroupList backGroups;
  CQxcsItemEx backClimate;
  fuzz::Require(back.Load(saved, backGroups, backClimate, climateFound), "saved markup reads again", saved);
  if (!climateFound)
    backClimate.SetCityData("北京-北京", false);
  fuzz::Require(back.Save(backGroups, backClimate) == saved, "saved markup reads back the same", saved);
  return 0;
}
