// COpenTypeGrid.cpp - the opening-type table as a control: columns, rows, edits, lists, pick and
// template buttons, tips, colours and the window/curtain-wall switch.
#include "openings/COpenTypeGrid.h"

#include "app/CurWorkSet.h"
#include "library/CompareFloat.h"
#include "model/SEOpening.h"
#include "model/XPolyEdJig.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbOpened.h"
#include "cad/AcDbPolyline.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"
#include "draftkernel/CSGridCell.h"
#include "draftkernel/CSGridCol.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoly2D.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"

#include <cmath>
#include <optional>

namespace {

constexpr const char* kFullOpen = "实际开启100%";
constexpr const char* kGridCurtainName = "幕墙";
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Values are compared with the limits at this many decimals.
constexpr unsigned char kLimitDigits = 5;

// A gap length is a number of millimetres or a formula of the window's width W and height H
// ("2*(W+H)*1000"): digits, the point, W, H, operators, parentheses and blanks, naming W or H.
bool IsGapFormula(const std::string& text) {
  // W or H, in either case, makes the text a formula: "2*W+3*H" gives true, while "1200" or an
  // empty text gives false and goes through the number check in OnModified. Only the characters
  // are tested here.
  bool named = false;
  for (char c : text) {
    if (c == 'W' || c == 'H' || c == 'w' || c == 'h')
      named = true;
    else if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' ||
               c == ')' || c == ' '))
      return false;
  }
  return named;
}

// Metres per drawing unit.
double UnitScale() { return dbMU2MM(1.0) * 0.001; }

// part / area, 0 for a row without area.
double Share(double part, double area) {
  if (area == 0.0)
    return 0.0;
  // The test above catches an area of exactly 0; a tiny area can still overflow the quotient, so a
  // result that is not finite becomes 0 as well.
  const double v = part / area;
  return std::isfinite(v) ? v : 0.0;
}

// Hides a window while the user picks in the drawing, and shows it again.
class HiddenWhilePicking {
public:
  // A null pointer or a CWnd without a window is kept as null, and both constructor and destructor
  // then do nothing.
  explicit HiddenWhilePicking(CWnd* wnd) : m_wnd(wnd && wnd->IsWindow() ? wnd : nullptr) {
    if (m_wnd)
      m_wnd->ShowWindow(SW_HIDE);
  }
  // The window is tested again because it may have been destroyed while the user was picking.
  ~HiddenWhilePicking() {
    if (m_wnd && m_wnd->IsWindow())
      m_wnd->ShowWindow(SW_SHOW);
  }
  // A copy would show the window as soon as it went out of scope, while the pick was still
  // running.
  HiddenWhilePicking(const HiddenWhilePicking&) = delete;
  HiddenWhilePicking& operator=(const HiddenWhilePicking&) = delete;

private:
  CWnd* m_wnd;
};

} // namespace

// Entries of columns[] are appended in order and their positions become the column indexes, so the
// array has to keep the order of the enum Column. A new column needs a place in both.
COpenTypeGrid::COpenTypeGrid() : CSGrid(0, 100) {
  static const struct {
    const char* header;
    int width;
  } columns[kColumnCount] = {{"门窗编号", 60},          {"开启比例", 55},
                             {"开启长度(m)\n/面积(㎡)", kLengthWidth}, {"开启宽度(m)\n/数量", kLengthWidth},
                             {"窗框影响", kFrameWidth},  {"气密性\n 等级", 45},
                             {"玻璃距离\n外侧(m)", 55},  {"缝隙长度(mm)", 100},
                             {"外门窗类型", 80},         {"外门窗构造", 120}};
  for (const auto& c : columns)
    AppendColumn(c.header, c.width);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  GetCol(kColLabel)->SetReadOnly();
  GetCol(kColLabel)->SetBackColor(face);
  GetCol(kColLength)->SetRightButton();
  GetCol(kColWidth)->SetRightButton();
  GetCol(kColGap)->SetRightButton();
  for (int c : {kColFrame, kColGrade, kColType, kColStruct})
    GetCol(c)->SetComboSel();
  GetCol(kColType)->SetReadOnly();
  GetCol(kColType)->SetBackColor(face);
  SetAutoFillRight(true);
  SetStyleFlag(2048, 0);
  // These texts stay fixed for the life of the grid although the library itself is looked up
  // afresh each time. StructIdOfText and StructTextOfId pass the same kept text, so both
  // directions agree on what the default is called.
  TStructLib* lib = StructLib();
  for (int slot = 0; slot < kOpenTypeSlots; ++slot)
    m_defaultStruct[slot] = DefaultStructText(lib, slot);
}

