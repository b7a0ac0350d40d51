// ComboDroppedWidth.cpp - the drop-down width of a combo box from its strings.
#include "foundation/ComboDroppedWidth.h"

#include "ui/CComboBox.h"
#include "ui/CDC.h"

void SetMaxDroppedWidth(CComboBox* box) {
  if (!box)
    return;
  CClientDC dc(box->GetParent());
  int width = box->GetDroppedWidth();
  for (int i = 0; i < box->GetCount(); ++i) {
    const CSize extent = dc.GetTextExtent(box->GetLBText(i));
    if (extent.cx >= width)
      width = extent.cx;
  }
  box->SetDroppedWidth(static_cast<UINT>(width));
}
