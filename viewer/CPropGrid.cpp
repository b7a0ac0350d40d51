#include "viewer/CPropGrid.h"

#include "draftkernel/CSGridRow.h"

CPropGrid::~CPropGrid() = default;

bool CPropGrid::CreateGrid(CWnd* parent, int id) {
  if (!Create(parent, id))
    return false;
  AppendColumn("属性名", 50);
  AppendColumn("属性值", 45);
  SetReadOnly(true);
  return true;
}

void CPropGrid::Clear() {
  while (GetRowCount() > 0)
    DeleteRow(GetRowPtr(GetRowCount() - 1));
}

void CPropGrid::OnRowSelectChange() {
  if (CWnd* parent = GetParent())
    parent->PostMessage(kRowMessage, static_cast<WPARAM>(GetSelectedItem()), 0);
}
