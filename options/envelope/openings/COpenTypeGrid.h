// COpenTypeGrid.h - the table of the opening-type window: one row per label and glazing type
// found in the drawing, the values of its opening type in ten columns, and the collection of the
// rows from the drawing and their commit to the working set and the drawing.
//
// Columns: 0 label (read-only), 1 openable ratio, 2 openable length (m) or area (m²) with a pick
// button, 3 openable width (m) or a count with a pick button, 4 frame effect, 5 air-tightness
// grade, 6 distance of the glass from the outer face (m), 7 gap length (mm, a number or a formula
// in W and H) with a template button, 8 glazing type (read-only), 9 construction.
//
// Data side (COpenTypeGridData.cpp): LoadFromDrawing collects the records (OpeningCollection.h),
// takes each one's representative area, sorts each list by label (UTF-16 code units, stable),
// applies the defaults and stored types, builds the warnings and fills the rows. Areas are m².
// The commit writes the rows as the working set's opening types (one per label and glazing type)
// and the rows' constructions and curtain-wall switches into the drawing's objects.
//
// A value that would divide by zero - an openable width of 0 with a length, a row of area 0 -
// leaves the length as stored and gives the ratio 0, so every number shown is finite. A row whose
// objects have different constructions shows an empty construction cell; committed untouched it
// leaves the objects' constructions as they are (its type takes the default construction).
#pragma once

#include "openings/OpenTypeTexts.h"
#include "openings/SOpenTypeRecord.h"

#include "draftkernel/CSGrid.h"
#include "draftkernel/CSRowData.h"

#include <memory>
#include <string>
#include <vector>

class TStructLib;

// The row's record (not owned).
class COpenTypeRowData : public CSRowData {
public:
  explicit COpenTypeRowData(SOpenTypeRecord* record) : m_pRecord(record) {}
  SOpenTypeRecord* m_pRecord;
};

class COpenTypeGrid : public CSGrid {
public:
  enum Column {
    kColLabel = 0,
    kColRatio,
    kColLength,
    kColWidth,
    kColFrame,
    kColGrade,
    kColGlassDist,
    kColGap,
    kColType,
    kColStruct,
    kColumnCount
  };
  // Sent to the parent after a click and every change of the row selection: wParam 1 when more
  // than one row is selected, else 0.
  static constexpr UINT kMsgMultiSelect = 0x2406;
  // Context-menu command: window to curtain wall and back.
  static constexpr UINT kCmdSwitchCurtain = 1001;
  // Gap-length templates of column 7: two sashes, three sashes, a four-pane window.
  static constexpr UINT kCmdGapTwo = 10000;
  static constexpr UINT kCmdGapThree = 10001;
  static constexpr UINT kCmdGapCross = 10002;
  // Column widths of the size columns (pixels) when they are shown.
  static constexpr int kLengthWidth = 70;
  static constexpr int kFrameWidth = 80;
  // Two values differ when they are further apart than this (m² of openable area, and m² between
  // a detail's hole and the row's area).
  static constexpr double kAreaTolerance = 0.001;

  // The columns; the default construction texts of the nine glazing types from the current working
  // set's construction library (taken once).
  COpenTypeGrid();
  ~COpenTypeGrid() override;

  // ---- Data ----
  // Collection, representative areas, sort, defaults and warnings, then all rows.
  void LoadFromDrawing();
  void CollectRecords();
  void SetRepresentativeAreas();
  void SortRecords();
  void ApplyDefaults();
  void BuildWarnings();
  void CommitToWorkSet();
  const std::string& GetWarnings() const { return m_warnings; }
  void ClearWarnings() { m_warnings.clear(); }
  // The records of a glazing-type slot (0..8), in label order once sorted.
  const std::vector<std::unique_ptr<SOpenTypeRecord>>& Records(int slot) const { return m_records[slot]; }
  // Adds a record (for the tests of the data side); the grid owns it.
  SOpenTypeRecord* AddRecord(std::unique_ptr<SOpenTypeRecord> record);
  // The default construction text of a glazing type (its slot's).
  const std::string& DefaultStructTextOf(int glazType) const { return m_defaultStruct[OpenTypeSlot(glazType)]; }

  // ---- Rows ----
  // Rebuilds the rows from the records whose orientations hold `orient` (-1: every record).
  void FillRows(int orient);
  // Copies the rows' texts into their records' values.
  void StoreRows();
  // Every row's texts and whether a construction was chosen for it: two equal answers mean the
  // user changed nothing the commit would write.
  std::string RowsState() const;
  SOpenTypeRecord* RecordOf(int row) const;
  SOpenTypeRecord* RecordOf(const CSGridRow* row) const;
  // Column states of an input mode: 1 by ratio (column 1 editable, 2 to 4 hidden), 0 by size.
  void ApplyInputMode(int mode);
  // Column 1 from columns 2, 3 and 4 over the record's area (0 for a row of area 0).
  void RatioFromSize(CSGridRow& row);
  // Columns 2, 3, 4 from column 1: the openable area, "1", "实际开启100%".
  void SizeFromRatio(CSGridRow& row);

  // The construction list of a glazing-type text (see GlazTypeOfListText): the type's default
  // construction text, then the names of its group's constructions in group order.
  std::vector<std::string> StructChoices(const std::string& typeText) const;

  // ---- Control ----
  virtual void ShowContextMenu(int x, int y);
  virtual COLORREF GetCellTextColor(int row, int col) const;
  // A click on a cell also tells the parent about the selection.
  bool DoUserAction(const CUiAction& action, std::string& error) override;

protected:
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  void OnBeforeRefresh(CSGridCell& cell) override;
  bool OnBeginMoveCol(int col) override { (void)col; return false; }
  bool OnCellTip(int row, int col, std::string& tip) const override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  void OnRowSelectChange() override;
  void OnRClickRow(int row, int col, CPoint at) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  TStructLib* StructLib() const;
  int StructIdOfText(int glazType, const std::string& text) const;
  std::string StructTextOfId(int glazType, int id) const;
  // Picks for columns 2 and 3: a closed polyline, a rectangle, a polygon or a distance.
  void PickOpenSize(CSGridCell& cell);
  // Applies a polygon (drawing units) picked for the row: the area rule.
  void TakePickedArea(CSGridRow& row, const class XPoly2D& poly);
  void ShowGapTemplates(CSGridCell& cell);
  void ApplyGapTemplate(UINT command);
  void SwitchCurtain();
  void NotifySelection();

  std::vector<std::unique_ptr<SOpenTypeRecord>> m_records[kOpenTypeSlots];
  std::string m_defaultStruct[kOpenTypeSlots];
  std::string m_warnings;
  CSGridRow* m_menuRow = nullptr; // the row the context menu was shown for
};
