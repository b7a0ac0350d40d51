// CSPropertyGrid.h - the two-column grid of the properties of the objects selected in the
// document tree: all selected objects of one class at once, grouped under category rows made from
// the keywords' "Group" paths, each property row carrying its CExRowDatas.
//
// Editors follow the value type: lists of several values go through the multi-value popup, dates
// through a date picker, the rest through a drop-down with the default entry ("[默认]…"), the
// allowed values and, for object references, the entries that create a new object
// ("[新建:class]name"). An edit applies to every shown object with the schema's check; a refused
// value beeps (1500 Hz, 100 ms) and stays as typed. The parent hears of row changes, new-object
// requests and items to select through the three messages below.
#pragma once

#include "foundation/CSGridEx.h"
#include "foundation/DStack.h"

#include <string>

class CExRowDatas;
class CPrDocNode;
class CPrObject;

constexpr UINT WM_PROPGRID_ROWCHANGED = WM_USER + 100; // posted, 0, 0
constexpr UINT WM_PROPGRID_NEWOBJECT = WM_USER + 101;  // sent: class caption, object name (texts)
constexpr UINT WM_PROPGRID_SELECTITEM = WM_USER + 102; // posted: the tree item, 0

class CSPropertyGrid : public CSGridEx {
  DECLARE_DYNAMIC(CSPropertyGrid)

public:
  static constexpr COLORREF kWeakText = RGB(139, 126, 102);  // unset or default values
  static constexpr COLORREF kDifferBack = RGB(238, 238, 238); // values that differ between objects
  static constexpr unsigned kBeepFrequency = 1500;            // Hz
  static constexpr unsigned kBeepDuration = 100;              // ms

  CSPropertyGrid();
  ~CSPropertyGrid() override;

  // Shows the objects of the nodes (those of the first object's class); takes the nodes over.
  void ChangeSelectItems(DStack<CPrDocNode>& nodes);
  // Rebuilds the rows for the objects; takes them over.
  void ChangeSelectItems(DStack<CPrObject>& objects);
  const DStack<CPrDocNode>& GetSelNodes() const { return m_stkSelNodes; }
  const DStack<CPrObject>& GetSelObjects() const { return m_stkSelObjects; }

  // Ends the edit in progress and checks the node's object; true for anything but an object node.
  bool Check(CPrDocNode* node, std::string& message);
  void RefreshRow(CSGridTreeRow& row);
  void RefreshAllRow(CSGridTreeRow& row);
  void RefreshAllRow();
  CSGridTreeRow* GetParentRow(const char* path, CSGridTreeRow* parent);
  // A new property row under the category, before its first sub-category; the category unfolds.
  CSGridTreeRow* AppendChildRow2(CSGridTreeRow* parent);
  static bool IsNewClassObject(const std::string& text, std::string& className, std::string& objectName);

  // The edit of a value cell; bCreateNew lets a "[新建:…]" entry ask the parent for the object.
  int _OnModified(CSGridCell& cell, std::string& text, bool bCreateNew);

  bool PreTranslateMessage(MSG* msg) override { return CSGridEx::PreTranslateMessage(msg); }
  void OnDblClick(CSGridCell* cell) override;
  bool OnBeforeEdit(CSGridCell& cell) override;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  void OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  using CSGridEx::OnModified;
  bool OnModified(CSGridCell& cell, std::string& newText) override;
  bool OnBeginMoveCol(int col) override;
  bool OnBeginMoveRow(int row) override;
  void OnRowSelectChange() override;
  using CSGridEx::OnCellTip;
  int OnCellTip(CSGridCell& cell, std::string& tip) override;
  COLORREF GetTextColor(const CSGridCell& cell) const override;
  COLORREF GetBackColor(const CSGridCell& cell) const override;

private:
  static CExRowDatas* RowData(const CSGridRow* row);
  static bool IsCategory(const CSGridRow* row);

  DStack<CPrDocNode> m_stkSelNodes;
  DStack<CPrObject> m_stkSelObjects;
};
