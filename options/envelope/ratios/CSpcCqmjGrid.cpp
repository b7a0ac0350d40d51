// CSpcCqmjGrid.cpp - the per-room window-to-wall ratio grid.
#include "ratios/CSpcCqmjGrid.h"

#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "settings/CEGlobalSetting.h"
#include "simulation/SimSetupFuncs.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbObject.h"
#include "cad/AcDbPolyline.h"
#include "cad/EdPrompts.h"
#include "cad/EdViewState.h"
#include "draftkernel/CSGridCell.h"
#include "draftkernel/CSGridRow.h"
#include "draftkernel/CSGridTreeRow.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/TDbSpace.h"
#include "ui/HostFrame.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A room ratio limit of the rule file within this of 1 (or below it) sets no requirement.
constexpr double kRatioTolerance = 0.00001;
// Decimals of the areas, and of a ratio whose limit states none.
constexpr int kDecimals = 2;
constexpr COLORREF kRoomBlue = RGB(0, 0, 255);
constexpr COLORREF kOverRed = RGB(255, 0, 0);
constexpr COLORREF kPlainBlack = RGB(0, 0, 0);
// The room shown in the drawing: outline width (drawing units) and colour indexes.
constexpr double kShownWidth = 50.0;
constexpr int kShownLineColour = 1;
constexpr int kShownHatchColour = 2;
// The view zooms only to rooms whose extents' diagonal is longer than this (drawing units), with
// a margin of this many diagonals on every side.
constexpr double kMinZoomDiagonal = 10.0;
constexpr double kZoomMargin = 1.5;
// Width kept free of columns (pixels).
constexpr int kColumnSlack = 30;
// Visiting order of the facades: south, east, west, north.
constexpr int kOrder[4] = {Vesk::kSouth, Vesk::kEast, Vesk::kWest, Vesk::kNorth};
constexpr Vesk::OrientType kFacades[4] = {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth};

constexpr int kColRoom = 0;
constexpr int kColRatio = 3;
constexpr int kColLimit = 4;

bool ParseStorey(const std::string& text, int& n) {
  double v = 0;
  if (!ParseDouble(Trim(text), v) || v != std::floor(v))
    return false;
  n = static_cast<int>(v);
  return true;
}

// The outline of a room's drawing entity; none when it does not open as a room.
std::optional<XPoly2D> RoomOutline(const SESpace* room) {
  if (!room || room->GetHandle().empty())
    return std::nullopt;
  AcApDocument* doc = acDocManager->curDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbObjectId id;
  if (!db || db->getAcDbObjectId(id, false, AcDbHandle(room->GetHandle().c_str())) != Acad::eOk)
    return std::nullopt;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
    return std::nullopt;
  std::optional<XPoly2D> outline;
  if (const TDbSpace* space = TDbSpace::cast(entity))
    outline = space->GetOutline();
  entity->close();
  return outline;
}

// "n" or "a~b" for the storeys a bay stands on.
std::string StoreyLabel(const CRBayWinRatioDat& bay) {
  return bay.m_iStoreyCount > 1 ? StrFormat("%d~%d", bay.m_iStorey, bay.m_iStorey + bay.m_iStoreyCount - 1)
                                : StrFormat("%d", bay.m_iStorey);
}

} // namespace

CSpcCqmjGrid::CSpcCqmjGrid() : CSGrid(1, 100) {
  SetTreeLine(true);
  SetColPosFix(1);
  SetReadOnly(true);
}

CSpcCqmjGrid::~CSpcCqmjGrid() { EraseShown(); }

