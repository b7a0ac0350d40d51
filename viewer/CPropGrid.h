// CPropGrid.h - the property lines of the picked element in the model view: "属性名" and "属性值",
// read-only; a change of the selected row is posted to the parent (kRowMessage, wParam the row).
#pragma once

#include "draftkernel/CSGrid.h"

class CPropGrid : public CSGrid {
public:
  static constexpr UINT kRowMessage = 0x1402;

  CPropGrid() = default;
  ~CPropGrid() override;

  // The grid as control `id` of `parent` with its two columns.
  bool CreateGrid(CWnd* parent, int id);
  // Every row deleted.
  void Clear();

protected:
  void OnRowSelectChange() override;
};
