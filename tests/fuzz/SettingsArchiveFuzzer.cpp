// SettingsArchiveFuzzer.cpp - the project settings archive "_VESK2006_PRJ": a short, foreign or
// damaged archive throws the archive's exception and leaves the settings as they were; one that reads
// is written again and reads again to the same archive.
#include "FuzzSupport.h"

#include "CQxcs.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CSettingGroupList.h"
#include "settings/CurEnvSettingStorage.h"

#include "base/CArchive.h"
#include "base/CException.h"
#include "base/CMemFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::DataFolder());
  GetWeaLib(); // kept loaded: a look-up would otherwise read the library again for every input // the weather library for the cities named
  return 0;
}

namespace {

std::string ArchiveOf(CCurEnvSetting& s, CSettingGroupList& groups) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  SerializeCurEnvSetting(s, groups, ar);
  ar.Close();
  return file.Data();
}

// Reads the bytes into the settings; false when the archive refuses them.
bool Read(const std::string& bytes, CCurEnvSetting& s, CSettingGroupList& groups) {
  try {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    SerializeCurEnvSetting(s, groups, ar);
    return true;
  } catch (const CException&) {
    return false;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CCurEnvSetting s;
  CSettingGroupList groups;
  const std::string before = ArchiveOf(s, groups);
  if (!Read(fuzz::Text(data, size), s, groups)) {
    fuzz::Require(ArchiveOf(s, groups) == before, "a refused archive changes nothing");
    return 0;
  }
  s.GetProjectType();
  s.GetDornType();
  s.GetCalcCore();
  s.GetBayWinSideCalcMethod();
  const std::string written = ArchiveOf(s, groups);
  CCurEnvSetting again;
  CSettingGroupList againGroups;
  fuzz::Require(Read(written, again, againGroups), "written settings read again");
  fuzz::Require(ArchiveOf(again, againGroups) == written, "written settings read back the same");
  return 0;
}