void CSpcCqmjGrid::SetBuilding(SEBuilding* building) {
  m_limitColumn = !veskSet.HasOtherFlag(CEGlobalSetting::OF_PROJECT_SHEETS);
  while (GetColumnCount() > 0)
    DeleteColumn(0);
  for (const char* name : {"朝向/房间编号", "窗面积(㎡)", "立面面积(㎡)", "窗墙比"})
    AppendColumn(name, 80);
  if (m_limitColumn)
    AppendColumn("窗墙比限值", 80);
  SplitColumns();
  m_bays.clear();
  m_bJudged = false;
  if (!building)
    return;
  const EWinRatioBayLimits held = GetWinRatioBays(building, m_bays);
  m_bJudged = held == EWinRatioBayLimits::kJudged;
  if (m_bJudged)
    return;
  // The rule judges no bays: the building's, against the room ratio limits its rule file gives (a
  // limit of 1, or none, sets no requirement); without a room ratio item, against the limits of the
  // orientations the window-ratio check judges (held so by GetWinRatioBays).
  double limits[4] = {1.0, 1.0, 1.0, 1.0};
  int decimals = kDecimals;
  const bool roomLimits = GetSpcWinRatioLimit(building, limits[Vesk::kEast], limits[Vesk::kWest], limits[Vesk::kSouth],
                                              limits[Vesk::kNorth], decimals);
  if (held == EWinRatioBayLimits::kOrientation && !roomLimits)
    return;
  m_bays = CollectWinRatioBays(*building, kFacades);
  for (CRBayWinRatioDat& bay : m_bays) {
    bay.m_nPrec = decimals;
    const double limit = limits[bay.m_iOrient];
    if (std::fabs(limit - 1.0) < kRatioTolerance || limit < kRatioTolerance)
      continue;
    bay.m_bHasLimit = true;
    bay.m_dLimit = limit;
    bay.m_bOk = CompareFullValue(bay.m_dRatio, limit) <= 0;
  }
}

void CSpcCqmjGrid::SplitColumns() {
  const int count = GetColumnCount();
  if (count == 0)
    return;
  CRect client;
  GetClientRect(&client);
  const int width = std::max(0, client.Width() - kColumnSlack) / count;
  for (int c = 0; c < count; ++c)
    SetColWidth(c, width);
}

std::vector<std::string> CSpcCqmjGrid::StoreyLabels() const {
  std::vector<std::string> labels;
  for (const CRBayWinRatioDat& bay : m_bays) {
    const std::string label = StoreyLabel(bay);
    if (std::find(labels.begin(), labels.end(), label) == labels.end())
      labels.push_back(label);
  }
  return labels;
}

bool CSpcCqmjGrid::StoreyKeeps(const CRBayWinRatioDat& bay, const std::string& storey) {
  if (storey == kAllStoreys)
    return true;
  const size_t tilde = storey.find('~');
  int a = 0, b = 0;
  if (tilde == std::string::npos)
    return ParseStorey(storey, a) && bay.m_iStorey == a;
  if (!ParseStorey(storey.substr(0, tilde), a) || !ParseStorey(storey.substr(tilde + 1), b))
    return false;
  return bay.m_iStorey >= a && bay.m_iStorey < b;
}

void CSpcCqmjGrid::Fill(int sort, const std::string& storey, int display) {
  DeleteAll();
  for (int o : kOrder) {
    std::vector<const CRBayWinRatioDat*> bays;
    for (const CRBayWinRatioDat& bay : m_bays)
      if (bay.m_iOrient == o)
        bays.push_back(&bay);
    if (bays.empty())
      continue;
    // By ratio, the largest last; by room number (rooms without a number by where they are).
    if (sort == 1)
      std::stable_sort(bays.begin(), bays.end(),
                       [](const CRBayWinRatioDat* a, const CRBayWinRatioDat* b) { return a->m_dRatio < b->m_dRatio; });
    else
      std::stable_sort(bays.begin(), bays.end(), [](const CRBayWinRatioDat* a, const CRBayWinRatioDat* b) {
        return Cp936Compare(AsciiLower(a->m_sCode), AsciiLower(b->m_sCode)) < 0;
      });
    CSGridRow* top = AppendRow();
    CSGridTreeRow* group = top ? top->AsTreeRow() : nullptr;
    if (!group)
      continue;
    group->SetText(kColRoom, SVeskUtil::GetOriDesc(o));
    for (const CRBayWinRatioDat* bay : bays) {
      if (display == 1 && bay->m_bOk)
        continue;
      if (!StoreyKeeps(*bay, storey))
        continue;
      CSGridTreeRow* row = AppendChildRow(group);
      if (!row)
        continue;
      row->SetRowData(new CSpcCqmRowData(!bay->m_bOk, RoomOutline(bay->m_pSpace)));
      row->SetText(kColRoom, bay->Where());
      row->SetText(1, ftoa(bay->m_dWinArea, kDecimals));
      row->SetText(2, ftoa(bay->m_dWallArea, kDecimals));
      // A failing ratio never reads as its limit (0.304 against 0.30).
      row->SetText(kColRatio, bay->m_bHasLimit ? ftoaAgainstLimit(bay->m_dRatio, bay->m_dLimit, bay->m_nPrec, !bay->m_bOk)
                                               : ftoa(bay->m_dRatio, bay->m_nPrec));
      if (m_limitColumn)
        row->SetText(kColLimit, bay->m_bHasLimit ? ftoa(bay->m_dLimit, bay->m_nPrec) : std::string());
    }
    group->UnFold();
  }
  RowsChanged();
  Refresh();
}

