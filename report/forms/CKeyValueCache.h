// CKeyValueCache.h - the module-wide keyword-value cache of the review forms.
//
// A review-form run either writes its values into a document or, in the quiet mode, collects them
// here without showing anything: single values and dates by field name, the value lists of the
// multi-value fields, and tables that producers leave for a field (the energy-conservation check
// adds "节能检查" in the quiet mode). The project information file is written from it. One instance
// lives as long as the plug-in; only the batch fill resets it. User-interface thread only.
#pragma once

#include "forms/CKeyValueArray.h"

#include "report/CTabBookmark.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMarkup;

class CKeyValueCache {
public:
  CKeyValueCache() { Reset(); }
  CKeyValueCache(const CKeyValueCache&) = delete;
  CKeyValueCache& operator=(const CKeyValueCache&) = delete;

  // Not quiet, form index -1, no values, arrays or tables.
  void Reset();

  bool IsQuiet() const { return m_bQuiet; }
  void SetQuiet(bool quiet) { m_bQuiet = quiet; }

  // Stores a value under a field name, replacing an earlier one.
  void SetValue(const std::string& field, const std::string& value) { m_values[field] = value; }
  // The value of a field; false when none is stored.
  bool GetValue(const std::string& field, std::string& value) const;
  const std::map<std::string, std::string>& Values() const { return m_values; }

  // Appends an array entry (the cache owns it) and returns it.
  CKeyValueArray& AddArray(const std::string& name, const std::vector<std::string>& values, int mode);
  const std::vector<std::unique_ptr<CKeyValueArray>>& Arrays() const { return m_arrays; }

  // Appends a table entry.
  void AddTable(CTabBookmark table) { m_tables.push_back(std::move(table)); }
  const std::vector<CTabBookmark>& Tables() const { return m_tables; }

  // The bookmark list of the project information file at the markup's position: "BookMarks" with
  // "NormalBkMks" (one element per value), "ArrBkMks" (one per array entry) and "TabBkMks". A field
  // name that cannot stand as an element name is written as an element "BkMk" with the name in its
  // attribute "name".
  bool WriteBookMarks(CMarkup& markup) const;
  bool WriteNormalBkMks(CMarkup& markup) const;
  bool WriteArrBkMks(CMarkup& markup) const;

  int GetFormIndex() const { return m_nFormIndex; }
  void SetFormIndex(int index) { m_nFormIndex = index; }

private:
  bool m_bQuiet = false;
  std::map<std::string, std::string> m_values;
  std::vector<std::unique_ptr<CKeyValueArray>> m_arrays;
  std::vector<CTabBookmark> m_tables;
  int m_nFormIndex = -1;
};

// The plug-in's cache.
CKeyValueCache& GetKeyValueCache();