COpenTypeGrid::~COpenTypeGrid() = default;

// The construction groups are looked up in the current working set whenever they are needed: the
// window stays open beside the drawing, and another command may replace the library meanwhile.
TStructLib* COpenTypeGrid::StructLib() const {
  TWorkSet* ws = GetCurWorkSet();
  return ws ? &ws->m_structLib : nullptr;
}

int COpenTypeGrid::StructIdOfText(int glazType, const std::string& text) const {
  return StructTextToId(StructLib(), glazType, text, DefaultStructTextOf(glazType));
}

std::string COpenTypeGrid::StructTextOfId(int glazType, int id) const {
  return StructIdToText(StructLib(), glazType, id, DefaultStructTextOf(glazType));
}

// Null for a null row, a row without data and row data of another class, so callers test the
// result. The record belongs to m_records; the row data only points to it, so a record has to
// outlive its row.
SOpenTypeRecord* COpenTypeGrid::RecordOf(const CSGridRow* row) const {
  auto* data = row ? dynamic_cast<COpenTypeRowData*>(row->GetRowData()) : nullptr;
  return data ? data->m_pRecord : nullptr;
}

SOpenTypeRecord* COpenTypeGrid::RecordOf(int row) const { return RecordOf(GetRowPtr(row)); }

// ---- rows

void COpenTypeGrid::FillRows(int orient) {
  DeleteAll();
  for (auto& list : m_records) {
    for (auto& r : list) {
      if (orient != -1 && !r->HasOrient(orient))
        continue;
      COpeningType& v = r->values;
      CSGridRow* row = AppendRow();
      row->SetText(kColLabel, r->label);
      row->SetText(kColRatio, ftoa(v.GetOpenRatio(), 3));
      row->SetRowData(new COpenTypeRowData(r.get()));
      // The openable area in m² that the stored ratio stands for; it decides the size cells below.
      const double m = r->area * v.GetOpenRatio();
      if (v.IsOpenAreaNull()) {
        row->SetText(kColLength, CellText(m));
        row->SetText(kColWidth, "1");
      } else {
        const double scale = v.FrameEffect2Scale();
        const double across = v.GetOpenWidth() * scale;
        // The ratio wins over a stored length that disagrees with it, and the record itself is
        // corrected. With area 3, ratio 0.5, width 0.6, scale 1 and length 2, m is 1.5 but the
        // size gives 1.2, so the length becomes 1.5 / 0.6 = 2.5. A width or scale of 0 leaves the
        // length as it was.
        if (std::fabs(m - across * v.GetOpenLen()) > kAreaTolerance && across != 0.0 && std::isfinite(m / across))
          v.SetOpenLen(m / across);
        row->SetText(kColLength, CellText(v.GetOpenLen()));
        row->SetText(kColWidth, CellText(v.GetOpenWidth()));
      }
      row->SetText(kColFrame, FrameEffectText(v.GetFrameEffect()));
      row->SetText(kColGlassDist, CellText(v.GetGlsDistExt()));
      row->SetText(kColGrade, std::to_string(v.GetSealLevel()));
      row->SetText(kColGap, v.GetGapLen());
      row->SetText(kColType, GlazTypeDisplayName(v.GetGlazType()));
      // With no single construction among the objects the cell stays empty, which shows the user
      // that there is no common value.
      if (r->structs.size() == 1)
        row->SetText(kColStruct, StructTextOfId(v.GetGlazType(), v.GetStoredStructId()));
    }
  }
  BuildWarnings();
  if (IsWindow())
    Invalidate();
}

