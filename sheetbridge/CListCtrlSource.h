// CListCtrlSource.h - a report-view list control seen by the list export.
#pragma once

#include "CListSource.h"

class CListCtrl;

class CListCtrlSource : public CListSource {
public:
  explicit CListCtrlSource(const CListCtrl& list) : m_list(list) {}
  int GetColumnCount() const override;
  std::string GetColumnHeading(int col) const override;
  int GetItemCount() const override;
  std::string GetItemText(int item, int subItem) const override;

private:
  const CListCtrl& m_list;
};
