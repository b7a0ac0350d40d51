// CSGridCol.cpp - column edges.
#include "draftkernel/CSGridCol.h"

#include "draftkernel/CSGrid.h"

#include <algorithm>

int CSGridCol::GetIndex() const {
  for (int i = 0; i < m_grid->GetColumnCount(); ++i)
    if (m_grid->GetCol(i) == this)
      return i;
  return -1;
}

int CSGridCol::GetLeft() const {
  int x = 0;
  for (int i = 0; i < m_grid->GetColumnCount() && m_grid->GetCol(i) != this; ++i)
    x += m_grid->GetCol(i)->GetWidth();
  return x;
}

int CSGridCol::GetRight() const {
  const int right = GetLeft() + m_width;
  if (m_grid->IsAutoFillRight() && GetIndex() == m_grid->GetColumnCount() - 1) {
    CRect r;
    m_grid->GetClientRect(&r);
    return std::max(right, r.Width());
  }
  return right;
}
