// CQxcs.h - the weather library: every city of the weather table "WeaData.dbf", in memory.
//
// One instance per process (`g_qel_weather`, reached through GetWeaLib, which loads it on first
// use). Cities are found by full name ("province-city") through a hash index, by bare city name by
// scanning, by index and by nearness; the library also writes user cities back into the table.
// The table file is open only during one load, insert, update or delete. Names compare byte for
// byte (UTF-8 here, which orders and matches as the code-page-936 bytes of the file do where the
// province order is concerned, see Cp936Less).
#pragma once

#include "CQxcsItem.h"

#include "base/Cp936.h"
#include "draftkernel/CodeBase.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class XDbfTable;

class CQxcs {
public:
  using Filter = bool (*)(const CQxcsItem*);

  CQxcs();
  virtual ~CQxcs();
  CQxcs(const CQxcs&) = delete;
  CQxcs& operator=(const CQxcs&) = delete;

  // Loads the table of the table path (the installation's "sys\WeaData.dbf" until a load by path
  // succeeds), or the given table; 1 on success, 0 on failure. A loaded library stays as it is.
  int Load();
  int Load(const std::string& path);
  int Unload();
  int IsLoaded() const { return m_iLoaded; }

  // Number of slots, emptied slots (deleted cities) included.
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  int GetNumCity() const { return GetItemCount(); }
  // The record of a slot (null for an emptied slot); the index must be a valid slot.
  CQxcsItem* GetItem(int index) const { return m_items[static_cast<size_t>(index)].get(); }
  // By full name, or else by bare city name (first in table order).
  CQxcsItem* GetItem(const std::string& name) const;
  int GetIndex(const std::string& name) const;
  int GetIndex(const std::string& province, const std::string& city) const;
  int ExistsCity(std::string province, std::string city) const;

  // The record nearest in the plane of degrees (latitude °N, longitude °E) among those the filter
  // accepts; null when none is nearer than 100 degrees. Equal distances: the lower index.
  CQxcsItem* GetNearestCity(double& latitude, double& longitude, Filter filter) const;
  void GetCityList(const std::string& province, std::vector<CQxcsItem*>& out) const;
  // Provinces in order of first appearance in the table.
  void GetProvinceList(std::vector<std::string>& out) const;
  // The first city of the province in table order.
  std::string GetProvCap(const std::string& province) const;

  // Adds a city to the table and to the library, which then owns the record; its index, or -1
  // when the city exists or the table cannot be written (the caller keeps the record then).
  int InsertItem(CQxcsItem* item);
  // Rewrites the city's row; 0 when the table cannot be written or holds no row of that city.
  int UpdateItem(CQxcsItem* item);
  // Deletes the city's row and empties its slot; 1 also for an emptied slot; 0 when the table
  // cannot be written or holds no row of that city (the record then stays).
  int DeleteItem(int index);
  void Export2StrArr(std::vector<std::string>& out) const;

  double GetWinterWindySpeed(const std::string& city) const; // m/s ("v23")
  double GetSummerWindySpeed(const std::string& city) const; // m/s ("v24")
  // The orientation correction of a city for "东", "南", "西", "北", "东南", "西南", "东北", "西北".
  double GetOritAmend(const std::string& city, const std::string& orientation) const;

  // Amplitude superposition coefficient for an amplitude ratio and a phase difference in hours.
  static double GetDeltaModifier(double ratio, int n, bool clamp);
  static double GetDeltaModifier(double ratio, int n) { return GetDeltaModifier(ratio, n, false); }
  static std::string Trim(std::string text);

  // The table path of the last successful load by path, else the installation's table.
  std::string TablePath() const;
  // Sets the table path of later loads; empty: the installation's "sys\WeaData.dbf" again.
  void SetTablePath(const std::string& path) { m_sPath = path; }

protected:
  int Open(bool readOnly);
  int OpenDbfTable(bool readOnly);
  int OpenDbfTable(const std::string& path, bool readOnly);
  int CloseDbfTable();
  int ReadFromDB();
  int AddItem(CQxcsItem* item);
  int InsertItemToDB(CQxcsItem* item);
  int DeleteItemFromDB(CQxcsItem* item);
  int Close();

private:
  // Names on the command line each degree-day cell of the record (1 for the first) it refuses.
  void NameRefusedDegreeDays(const CQxcsItem& item, int record) const;
  // The refused degree days and every other number cell of the record that does not read whole,
  // each named on the command line with the table, the record and the text.
  void NameRefusedCells(const CQxcsItem& item, int record) const;
  // Writes the record's fields to the current row (insert: with province and city).
  void WriteRow(CQxcsItem* item, bool withNames);

  // Closes the table after a write; false when the changes could not be written.
  bool CloseWritten();

  CodeBase m_db;
  XDbfTable* m_pTable = nullptr; // open only inside one load, insert, update or delete
  std::vector<std::unique_ptr<CQxcsItem>> m_items;
  std::unordered_map<std::string, int> m_nameIndex;
  std::map<std::string, std::vector<int>, Cp936Less> m_provinces;
  std::vector<std::string> m_provinceList;
  std::string m_sPath; // empty: the installation's "sys\WeaData.dbf"
  int m_iLoaded = 0;
};

// The process's weather library.
extern CQxcs& g_qel_weather;
// The weather library, loaded on first use (also when the load fails).
CQxcs& GetWeaLib();
bool WeaLibHasLoaded();
// Unloads, then loads the given table; on failure "\n 加载气象数据失败:" and the path go to the
// command line.
bool ReloadWeaLib(const std::string& path);
bool IsShow(const CQxcsItem* item);
// Shown and has a DOE-2 weather file.
bool HasDOE2WEA(const CQxcsItem* item);
// Tells the user a message of the climate tables (the message box of the host).
void ShowClimateMessage(const std::string& text);
