// CSunRadFile_Prov.h - a whole provincial solar radiation table file, for one load or one save.
//
// The file is an ini-form text: sections "<category>-<latitude>-<grade>" (SunRadSectionName.h),
// each with the keys S, SE, E, NE, N and H listing the hours 6 to 18, the daily total and the daily
// mean (CSRColumn_Prov).
#pragma once

#include "CSRCategory_Prov.h"
#include "ProvinceVariant.h"

#include <string>
#include <string_view>

class CSunRadFile_Prov {
public:
  // Reads the three categories; true only when the file is valid and every section and key of
  // every category was read. The first reason of a failure is kept (GetError), naming the file.
  bool Load(std::string_view path);
#ifdef VESK_PROVINCE_GUIZHOU
  // Writes the categories Tol, WinZ and WinS in turn, whole or not at all (an existing file is
  // replaced only by a complete one).
  bool Save(std::string_view path) const;
#endif

  const std::string& GetError() const { return m_sError; }

  CSRCategory_Prov m_Categories[CSRCategory_Prov::kCount];

private:
  std::string m_sError;
};