COLORREF CSpcCqmjGrid::GetTextColor(const CSGridCell& cell) const {
  const CSGridRow* row = cell.GetRow();
  const auto* data = row ? dynamic_cast<const CSpcCqmRowData*>(row->GetRowData()) : nullptr;
  if (!data)
    return kPlainBlack;
  if (cell.GetColIndex() == kColRoom && data->HasOutline())
    return kRoomBlue;
  // The check's verdict on the bay, never a comparison of the printed texts.
  if (cell.GetColIndex() == kColRatio && m_limitColumn && data->Failed())
    return kOverRed;
  return kPlainBlack;
}

unsigned long CSpcCqmjGrid::GetTextColor(int row, int col) {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetTextColor(*cell) : kPlainBlack;
}

bool CSpcCqmjGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  const auto* data = r ? dynamic_cast<const CSpcCqmRowData*>(r->GetRowData()) : nullptr;
  if (col != kColRoom || !data || !data->HasOutline())
    return false;
  tip = "双击可查看对应图形位置";
  return true;
}

void CSpcCqmjGrid::EraseShown() {
  for (const AcDbObjectId& id : m_shown) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk && entity) {
      entity->erase();
      entity->close();
    }
  }
  m_shown.clear();
}

bool CSpcCqmjGrid::ShowRoom(CSGridRow& row) {
  const auto* data = dynamic_cast<const CSpcCqmRowData*>(row.GetRowData());
  if (!data || !data->HasOutline())
    return false;
  EraseShown();
  std::unique_ptr<AcDbPolyline> line(NewPolyline(data->Outline(), kShownWidth));
  if (!line)
    return false;
  line->setColorIndex(kShownLineColour);
  AcDbExtents extents;
  const bool haveExtents = line->getGeomExtents(extents) == Acad::eOk;
  if (AcDbHatch* hatch = NewHatchFromPoly2D(data->Outline())) {
    hatch->setColorIndex(kShownHatchColour);
    const AcDbObjectId id = AddToModelSpace(hatch);
    if (id.isNull())
      delete hatch;
    else
      m_shown.push_back(id);
  }
  const AcDbObjectId lineId = AddToModelSpace(line.get());
  if (!lineId.isNull()) {
    line.release(); // the drawing owns it now
    m_shown.push_back(lineId);
  }
  AcApDocument* doc = acDocManager->curDocument();
  if (haveExtents && doc) {
    const AcGeVector3d d = extents.maxPoint() - extents.minPoint();
    if (d.length() > kMinZoomDiagonal)
      doc->viewState().zoomWindow(extents.minPoint() - kZoomMargin * d, extents.maxPoint() + kZoomMargin * d);
  }
  // The tab dialog steps aside while the user looks at the drawing.
  CWnd* dialog = m_hideWnd;
  CWnd* frame = acedGetAcadFrame();
  if (frame) {
    frame->EnableWindow(true);
    frame->SetFocus();
  }
  if (dialog)
    dialog->ShowWindow(SW_HIDE);
  std::string answer;
  acedGetString(0, "<返回>", answer);
  EraseShown();
  if (frame)
    frame->EnableWindow(false);
  if (dialog) {
    dialog->EnableWindow(true);
    dialog->ShowWindow(SW_SHOW);
    dialog->SetFocus();
  }
  return true;
}

void CSpcCqmjGrid::OnDblClick(CSGridCell* cell) {
  if (cell && cell->GetRow())
    ShowRoom(*cell->GetRow());
}
