// CSPropertyGrid.cpp - rows and categories of the selected objects, editors, lists, edits,
// colours and tips.
#include "simulation/CSPropertyGrid.h"

#include "foundation/CDlgInputMultiValue.h"
#include "foundation/CSCellButtonNumEdit.h"
#include "foundation/CSCellComboEx.h"
#include "foundation/CSCellDateTimeCtrl.h"
#include "simulation/CExRowDatas.h"
#include "simulation/CPrDocNode.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrPropertyClass.h"
#include "ui/Beep.h"
#include "ui/CComboBox.h"

#include <cstdio>

// Shows the keywords of the selected objects as rows below category rows and writes edits back to
// those objects. ChangeSelectItems rebuilds the rows and gives each keyword row a CExRowDatas that
// ties the keyword to the selected objects; a row without row data counts as a category, and
// editing, colours and folding rely on that. OnGetEditCtrl picks the editor, and both a list
// selection and a finished edit pass through _OnModified, which sorts marker texts from plain
// values. The parent window hears of row changes and of objects to create through messages.
IMPLEMENT_DYNAMIC(CSPropertyGrid, CSGridEx)

namespace {

// CPrPropertyClass builds the "[新建:" entries and recognises "[多样]" too, so the bytes of these
// markers must match there.
constexpr const char* kMultiMarker = "[多样]";
constexpr const char* kDefaultMarker = "[默认]";
constexpr const char* kNewMarker = "[新建:";
constexpr const char* kGeneralCategory = "常规";
constexpr int kNameCol = 0;
constexpr int kValueCol = 1;

// Background of a category row by its depth.
constexpr COLORREF kDepthBack[] = {RGB(141, 249, 141), RGB(161, 225, 141), RGB(181, 201, 141),
                                   RGB(201, 181, 141), RGB(225, 161, 141), RGB(249, 141, 141)};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

CSPropertyGrid::CSPropertyGrid() : CSGridEx(1, 100) {
  AppendColumn("属性名称", 180);
  AppendColumn("属性值", 80);
  GetCol(kNameCol)->SetReadOnly();
  SetGridOption(GetGridOption() | 0x200 | 0x400);
}

CSPropertyGrid::~CSPropertyGrid() = default;

CExRowDatas* CSPropertyGrid::RowData(const CSGridRow* row) {
  return row ? dynamic_cast<CExRowDatas*>(row->GetRowData()) : nullptr;
}

// A row just returned by AppendChildRow2 also passes this test until SetRowData is called on it.
bool CSPropertyGrid::IsCategory(const CSGridRow* row) { return row && !row->GetRowData(); }

// The first object node fixes the class and objects of other classes are left out: nodes A1, B1,
// A2 of classes A, B, A give rows for A1 and A2. The node selection itself keeps all three. The
// caller's stack is reset.
void CSPropertyGrid::ChangeSelectItems(DStack<CPrDocNode>& nodes) {
  m_stkSelNodes.Reset();
  for (int i = 0; i < nodes.Length(); ++i)
    m_stkSelNodes.Append(nodes[i]);
  nodes.Reset();
  DStack<CPrObject> objects;
  for (int i = 0; i < m_stkSelNodes.Length(); ++i) {
    const CPrDocNode* node = m_stkSelNodes[i];
    if (!node->IsObject())
      continue;
    CPrObject* obj = node->GetObject();
    if (objects.Length() == 0 || obj->IsSameClassWith(*objects[0]))
      objects.Append(obj);
  }
  ChangeSelectItems(objects);
}

void CSPropertyGrid::ChangeSelectItems(DStack<CPrObject>& objects) {
  // An open editor refers to a row and its objects, so it is closed before both are dropped.
  if (IsEditing())
    EndEdit(true);
  DeleteAll();
  m_stkSelObjects.Reset();
  for (int i = 0; i < objects.Length(); ++i)
    m_stkSelObjects.Append(objects[i]);
  objects.Reset();
  if (m_stkSelObjects.Length() > 0) {
    // The keywords are taken from the first object alone, so the objects passed in must share one
    // class; this overload does not check it.
    const CPrObjectClass& cls = m_stkSelObjects[0]->GetClass();
    // Occurrence 1 covers every keyword, later ones just the repeating keywords. With keywords A,
    // B and C, where B and C repeat, and a maximum of 2, the rows come as A, B 1, C 1, B 2, C 2,
    // so a repeating group stays together within its category.
    for (int r = 1; r <= cls.GetMaxRepeatCount(); ++r)
      for (int i = 0; i < cls.GetPropertyClassCount(); ++i) {
        CPrPropertyClass* prop = cls.GetPropertyClass(i);
        if (r > 1 && !prop->IsRepeat())
          continue;
        CSGridTreeRow* row = AppendChildRow2(GetParentRow(prop->GetGroup().c_str(), nullptr));
        if (!row)
          continue;
        auto* data = new CExRowDatas(prop);
        data->m_nRepeat = r;
        for (int k = 0; k < m_stkSelObjects.Length(); ++k) {
          CPrObject* obj = m_stkSelObjects[k];
          data->AppendData1(new CExRowData1(obj, obj->FindProperty(prop->GetName(), r)));
        }
        row->SetRowData(data);
        RefreshRow(*row);
      }
  }
  RowsChanged();
  Invalidate();
}

bool CSPropertyGrid::Check(CPrDocNode* node, std::string& message) {
  if (!node || !node->IsObject())
    return true;
  // The pending edit is closed first, so that the check runs on the object as it stands after that
  // edit.
  if (IsEditing())
    EndEdit(true);
  return node->GetObject()->Check(message);
}

void CSPropertyGrid::RefreshRow(CSGridTreeRow& row) {
  CExRowDatas* data = RowData(&row);
  if (!data || !data->m_pPropClass || data->GetCount() < 1)
    return;
  std::string name = data->m_pPropClass->GetChsNameAddUnit();
  // Rows of the same repeating keyword differ just by this suffix: two blanks and the occurrence
  // number, as in "  2".
  if (data->IsRepeatProp()) {
    char occurrence[32];
    std::snprintf(occurrence, sizeof occurrence, "  %d", data->m_nRepeat);
    name += occurrence;
  }
  row.SetText(kNameCol, name);
  row.SetText(kValueCol, data->GetValueDisplay());
}

void CSPropertyGrid::RefreshAllRow(CSGridTreeRow& row) {
  RefreshRow(row);
  for (int i = 0; i < row.GetChildNum(); ++i)
    RefreshAllRow(*row.GetChildRow(i));
}

// An edit calls for every row to be redone because conditional defaults read other values of the
// object: changing one keyword can change the default shown for another.
void CSPropertyGrid::RefreshAllRow() {
  for (int i = 0; i < GetRootCount(); ++i)
    if (CSGridTreeRow* row = GetRootRow(i)->AsTreeRow())
      RefreshAllRow(*row);
  RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Finds the category row for a path and makes the levels that are lacking. "A\B\C" resolves "A"
// under the parent, then "B\C" under that row. An empty part becomes the general category, so "\B"
// puts B below "常规", while a trailing backslash adds no level: "A\" is A.
CSGridTreeRow* CSPropertyGrid::GetParentRow(const char* path, CSGridTreeRow* parent) {
  const std::string text = path && *path ? path : kGeneralCategory;
  // A backslash byte never occurs inside a multi-byte character of the UTF-8 text.
  const std::size_t cut = text.find('\\');
  if (cut != std::string::npos) {
    CSGridTreeRow* head = GetParentRow(text.substr(0, cut).c_str(), parent);
    const std::string rest = text.substr(cut + 1);
    return rest.empty() ? head : GetParentRow(rest.c_str(), head);
  }
  if (parent) {
    for (int i = 0; i < parent->GetChildNum(); ++i) {
      // Keyword rows are passed over, so a keyword whose caption equals the category name is not
      // mistaken for the category.
      CSGridTreeRow* child = parent->GetChildRow(i);
      if (IsCategory(child) && child->GetText(kNameCol) == text)
        return child;
    }
    CSGridTreeRow* made = parent->AppendChild();
    made->SetText(kNameCol, text);
    parent->UnFold();
    RowsChanged();
    return made;
  }
  for (int i = 0; i < GetRootCount(); ++i) {
    CSGridRow* row = GetRootRow(i);
    if (IsCategory(row) && row->GetText(kNameCol) == text)
      return row->AsTreeRow();
  }
  CSGridRow* made = AppendRow();
  if (!made)
    return nullptr;
  made->SetText(kNameCol, text);
  return made->AsTreeRow();
}

// Keeps the keyword rows of a category above its subcategories by inserting before the first
// subcategory: with two keywords followed by one subcategory the new row gets index 2. Without a
// subcategory it goes to the end.
CSGridTreeRow* CSPropertyGrid::AppendChildRow2(CSGridTreeRow* parent) {
  if (!parent)
    return nullptr;
  int before = parent->GetChildNum();
  for (int i = 0; i < parent->GetChildNum(); ++i)
    if (IsCategory(parent->GetChildRow(i))) {
      before = i;
      break;
    }
  CSGridTreeRow* row = parent->InsertChild(before);
  parent->UnFold();
  RowsChanged();
  return row;
}

// Splits "[新建:Zone]Z1" into "Zone" and "Z1". The first "]" after the marker ends the class name,
// so an object name may hold "]" but a class name may not. Both parts must be non-empty; when one
// is empty the answer is false, yet the output strings have already been overwritten.
bool CSPropertyGrid::IsNewClassObject(const std::string& text, std::string& className, std::string& objectName) {
  const std::size_t start = text.find(kNewMarker);
  if (start == std::string::npos)
    return false;
  const std::size_t from = start + std::char_traits<char>::length(kNewMarker);
  const std::size_t end = text.find(']', from);
  if (end == std::string::npos)
    return false;
  className = text.substr(from, end - from);
  objectName = text.substr(end + 1);
  return !className.empty() && !objectName.empty();
}

bool CSPropertyGrid::OnBeforeEdit(CSGridCell& cell) {
  const CSGridRow* row = cell.GetRow();
  if (cell.GetColIndex() == kValueCol && row && row->GetRowData() == nullptr && const_cast<CSGridRow*>(row)->AsTreeRow() &&
      const_cast<CSGridRow*>(row)->AsTreeRow()->IsParentRow())
    return false; // a category with rows takes no value
  return CSGridEx::OnBeforeEdit(cell);
}

CSCellCtrl* CSPropertyGrid::OnGetEditCtrl(CSGridCell& cell) {
  if (cell.GetColIndex() != kValueCol)
    return CSGridEx::OnGetEditCtrl(cell);
  CExRowDatas* data = RowData(cell.GetRow());
  if (!data || !data->m_pPropClass)
    return CSGridEx::OnGetEditCtrl(cell);
  CSGridCol* col = GetCol(kValueCol);
  // These switches belong to the column, which all rows share, so they are cleared for each
  // keyword cell before its own control is made.
  col->SetComboEdit(false);
  col->SetComboSel(false);
  col->SetRightButton(false);
  const CPrPropertyClass& prop = *data->m_pPropClass;
  const bool listOnly = prop.GetType() == CPrPropertyClass::Choice || prop.GetType() == CPrPropertyClass::ObjectList;
  // The count is tested before the type, so a list of dates gets the button editor and not the
  // date control. IsMultiValue would not do here, as it is already true for a MaxCount of 1.
  if (prop.GetMaxCount() > 1)
    return new CSCellButtonNumEdit(&cell, CSCellButtonNumEdit::kText, 3, listOnly ? 1 : 0);
  if (prop.GetType() == CPrPropertyClass::Date)
    return new CSCellDateTimeCtrl(&cell);
  return new CSCellComboEx(&cell, listOnly ? 0 : 1);
}

void CSPropertyGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  CExRowDatas* data = cell.GetColIndex() == kValueCol ? RowData(cell.GetRow()) : nullptr;
  if (!data || !data->m_pPropClass) {
    CSGridEx::OnCellComboString(cell, combo);
    return;
  }
  // Choosing this entry resets the keyword, because _OnModified looks for the marker and ignores
  // the text behind it. For types other than Choice and ObjectList it is the sole entry added
  // here.
  combo.AddString(std::string(kDefaultMarker) + data->GetValueDisplayDefault());
  std::vector<std::string> list;
  const auto type = data->m_pPropClass->GetType();
  if (type == CPrPropertyClass::Choice || type == CPrPropertyClass::ObjectList)
    data->GetValueDisplayList(list);
  if (type == CPrPropertyClass::ObjectList)
    data->GetNewValueDisplayList(list);
  for (const std::string& item : list)
    combo.AddString(item);
  combo.SelectString(-1, cell.GetText());
  CSGridEx::OnCellComboString(cell, combo);
}

void CSPropertyGrid::OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) {
  if (combo.GetCurSel() < 0)
    return;
  std::string text = combo.GetLBText(combo.GetCurSel());
  // Passing false keeps a mere selection in the list from creating an object; a "[新建:" entry takes
  // effect when OnModified delivers the finished edit.
  _OnModified(cell, text, false);
  RefreshAllRow();
}