// Only records that have a row are written. Those left out by an orientation filter keep their
// earlier values, so all rows have to be shown before a commit that is to cover the whole table.
void COpenTypeGrid::StoreRows() {
  for (int i = 0; i < GetRowCount(); ++i) {
    CSGridRow* row = GetRowPtr(i);
    SOpenTypeRecord* r = RecordOf(row);
    if (!r)
      continue;
    COpeningType& v = r->values;
    v.SetOpenRatio(CellNumber(row->GetText(kColRatio)));
    // The type has to be set before the construction at the end of the loop, because
    // StructIdOfText looks the name up in the group of v's type.
    v.SetGlazType(DoorWinStr2GlazType(row->GetText(kColType)));
    v.SetOpenLen(CellNumber(row->GetText(kColLength)));
    v.SetOpenWidth(CellNumber(row->GetText(kColWidth)));
    v.SetFrameEffect(FrameEffectCode(row->GetText(kColFrame)));
    v.SetGlsDistExt(CellNumber(row->GetText(kColGlassDist)));
    v.SetSealLevel(CellInteger(row->GetText(kColGrade)));
    v.SetGapLen(row->GetText(kColGap));
    v.SetStructId(StructIdOfText(v.GetGlazType(), row->GetText(kColStruct)));
  }
}

// Mode 1 opens the ratio column and closes the three size columns; any other value does the
// reverse. The cells keep their texts, so hidden size cells are still read by StoreRows.
void COpenTypeGrid::ApplyInputMode(int mode) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const bool byRatio = mode == 1;
  CSGridCol* ratio = GetCol(kColRatio);
  ratio->SetReadOnly(!byRatio);
  ratio->SetBackColor(byRatio ? kWhite : face);
  const int widths[] = {kLengthWidth, kLengthWidth, kFrameWidth};
  for (int c = kColLength; c <= kColFrame; ++c) {
    CSGridCol* col = GetCol(c);
    col->SetReadOnly(byRatio);
    col->SetBackColor(byRatio ? face : kWhite);
    // Width 0 is what hides a column, and OnCellButtonDown refuses its button for the same reason.
    // The index runs from 0 for the length to 2 for the frame effect.
    col->SetWidth(byRatio ? 0 : widths[c - kColLength]);
  }
  if (IsWindow())
    Invalidate();
}

// Works from the texts already in the cells, so a new size must be written before the call. Width
// 0.6, length 1.5 and frame scale 1 on a row of 3 m² give 0.9 / 3 = 0.3.
void COpenTypeGrid::RatioFromSize(CSGridRow& row) {
  const SOpenTypeRecord* r = RecordOf(&row);
  const double open = CellNumber(row.GetText(kColWidth)) * CellNumber(row.GetText(kColLength)) *
                      FrameEffectScale(row.GetText(kColFrame));
  row.SetText(kColRatio, CellText(Share(open, r ? r->area : 0.0)));
}

// With width "1" and the frame effect at full opening, the length cell holds the whole openable
// area: 3 m² at ratio 0.25 becomes 0.75. A row without a record gets 0.
void COpenTypeGrid::SizeFromRatio(CSGridRow& row) {
  const SOpenTypeRecord* r = RecordOf(&row);
  row.SetText(kColLength, CellText((r ? r->area : 0.0) * CellNumber(row.GetText(kColRatio))));
  row.SetText(kColWidth, "1");
  row.SetText(kColFrame, kFullOpen);
}

// ---- edits

