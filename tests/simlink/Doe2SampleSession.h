// Doe2SampleSession.h - a copy of a shipped sample opened as the current drawing with its working
// set current, in a private installation whose DOE-2 programs are the program double: what a user
// has in front of them when they type a DOE-2 command.
#pragma once

#include "Doe2InstallationData.h"
#include "Doe2TestSupport.h"

#include "library/XWeatherLib.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "app/SettingsLink.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"

#include <fstream>
#include <memory>
#include <optional>

class Doe2SampleSession : public ::testing::Test {
protected:
  Doe2SampleSession() {
    namespace fs = std::filesystem;
    const fs::path root = m_data.Path();
    // Folders the tests write into are real folders of the copy, holding one link per shipped
    // file, so that nothing a test writes lands in the source tree.
    fs::create_directories(root / "sys" / "STD");
    for (const auto& e : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data")))
      if (e.path().filename() != "sys" && e.path().filename() != "tmp")
        fs::create_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data/sys")))
      if (e.path().filename() != "vesk.ini" && e.path().filename() != "STD")
        fs::create_symlink(e.path(), root / "sys" / e.path().filename());
    for (const auto& e : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data/sys/STD")))
      fs::create_symlink(e.path(), root / "sys" / "STD" / e.path().filename());
    const fs::path exe = root / "doe2" / "EXE";
    fs::create_directories(exe);
    fs::copy_file(FAKE_DOE2_PATH, exe / "doebdl.exe");
    fs::copy_file(FAKE_DOE2_PATH, exe / "doesim.exe");
    for (const char* name : {"BDLKEY.BIN", "BDLLIB_M.BIN", "W4LIB.DAT", "HDRFIL.BIN"})
      WriteFileAtomic((exe / name).string(), name);
    m_data.Write("sys/vesk.ini", "[DOE2]\nDoe2Dir=doe2\n");
    fs::create_directories(root / "doe2.1e" / "weather.pack");
    WriteFileAtomic((root / "w.bin").string(), "WEATHER RECORD");
    XWeatherLib lib((root / "doe2.1e" / "weather.pack" / "TEST").string(), XASLibMan::kOpenReadWrite);
    lib.Append((root / "w.bin").string(), "BEIJING");
    lib.Append((root / "w.bin").string(), "BJ_BEIJING");
    m_control = (root / "control.txt").string();
    m_env.Set(m_control);
  }
  ~Doe2SampleSession() override { Close(); }

  // Opens a copy of samples/<folder> with its drawing; false when anything is missing. With
  // `fillRoomTypes` the fields the shipped room types leave empty are filled as a user fills them
  // (FillEmptyRoomTypeFields); without, the room types are the installation's as they stand. A
  // `standard` (a standard file's name) is the project's standard in place of the sample's own.
  bool Open(const std::string& folder, const std::string& drawing, double modelArea, bool fillRoomTypes = true,
            const char* standard = nullptr) {
    std::filesystem::copy((std::string(VESK_SOURCE_DIR) + "/samples/") + folder, m_project.Path(), std::filesystem::copy_options::recursive);
    RegisterArchEntities();
    m_root.emplace(m_data.Path());
    m_std.emplace(CVesStdSetting::g_stdSet);
    m_installation.emplace();
    if (!m_installation->Ok() || !ws.Open((m_project.Path() + "/").c_str(), 0))
      return false;
    if (standard)
      ws.SetStdName(standard);
    if (!CVesStdSetting::g_stdSet.LoadFromFile(m_data.Path() + "/sys/STD/" + ws.GetStdName()))
      return false;
    GiveSampleConstructions(ws);
    ws.SetWeaName("TEST");
    CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
    WriteFileAtomic(m_data.Path() + "/doe2.1e/weather.pack/TEST.lst", std::to_string(city.m_iNo) + ",BEIJING\n");
    city.m_sText[CQxcsItem::T_DOE2FILE] = "BEIJING";
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(modelArea);
    m_previousWs = GetCurWorkSet();
    SetCurWorkSet(&ws);
    CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(&ws);
    roomTypes->LoadFixedTypes(&ws);
    AddSampleRoomTypes(*roomTypes);
    if (fillRoomTypes)
      FillEmptyRoomTypeFields(*roomTypes);
    m_previousDoc = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(m_project.Path() + "/" + drawing, error);
    if (!m_doc)
      return false;
    acDocManager->setCurDocument(m_doc);
    return true;
  }
  void Close() {
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    m_doc = nullptr;
    if (m_previousDoc)
      acDocManager->setCurDocument(m_previousDoc);
    m_previousDoc = nullptr;
    if (m_root)
      SetCurWorkSet(m_previousWs);
    m_installation.reset();
    m_std.reset();
    m_root.reset();
  }

  // The program double's control lines: both programs answer with the given report fixtures.
  void Control(const std::string& reportFile) {
    const std::string reports = std::string(VESK_SOURCE_DIR) + "/tests/simlink/reports/";
    std::ofstream(m_control) << "doebdl.output=" << reports << "edges.out\ndoesim.output=" << reports << reportFile
                             << "\ndoesim.log=LOG\n";
  }
  std::string Project(const std::string& name) const { return m_project.Path() + "/" + name; }
  static std::string Read(const std::string& path) {
    std::string text;
    ReadFileBytes(path, text);
    return text;
  }

  TempFolder m_data;
  TempFolder m_project;
  std::string m_control;
  TWorkSet ws;
  ScopedEnv m_env{"FAKE_DOE2_CONTROL", std::nullopt};
  ScopedValue<bool> m_improved{g_bDoe2Improved, false};
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  std::optional<ScopedAppRoot> m_root;
  std::optional<ScopedValue<CVesStdSetting>> m_std;
  std::optional<ScopedInstallationData> m_installation;
  TWorkSet* m_previousWs = nullptr;
  AcApDocument* m_previousDoc = nullptr;
  AcApDocument* m_doc = nullptr;
};