bool CSPropertyGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  CExRowDatas* data = cell.GetColIndex() == kValueCol ? RowData(cell.GetRow()) : nullptr;
  if (!data || !data->m_pPropClass || data->m_pPropClass->GetMaxCount() <= 1)
    return false;
  CDlgInputMultiValue dlg(this);
  dlg.SetRowDatas(data);
  CRect rect = cell.GetRect();
  // The cell rectangle is in the grid's client coordinates, while the dialog is given screen
  // coordinates.
  ClientToScreen(&rect);
  dlg.SetCellRect(rect);
  if (dlg.DoModal() != IDOK)
    return false;
  text = data->GetValueDisplay();
  // When the objects still show differing values the text is a marker and not a value, so it is
  // not handed on as the cell's new text.
  return !Has(text, kMultiMarker);
}

// Applies an edited text to the selected objects. 0 means refused; otherwise `text` holds what the
// cell is to show. The order of the tests matters: the new-object marker comes first because it
// can turn the text into a plain object name, which then runs through the remaining steps like a
// typed value. "[新建:Zone]Z1" thus becomes "Z1" once the parent has answered with a new item.
int CSPropertyGrid::_OnModified(CSGridCell& cell, std::string& text, bool bCreateNew) {
  if (cell.GetColIndex() != kValueCol)
    return 1;
  CSGridRow* row = cell.GetRow();
  if (row && row->AsTreeRow() && row->AsTreeRow()->IsParentRow())
    return 0;
  CExRowDatas* data = RowData(row);
  if (!data)
    return 1;
  bool asked = false;
  LRESULT newItem = 0;
  std::string className, objectName;
  if (IsNewClassObject(text, className, objectName)) {
    if (!bCreateNew)
      return 0;
    asked = true;
    if (CWnd* parent = GetParent())
      newItem = parent->SendMessage(WM_PROPGRID_NEWOBJECT, reinterpret_cast<WPARAM>(className.c_str()),
                                    reinterpret_cast<LPARAM>(objectName.c_str()));
    if (newItem)
      text = objectName;
  }
  // The marker stands for differing values, so accepting it would replace each object's own value.
  if (Has(text, kMultiMarker))
    return 0;
  int result = 1;
  if (const std::size_t at = text.find(kDefaultMarker); at != std::string::npos) {
    if (data->IsRepeatProp())
      data->EmptyPropValue();
    else
      data->DeleteProp();
    // What remains is the caption for the cell: "[默认]20" leaves "20", which is displayed but not
    // stored as a value.
    text.erase(at, std::char_traits<char>::length(kDefaultMarker));
  } else if (text.empty() && data->m_pPropClass && data->m_pPropClass->GetType() == CPrPropertyClass::Date) {
    data->EmptyPropValue(); // the date editor's box was cleared: it shows no date
  } else if (!data->SetValueByDisplay(text.c_str())) {
    Beep(kBeepFrequency, kBeepDuration);
    result = 0;
  } else {
    // Reads the display text back, as the stored value may be shown differently from what was
    // typed.
    text = data->GetValueDisplay();
  }
  // The row cannot be null here, since RowData found data on it.
  if (CSGridTreeRow* tree = row->AsTreeRow())
    RefreshRow(*tree);
  // Posted, so that the parent acts after this edit has returned; a new selection that reaches
  // ChangeSelectItems deletes the rows, including the one in use here.
  if (asked)
    if (CWnd* parent = GetParent())
      parent->PostMessage(WM_PROPGRID_SELECTITEM, static_cast<WPARAM>(newItem), 0);
  return result;
}

