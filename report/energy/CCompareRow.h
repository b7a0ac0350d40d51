// CCompareRow.h - one row of the trade-off comparison written into the bookmarks of a report
// template: the row's name, the design building's value and the comparison value.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CCompareRow {
public:
  CCompareRow() = default;
  CCompareRow(std::string name, std::string design, std::string compare)
      : m_sName(std::move(name)), m_sDesign(std::move(design)), m_sCompare(std::move(compare)) {}

  std::string m_sName;
  std::string m_sDesign;
  std::string m_sCompare;
};
using CCompareRowList = std::vector<std::unique_ptr<CCompareRow>>;

// The first row whose name is `key` (byte comparison) or begins with `key` followed by "("; null
// when none does.
const CCompareRow* FindCompareRow(const CCompareRowList& rows, const std::string& key);
