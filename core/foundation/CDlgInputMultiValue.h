// CDlgInputMultiValue.h - the popup that edits a keyword taking several values, beside its cell.
//
// The property grid opens it when the button of a multi-value cell is pressed: it sets the row
// data and the cell's rectangle in screen coordinates, runs it modally and, on IDOK, reads the
// row's shown value again. The popup is a grid (CGridMultiValue) as tall as its rows, placed next
// to the cell (screen pixels): for a cell left of the screen's middle its left edge lies 16 right
// of the cell's left, otherwise its right edge 16 right of the cell's right; its top lies 32 below
// the cell's top, or in the lower half its bottom on the cell's bottom. OK (Enter,
// or the system timer message reaching the popup) writes the non-empty values joined with ",";
// a refusal beeps (100 Hz, 100 ms) and the popup closes all the same. Escape writes nothing.
#pragma once

#include "foundation/CGridMultiValue.h"
#include "foundation/IMultiValueRow.h"

#include "ui/CDialog.h"

class CDlgInputMultiValue : public CDialog {
public:
  static constexpr UINT IDD = 131;
  static constexpr int IDC_GRID = 1001;
  // The grid's window styles: child, visible, clipping siblings and children, border.
  static constexpr unsigned kGridStyle = 0x56800000;
  // The tone of a refused value.
  static constexpr unsigned kBeepFrequency = 100; // Hz
  static constexpr unsigned kBeepDuration = 100;  // ms

  explicit CDlgInputMultiValue(CWnd* parent = nullptr);

  // The row data edited (not owned; it outlives the popup).
  void SetRowDatas(IMultiValueRow* rowDatas) { m_pRowDatas = rowDatas; }
  IMultiValueRow* GetRowDatas() const { return m_pRowDatas; }
  // The edited cell's rectangle in screen coordinates; all zero leaves the popup where it is.
  void SetCellRect(const CRect& rect) { m_rectCell = rect; }
  const CRect& GetCellRect() const { return m_rectCell; }
  CGridMultiValue& GetGrid() { return m_grid; }

  // Shortens the popup by what the grid gave up fitting its rows; 1 when it did.
  int ResizeWindowHeight();
  // Places the popup beside the cell; 0 (not moved) for an all-zero cell rectangle, else 1.
  int InitWindowPosition();

  // The window from this module's template 131, whatever module's resources are current.
  int DoModal() override;
  bool OnInitDialog() override;
  void OnOK() override;
  // The system timer message aimed at the popup itself acts as OK; every message then goes on to
  // the usual pre-translation.
  bool PreTranslateMessage(MSG* msg) override;

protected:
  void DoDataExchange(CDataExchange* pDX) override { (void)pDX; }

private:
  CGridMultiValue m_grid;
  IMultiValueRow* m_pRowDatas = nullptr;
  CRect m_rectCell;
};