bool CSPropertyGrid::OnModified(CSGridCell& cell, std::string& newText) {
  const int result = _OnModified(cell, newText, true);
  // Runs after a refused edit as well, which puts the stored values back into the rows.
  RefreshAllRow();
  return result != 0;
}

// Columns must stay in place because the code tells name from value by the fixed indexes 0 and 1.
bool CSPropertyGrid::OnBeginMoveCol(int col) {
  (void)col;
  return false;
}

bool CSPropertyGrid::OnBeginMoveRow(int row) {
  (void)row;
  return false;
}

void CSPropertyGrid::OnRowSelectChange() {
  // Posting lets the base class finish its own handling before the parent reacts.
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_PROPGRID_ROWCHANGED, 0, 0);
  CSGridEx::OnRowSelectChange();
}

int CSPropertyGrid::OnCellTip(CSGridCell& cell, std::string& tip) {
  const CExRowDatas* data = RowData(cell.GetRow());
  if (!data || !data->m_pPropClass)
    return 0;
  if (cell.GetColIndex() == kNameCol) {
    tip = data->m_pPropClass->GetNote();
  } else if (cell.GetColIndex() == kValueCol) {
    tip = data->GetRangeTip();
    // Keywords without a range text fall back to the note, so the value column then gives the same
    // tip as the name column.
    if (tip.empty())
      tip = data->m_pPropClass->GetNote();
  }
  return tip.empty() ? 0 : 1;
}

