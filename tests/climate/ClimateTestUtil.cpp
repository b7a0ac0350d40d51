// ClimateTestUtil.cpp - the private installation folder of the climate table tests.
#include "ClimateTestUtil.h"

#include "CQxcs.h"
#include "CSunRadDataMap.h"

#include <filesystem>

#include <stdlib.h>

TempInstallation::TempInstallation() : m_previousRoot(g_sAppRoot) {
  std::string pattern = GetTempFolder() + "climate-root-XXXXXX";
  if (char* made = mkdtemp(pattern.data()))
    m_root = made;
  std::filesystem::create_directories(m_root + "/sys");
  SetAppRoot(m_root);
  g_qel_weather.Unload();
  g_qel_weather.SetTablePath(""); // a table loaded by path before must not be written to here
  g_qel_mapRad.Unload();
}

TempInstallation::~TempInstallation() {
  g_qel_weather.Unload();
  g_qel_weather.SetTablePath("");
  g_qel_mapRad.Unload();
  g_sAppRoot = m_previousRoot;
  std::error_code ec;
  if (!m_root.empty())
    std::filesystem::remove_all(m_root, ec);
}

bool TempInstallation::WriteSys(const std::string& name, const std::string& bytes) const {
  return WriteFileAtomic(SysPath(name), bytes);
}

bool TempInstallation::CopyShipped(const std::string& name) const {
  std::string bytes;
  return ReadFileBytes(ShippedTable(name), bytes) && WriteSys(name, bytes);
}
