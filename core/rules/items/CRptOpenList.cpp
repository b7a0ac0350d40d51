// CRptOpenList.cpp - the constructions of a window table.
#include "rules/items/CRptOpenList.h"

void CRptOpenList::GetStructIds(XIntList& ids) const {
  for (int i = 0; i < Length(); ++i) {
    const int id = (*this)[i].m_iStructId;
    if (ids.GetIndex(id) < 0)
      ids.Add(id);
  }
}
