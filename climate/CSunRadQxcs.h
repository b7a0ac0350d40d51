// CSunRadQxcs.h - fills the solar table of city climate records from the irradiance tables by
// latitude ("sys\SunRad.ini"), for each city's latitude and summer transparency grade.
#pragma once

#include "CSunRadDataSet_WeaData.h"

#include <memory>
#include <string>

class CQxcs;
class CQxcsItem;
class CSunRadTable;

class CSunRadQxcs {
public:
  // Opens the installation's "sys\SunRad.ini", or the given file.
  CSunRadQxcs();
  explicit CSunRadQxcs(const std::string& path);

  int IsLoaded() const { return m_iLoaded; }
  // Why the file was not loaded (its path and the first place that is missing or not numbers); empty
  // when it was. Nothing is filled from a file not loaded: its figures are no data, never 0.
  const std::string& GetLoadError() const { return m_loadError; }
  const CSunRadDataSet_WeaData& GetDataSet() const { return *m_data; }

  // The interpolated hours 6 to 18 of the three data sets and six orientations into the table;
  // 0 when the file was not loaded. The bracketing latitudes and the filled flag are not touched.
  int SetSunRadFromIni(CSunRadTable& table, double latitude, int grade) const;
  // Fills the record's table for its latitude ("v3") and grade ("TRANSPAREN") once; 1 without work
  // when it is already filled; 0 when the file was not loaded or there is no record.
  int SetSunRadFromIni(CQxcsItem* item) const;
  // Every record of the library in index order; 0 when not loaded or no library.
  int SetSunRadFromIni(CQxcs* library) const;

private:
  std::unique_ptr<CSunRadDataSet_WeaData> m_data; // about 90 kB
  int m_iLoaded = 0;
  std::string m_loadError;
};