bool COpenTypeGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  CSGridRow& row = *cell.GetRow();
  SOpenTypeRecord* r = RecordOf(&row);
  const double area = r ? r->area : 0.0;
  const int col = cell.GetColIndex();
  // A typed number is read whole or refused naming the column and the text; the cell keeps its value.
  const bool number = col == kColRatio || col == kColLength || col == kColWidth || col == kColGlassDist ||
                      (col == kColGap && !IsGapFormula(newText));
  // Stays empty for text columns and for a gap formula; the number columns get past this block
  // only with a value, which is why the ratio case can dereference it.
  std::optional<double> typed;
  if (number) {
    std::string refusal;
    typed = ReadFieldNumber(GetCol(col)->GetName(), newText, &refusal);
    if (!typed) {
      MessageBox(refusal + "，保留原值“" + cell.GetText() + "”。", "提示");
      return false;
    }
  }
  switch (col) {
  case kColRatio: {
    const double v = *typed;
    if (CompareFloat(v, 1.0, kLimitDigits) > 0 || CompareFloat(v, 0.0, kLimitDigits) < 0) {
      MessageBox("可开启比例需在0与1之间！", "提示");
      return false;
    }
    // The size cells follow the ratio even while their columns are hidden: on a row of 3 m² a
    // ratio of 0.4 writes 1.2, "1" and full opening.
    row.SetText(kColLength, CellText(area * v));
    row.SetText(kColWidth, "1");
    row.SetText(kColFrame, kFullOpen);
    break;
  }
  case kColLength:
  case kColWidth:
  case kColFrame: {
    // RatioFromSize can't be used here, since the edited cell still has its old text; the lambda
    // puts newText in its place. With length 1.2, scale 1 and area 3, changing the width from 1 to
    // 0.5 takes the ratio from 0.4 to 0.2.
    auto text = [&](int c) { return c == col ? newText : row.GetText(c); };
    const double open = CellNumber(text(kColWidth)) * CellNumber(text(kColLength)) * FrameEffectScale(text(kColFrame));
    row.SetText(kColRatio, CellText(Share(open, area)));
    break;
  }
  case kColGap: {
    // A formula leaves typed empty and skips the sign check; its value depends on W and H.
    if (typed && CompareFloat(*typed, 0.0, kLimitDigits) < 0) {
      MessageBox("缝隙长度不能小于0", "提示");
      return false;
    }
    break;
  }
  case kColType: {
    const int type = DoorWinStr2GlazType(newText);
    // Types are compared, not texts, so another wording of the same type leaves the construction
    // alone. A real change resets it, because the old name belongs to the group of the old type.
    if (type != DoorWinStr2GlazType(cell.GetText())) {
      row.SetText(kColStruct, DefaultStructTextOf(type));
      if (r)
        r->structChosen = true;
    }
    break;
  }
  case kColStruct:
    // Set even if the chosen text equals the old one: the flag records that a choice was made,
    // which the text alone can't tell.
    if (r)
      r->structChosen = true;
    break;
  default:
    break;
  }
  if (IsWindow())
    Invalidate();
  return true;
}

void COpenTypeGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  const CSGridRow& row = *cell.GetRow();
  std::vector<std::string> items;
  switch (cell.GetColIndex()) {
  case kColFrame:
    items = FrameEffectTexts();
    break;
  case kColGrade:
    // The grades offered depend on the type text in the same row, curtain wall or not; OnCellTip
    // makes the same distinction for the scale's title.
    items = SealGradeTexts(row.GetText(kColType) == kGridCurtainName);
    break;
  case kColType:
    items = ChoosableGlazTypeNames();
    break;
  case kColStruct:
    items = StructChoices(row.GetText(kColType));
    break;
  default:
    return;
  }
  for (const std::string& item : items)
    combo.AddString(item);
}

std::vector<std::string> COpenTypeGrid::StructChoices(const std::string& typeText) const {
  const int type = GlazTypeOfListText(typeText);
  std::vector<std::string> items = {DefaultStructTextOf(type)};
  for (const std::string& name : StructNamesOfType(StructLib(), type))
    items.push_back(name);
  return items;
}

// ---- buttons

