// CListSource.h - what a list export reads of a report-view list control: headings and item texts.
//
// The list control answers it through an adapter; tests give small lists of their own.
#pragma once

#include <string>

class CListSource {
public:
  virtual ~CListSource() = default;
  // Columns of the list's header.
  virtual int GetColumnCount() const = 0;
  virtual std::string GetColumnHeading(int col) const = 0;
  virtual int GetItemCount() const = 0;
  virtual std::string GetItemText(int item, int subItem) const = 0;
};
