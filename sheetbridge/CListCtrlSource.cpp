// CListCtrlSource.cpp - the list control behind the list export's source interface.
#include "CListCtrlSource.h"

#include "ui/CListCtrl.h"

int CListCtrlSource::GetColumnCount() const { return m_list.GetColumnCount(); }

std::string CListCtrlSource::GetColumnHeading(int col) const { return m_list.GetColumnHeading(col); }

int CListCtrlSource::GetItemCount() const { return m_list.GetItemCount(); }

std::string CListCtrlSource::GetItemText(int item, int subItem) const { return m_list.GetItemText(item, subItem); }