bool COpenTypeGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  (void)text;
  const CSGridCol* col = GetCol(cell.GetColIndex());
  if (!col || col->IsReadOnly() || col->GetWidth() == 0)
    return false; // a hidden column offers no button
  if (cell.GetColIndex() == kColLength || cell.GetColIndex() == kColWidth)
    PickOpenSize(cell);
  else if (cell.GetColIndex() == kColGap)
    ShowGapTemplates(cell);
  return false; // the handlers wrote the cells themselves
}

// Shared end of the polyline, rectangle and polygon picks. Fewer than three nodes enclose nothing,
// so a broken-off pick leaves the row unchanged.
void COpenTypeGrid::TakePickedArea(CSGridRow& row, const XPoly2D& poly) {
  if (poly.GetCount() < 3)
    return;
  const double s = UnitScale();
  // The scale enters twice because this is an area: in a millimetre drawing s is 0.001, and 1500
  // by 1200 units give 1.8 m².
  const double area = poly.Area() * s * s;
  const SOpenTypeRecord* r = RecordOf(&row);
  row.SetText(kColLength, CellText(area));
  row.SetText(kColWidth, "1");
  // The chosen frame effect is kept and reduces the ratio only: 1.8 m² picked at scale 0.5 on a
  // row of 3 m² gives 0.3, while the length cell still shows 1.8.
  row.SetText(kColRatio, CellText(Share(FrameEffectScale(row.GetText(kColFrame)) * area, r ? r->area : 0.0)));
  if (IsWindow())
    Invalidate();
}

void COpenTypeGrid::PickOpenSize(CSGridCell& cell) {
  // An edit in progress is ended first, so that it can't later overwrite the cells filled by the
  // pick.
  EndEdit(true);
  CSGridRow& row = *cell.GetRow();
  const int col = cell.GetColIndex();
  {
    // The block limits how long the dialog is hidden: it comes back on each way out, including a
    // cancelled prompt.
    HiddenWhilePicking hidden(GetParent());
    ads_name picked = {0, 0};
    ads_point at = {0.0, 0.0, 0.0};
    // Keywords given to acedInitGet hold for the next input call only, so they are set again
    // before the rectangle prompt. A typed keyword comes back as RTKWORD and its text is fetched
    // with acedGetInput.
    acedInitGet(0, "D F");
    const int rc = acedEntSel("\n请选择闭合PL线或 [尺寸(D)/绘制(F)]<退出>：", picked, at);
    if (rc == RTNORM) {
      AcDbObjectId id;
      AcDbEntity* raw = nullptr;
      if (acdbGetObjectId(id, picked) == Acad::eOk && acdbOpenObject(raw, id, AcDb::kForRead) == Acad::eOk) {
        AcDbOpened<AcDbEntity> ent(raw);
        XPoly2D poly;
        if (const AcDbPolyline* pline = AcDbPolyline::cast(ent.get()); pline && PolyConvert(pline, poly)) {
          // Closes the entity once its geometry has been copied to poly; pline must not be used
          // after this.
          ent.reset();
          poly.Compress();
          // An open polyline is accepted too and measured as if its last node were joined to the
          // first.
          poly.SetClosed(true);
          TakePickedArea(row, poly);
        }
      }
    } else if (rc == RTKWORD) {
      std::string word;
      acedGetInput(word);
      if (word == "F") {
        ads_point p1 = {0.0, 0.0, 0.0};
        acedInitGet(0, "D");
        const int first = acedGetPoint(nullptr, "\n请输入矩形第一点或 [多边形(D)]<退出>: ", p1);
        if (first == RTNORM) {
          ads_point p3 = {0.0, 0.0, 0.0};
          if (acedGetCorner(p1, "\n请输入矩形对角点<退出>: ", p3) == RTNORM) {
            // The two picked points are opposite corners; the other two take x from one and y from
            // the other, so the sides run along the coordinate axes.
            XPoly2D rect(XPointList{{p1[0], p1[1]}, {p3[0], p1[1]}, {p3[0], p3[1]}, {p1[0], p3[1]}});
            rect.Compress();
            rect.SetClosed(true);
            TakePickedArea(row, rect);
          }
        } else if (first == RTKWORD) {
          ads_point start = {0.0, 0.0, 0.0};
          if (acedGetPoint(nullptr, "\n请指定起始点<退出>：", start) == RTNORM) {
            XPolyEdJig jig;
            const XPoint p(start[0], start[1], start[2]);
            // The start point goes in twice: the first node stays, the second is the one that
            // moves with the pointer. If the jig adds no more, one node is left after the removal
            // below and the row stays unchanged.
            jig.GetPoly().AppendNode(p);
            jig.GetPoly().AppendNode(p);
            GetInputJigPoly(jig);
            XPoly2D poly = jig.GetPoly();
            if (poly.GetCount() > 0)
              poly.RemoveNode(poly.GetCount() - 1); // the node that followed the pointer
            poly.Compress();
            poly.SetClosed(true);
            TakePickedArea(row, poly);
          }
        }
      } else if (word == "D") {
        ads_point p1 = {0.0, 0.0, 0.0}, p2 = {0.0, 0.0, 0.0};
        if (acedGetPoint(nullptr, "\n请指定第一点<退出>：", p1) == RTNORM &&
            acedGetPoint(p1, "\n请指定另一点<退出>：", p2) == RTNORM) {
          // Plan distance, with z ignored. Offsets of 900 and 1200 in a millimetre drawing give
          // 1500 units, so 1.5 m. Unlike the area picks, this fills only the clicked column and
          // leaves the other size and the frame effect as they are.
          const double d = std::hypot(p2[0] - p1[0], p2[1] - p1[1]) * UnitScale();
          row.SetText(col, CellText(d));
          RatioFromSize(row);
          if (IsWindow())
            Invalidate();
        }
      }
    }
  }
  adsout << "\n";
}

