// CSunRadDataMap.h - measured summer solar radiation by city, from the installation's
// "sys\CitySunRad.ini".
//
// The map answers which listed city a project city takes its radiation from: the city itself, else
// the first city of its province in the weather library, else the listed city of nearest latitude;
// the choice is remembered through the provider g_pSunRadCity when one is installed. Names are
// plain city names ordered by their code-page-936 bytes.
#pragma once

#include "CSunRadData.h"

#include "base/Cp936.h"

#include <map>
#include <memory>
#include <string>

class CSunRadDataMap {
public:
  CSunRadDataMap() = default;
  CSunRadDataMap(const CSunRadDataMap& other);
  CSunRadDataMap& operator=(const CSunRadDataMap& other);
  virtual ~CSunRadDataMap() = default;

  int HasLoaded() const { return m_iLoaded; }
  // Reads the file; 1 when every listed city was read whole. A file without the list, or a listed
  // city without its section or one of its four rows, leaves the map empty and unloaded and returns
  // 0; the second case is a damaged file, reported once on the command line (a missing file is not
  // reported: every caller says that it has no radiation data).
  int LoadFormIni();
  // Writes the map to the installation's "sys\<name>" (code page 936), whole or not at all; on
  // failure the message "无法打开输出文件" and false.
  bool OutputToIni(const std::string& name) const;
  void Unload();

  int HasData(const std::string& city) const { return m_map.count(city) ? 1 : 0; }
  int GetCount() const { return static_cast<int>(m_map.size()); }
  // The entry of a listed city, created all zero when missing (for code that builds a map).
  CSunRadData& Entry(const std::string& city);

  // The name under which data will be used for the city of a province.
  void GetDataCity(const std::string& province, std::string& city) const;
  // The data for the city of a province (see the header comment), or null.
  CSunRadData* GetData(const std::string& province, const std::string& city) const;

private:
  void GetDataCity2(const std::string& province, std::string& city) const;
  CSunRadData* GetData2(const std::string& province, const std::string& name) const;
  void Fail(const std::string& error);

  std::map<std::string, std::unique_ptr<CSunRadData>, Cp936Less> m_map;
  int m_iLoaded = 0;
  std::string m_sReported; // the load error last reported, so that retries stay quiet
};

// The module's map.
extern CSunRadDataMap& g_qel_mapRad;
// The module's map, loaded first when it is not loaded (a failed load is retried at every call).
CSunRadDataMap& GetRadMap();
