// CAdUiBaseDialog.h - the host's dialog base: a dialog with a name under which the host keeps its
// placement, and controls that follow the dialog's size.
//
// MoveControlX/Y and StretchControlX/Y (percent of the size change, 100 = all of it) register how a
// control follows; OnSize then moves and stretches the controls by their share of the change.
#pragma once

#include "ui/CDialog.h"

#include <vector>

class CAdUiBaseDialog : public CDialog {
public:
  explicit CAdUiBaseDialog(UINT templateId = 0, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

  void SetDialogName(std::string_view name) { m_name = std::string(name); }
  const std::string& GetDialogName() const { return m_name; }
  void SetElastic(bool elastic) { m_elastic = elastic; }

  void MoveControlX(int id, int percent) { Follow(id).moveX = percent; }
  void MoveControlY(int id, int percent) { Follow(id).moveY = percent; }
  void MoveControlXY(int id, int percentX, int percentY) { MoveControlX(id, percentX), MoveControlY(id, percentY); }
  void StretchControlX(int id, int percent) { Follow(id).stretchX = percent; }
  void StretchControlY(int id, int percent) { Follow(id).stretchY = percent; }
  void StretchControlXY(int id, int percentX, int percentY) {
    StretchControlX(id, percentX), StretchControlY(id, percentY);
  }

protected:
  void OnSize(UINT type, int cx, int cy) override;

private:
  struct Anchor {
    int id;
    int moveX = 0, moveY = 0, stretchX = 0, stretchY = 0;
  };
  Anchor& Follow(int id);

  std::string m_name;
  bool m_elastic = true;
  std::vector<Anchor> m_anchors;
  int m_lastCx = -1, m_lastCy = -1;
};