void COpenTypeGrid::ShowGapTemplates(CSGridCell& cell) {
  const CRect rect = cell.GetRect();
  CPoint at(rect.right, rect.bottom);
  // TrackPopupMenu wants screen coordinates, while the cell rectangle is in those of the grid.
  ClientToScreen(&at);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdGapTwo, "两扇窗（2*W+3*H）");
  menu.AppendMenu(MF_STRING, kCmdGapThree, "三扇窗（2*W+4*H）");
  menu.AppendMenu(MF_STRING, kCmdGapCross, "田字窗（3*W+3*H）");
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the id is
  // passed to OnCommand by hand below; 0 means the menu was dismissed.
  const UINT command =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  // Ended before the command runs, so that the old edit text can't replace the formula the
  // template writes.
  EndEdit(true);
  if (command)
    OnCommand(MAKEWPARAM(command, 0), 0);
}

void COpenTypeGrid::ApplyGapTemplate(UINT command) {
  const char* formula = command == kCmdGapTwo ? "2*W+3*H" : command == kCmdGapThree ? "2*W+4*H" : "3*W+3*H";
  std::vector<CSGridRow*> rows;
  GetSelectedRows(rows);
  // The current row gets the formula even when it is not among the selected rows; if it is, the
  // same text is simply written twice.
  if (CSGridRow* current = GetCurrentRow())
    current->SetText(kColGap, formula);
  for (CSGridRow* row : rows)
    row->SetText(kColGap, formula);
  if (IsWindow())
    Invalidate();
}

// ---- context menu: window and curtain wall

void COpenTypeGrid::OnRClickRow(int row, int col, CPoint at) {
  (void)row, (void)col;
  // The clicked row and column are not used: the menu acts on the row that GetSelectedRowPtr
  // returns.
  ShowContextMenu(at.x, at.y);
}

