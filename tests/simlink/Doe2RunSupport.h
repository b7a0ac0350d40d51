// Doe2RunSupport.h - an installation with the DOE-2 program double in place of the DOE-2 programs,
// the files the programs read, a weather pack, and a control file that tells the double what to do.
#pragma once

#include "Doe2TestSupport.h"

#include "app/SettingsLink.h"
#include "library/XWeatherLib.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"

#include <filesystem>
#include <fstream>
#include <set>

class Doe2RunFixture : public Doe2Fixture {
protected:
  Doe2RunFixture() {
    namespace fs = std::filesystem;
    const fs::path root = m_root.Path();
    exe = root / "Doe2.1E" / "EXE";
    fs::create_directories(exe);
    fs::create_directories(root / "Doe2.1E" / "WEATHER");
    fs::create_directories(root / "Doe2.1E" / "weather.pack");
    fs::copy_file(FAKE_DOE2_PATH, exe / "doebdl.exe");
    fs::copy_file(FAKE_DOE2_PATH, exe / "doesim.exe");
    for (const char* name : {"BDLKEY.BIN", "BDLLIB_M.BIN", "W4LIB.DAT", "HDRFIL.BIN"})
      WriteFileAtomic((exe / name).string(), std::string("library file ") + name);
    // The weather pack of the project with the city's record and the Beijing evaluation record.
    const std::string item = (root / "item.bin").string();
    {
      XWeatherLib lib((root / "Doe2.1E" / "weather.pack" / "TEST").string(), XASLibMan::kOpenReadWrite);
      WriteFileAtomic(item, std::string("BEIJING weather\0\x01", 17));
      lib.Append(item, "BEIJING");
      WriteFileAtomic(item, std::string("BJ_BEIJING weather\0\x02", 20));
      lib.Append(item, "BJ_BEIJING");
    }
    std::filesystem::remove(item);
    ws.SetWeaName("TEST");
    CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
    city.m_sProvince = "北京";
    city.m_sCity = "北京";
    city.m_sText[CQxcsItem::T_DOE2FILE] = "BEIJING";
    control = (root / "control.txt").string();
    record = (root / "record.txt").string();
    Control("");
    m_env.Set(control);
  }

  // Writes the double's control file (the record of the files it finds always on).
  void Control(const std::string& lines) {
    std::ofstream(control) << "record=" << record << "\n" << lines;
  }
  // What the double recorded, one line a program run.
  std::string Recorded() const {
    std::string text;
    ReadFileBytes(record, text);
    return text;
  }
  // The files left in the project folder (the installation root here), sub-folders as "name/".
  std::set<std::string> ProjectFiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_root.Path())) {
      const std::string name = e.path().filename().string();
      if (name == "Doe2.1E" || name == "sys" || name == "control.txt" || name == "record.txt")
        continue;
      names.insert(e.is_directory() ? name + "/" : name);
    }
    return names;
  }
  std::string Project(const std::string& name) const { return m_root.Path() + "/" + name; }

  std::filesystem::path exe;
  std::string control, record;
  ScopedEnv m_env{"FAKE_DOE2_CONTROL", std::nullopt};
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<bool> m_evaluation{g_bDoe2Evaluation, false};
  AdsOutCapture out;
};
