// AppTestUtil.h - a scratch folder and the working drawing for the tests of core/app.
#pragma once

#include "library/RoomUsageMap.h"
#include "records/CRoomTypeList.h"
#include "settings/COutWeaData.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbDatabase.h"
#include "cad/DbCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under the temporary folder, removed with everything in it when the object goes.
class CScratchFolder {
public:
  CScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-app-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr)
      m_path = tmpl + "/";
    else
      ADD_FAILURE() << "no scratch folder";
  }
  ~CScratchFolder() {
    std::error_code ec;
    if (!m_path.empty()) {
      std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
      std::filesystem::remove_all(m_path, ec);
    }
  }
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;
  // The folder, ending with '/'.
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// Makes a database the working one for a scope and puts the previous one back.
using CWorkingDatabaseScope = DbWorkingDatabaseScope;

// Puts back what activating a drawing reloads: the applied standard and the outdoor-climate table.
class CActivationReloadScope {
public:
  CActivationReloadScope() : m_std(CVesStdSetting::g_stdSet), m_weaRows(COutWeaData::gs_OutWea.Length()) {}
  ~CActivationReloadScope() {
    CVesStdSetting::g_stdSet = m_std;
    if (m_weaRows == 0)
      COutWeaData::gs_OutWea.Init(nullptr);
    ResetFixedTypes(); // the activation loads the fixed room types of the installation in use
    UnloadUsageMap();  // and the usage map they need
  }
  CActivationReloadScope(const CActivationReloadScope&) = delete;
  CActivationReloadScope& operator=(const CActivationReloadScope&) = delete;

private:
  CVesStdSetting m_std;
  int m_weaRows;
};