// The two columns answer different questions: the name is weak when the property does not exist,
// the value when it is the default. One row can therefore show both colours.
COLORREF CSPropertyGrid::GetTextColor(const CSGridCell& cell) const {
  const CSGridRow* row = cell.GetRow();
  const CExRowDatas* data = RowData(row);
  if (!data)
    return RGB(0, 0, 0);
  if (cell.GetColIndex() == kNameCol)
    return data->IsExistProp() ? RGB(0, 0, 0) : kWeakText;
  if (cell.GetColIndex() == kValueCol)
    return data->IsDefaultValue() ? kWeakText : RGB(0, 0, 0);
  return CSGridEx::GetTextColor(cell);
}

COLORREF CSPropertyGrid::GetBackColor(const CSGridCell& cell) const {
  CSGridRow* row = cell.GetRow();
  const CExRowDatas* data = RowData(row);
  if (!data) {
    int depth = row && row->AsTreeRow() ? row->AsTreeRow()->GetLevel() : 0;
    // The level is clamped to 0..5, the indexes of the six colours; a category at level 8 gets the
    // last one. A row that is not a tree row counts as level 0.
    if (depth < 0)
      depth = 0;
    if (depth > 5)
      depth = 5;
    return kDepthBack[depth];
  }
  if (cell.GetColIndex() == kValueCol && !data->IsMultiValueDisplay())
    return kDifferBack;
  return RGB(255, 255, 255);
}

void CSPropertyGrid::OnDblClick(CSGridCell* cell) {
  CSGridRow* row = cell ? cell->GetRow() : nullptr;
  CSGridTreeRow* tree = row ? row->AsTreeRow() : nullptr;
  // Just category rows fold; a null cell or a keyword row is ignored.
  if (!tree || !IsCategory(tree))
    return;
  if (tree->IsFold())
    tree->UnFold();
  else
    tree->Fold();
  RowsChanged();
  Invalidate();
}
