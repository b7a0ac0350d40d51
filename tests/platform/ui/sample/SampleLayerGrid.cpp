// SampleLayerGrid.cpp - the edit check of the layer grid.
#include "SampleLayerGrid.h"

#include "ui/MessageBoxService.h"

bool SampleLayerGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  if (cell.GetColIndex() == 0 && newText.empty()) {
    AfxMessageBox("名称不能为空", MB_ICONEXCLAMATION);
    return false;
  }
  ++modifications;
  return true;
}