void COpenTypeGrid::ShowContextMenu(int x, int y) {
  CSGridRow* row = GetSelectedRowPtr();
  SOpenTypeRecord* r = RecordOf(row);
  if (!r || !r->switchable)
    return;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdSwitchCurtain,
                  r->values.GetGlazType() == COpeningType::GT_CURTAIN_WALL ? "幕墙改窗" : "窗改幕墙");
  // SwitchCurtain finds its row through this member, so it is set before the command runs. It is
  // cleared right after, because FillRows deletes the rows and a kept pointer would dangle.
  m_menuRow = row;
  const UINT command = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, this));
  if (command)
    OnCommand(MAKEWPARAM(command, 0), 0);
  m_menuRow = nullptr;
}

// Changes the record at once, unlike a cell edit, which waits for StoreRows: the menu text and the
// tip read the type from the record. Outside ShowContextMenu m_menuRow is null and the command
// does nothing.
void COpenTypeGrid::SwitchCurtain() {
  SOpenTypeRecord* r = RecordOf(m_menuRow);
  if (!r)
    return;
  COpeningType& v = r->values;
  if (v.GetGlazType() == COpeningType::GT_CURTAIN_WALL)
    v.SetGlazType(COpeningType::GT_WINDOW);
  else if (v.GetGlazType() == COpeningType::GT_WINDOW)
    v.SetGlazType(COpeningType::GT_CURTAIN_WALL);
  m_menuRow->SetText(kColType, GlazTypeDisplayName(v.GetGlazType()));
  m_menuRow->SetText(kColStruct, DefaultStructTextOf(v.GetGlazType()));
  // Marks the reset construction as chosen, as a type change in OnModified does.
  r->structChosen = true;
  if (IsWindow())
    Invalidate();
}

bool COpenTypeGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
  case kCmdSwitchCurtain:
    SwitchCurtain();
    return true;
  case kCmdGapTwo:
  case kCmdGapThree:
  case kCmdGapCross:
    ApplyGapTemplate(id);
    return true;
  default:
    return CSGrid::OnCommand(wParam, lParam);
  }
}

// ---- tips, colours, selection

bool COpenTypeGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  if (!r)
    return false;
  if (col == kColGap) {
    tip = "支持公式(窗宽:W; 窗高:H)";
    return true;
  }
  if (col == kColGrade) {
    tip = SealScaleTitle(r->GetText(kColType) == kGridCurtainName);
    return true;
  }
  const SOpenTypeRecord* record = RecordOf(r);
  if (col == kColType && record && record->switchable) {
    tip = std::string("可在右键菜单中") +
          (record->values.GetGlazType() == COpeningType::GT_CURTAIN_WALL ? "【幕墙改窗】" : "【窗改幕墙】");
    return true;
  }
  return false;
}

bool COpenTypeGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (cell.GetColIndex() != kColGap)
    return false;
  tip = "缝隙长度模板";
  return true;
}

COLORREF COpenTypeGrid::GetCellTextColor(int row, int col) const {
  const SOpenTypeRecord* r = RecordOf(row);
  // Blue marks the rows whose type can be switched from the context menu.
  return col == kColType && r && r->switchable ? kBlue : kBlack;
}

void COpenTypeGrid::OnBeforeRefresh(CSGridCell& cell) {
  if (CDC* dc = GetPaintDC())
    dc->SetTextColor(GetCellTextColor(cell.GetRowIndex(), cell.GetColIndex()));
}

void COpenTypeGrid::NotifySelection() {
  // SendMessage returns only after the parent has handled the message, so the parent must be ready
  // for it during a selection change. A grid without a window sends nothing.
  if (CWnd* parent = GetParent(); parent && IsWindow())
    parent->SendMessage(kMsgMultiSelect, GetSelCount() > 1 ? 1 : 0, 0);
}

void COpenTypeGrid::OnRowSelectChange() { NotifySelection(); }

bool COpenTypeGrid::DoUserAction(const CUiAction& action, std::string& error) {
  const bool done = CSGrid::DoUserAction(action, error);
  // Only a cell action that succeeded is reported; the base class has already applied it, so the
  // count sent is the new one.
  if (done && action.verb == "cell")
    NotifySelection();
  return done;
}
