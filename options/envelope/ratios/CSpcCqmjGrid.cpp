// CSpcCqmjGrid.cpp - the per-room window-to-wall ratio grid.
#include "ratios/CSpcCqmjGrid.h"

#include "app/TextHelpers.h"
#include "foundation/SVeskUtil.h"
#include "model/ModelModes.h"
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

#include "base/NumberText.h"
#include "base/Text.h"

#include <cmath>
#include <memory>

namespace {

// Ratios and limits closer than this count as equal.
constexpr double kRatioTolerance = 0.00001;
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

// The outline of a room's drawing entity; false when it does not open as a room.
bool RoomOutline(const CSpcWinRatioDat_Space& room, XPoly2D& outline) {
  if (!room.m_pSpace || room.m_pSpace->GetHandle().empty())
    return false;
  AcApDocument* doc = acDocManager->curDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbObjectId id;
  if (!db || db->getAcDbObjectId(id, false, AcDbHandle(room.m_pSpace->GetHandle().c_str())) != Acad::eOk)
    return false;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
    return false;
  const TDbSpace* space = TDbSpace::cast(entity);
  if (space)
    outline = space->GetOutline();
  entity->close();
  return space != nullptr;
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
  if (!building)
    return;
  GetSpcWinRatioLimit(building, m_limits[Vesk::kEast], m_limits[Vesk::kWest], m_limits[Vesk::kSouth],
                      m_limits[Vesk::kNorth], m_decimals);
  const CModelModeGuard areas(g_iSpcAreaMode, 1);
  FillSpcWinRatioDatBld(m_data, building);
  SortSpaceWinRatioByOrient(m_data, m_arrays);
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
  for (int i = 0; i < m_data.m_labels.Length(); ++i)
    labels.push_back(m_data.m_labels[i]);
  return labels;
}

bool CSpcCqmjGrid::StoreyKeeps(const CSpcWinRatioDat_Space& room, const std::string& storey) {
  if (storey == kAllStoreys)
    return true;
  const size_t tilde = storey.find('~');
  int a = 0, b = 0;
  if (tilde == std::string::npos)
    return ParseStorey(storey, a) && room.IsAtStorey(a);
  if (!ParseStorey(storey.substr(0, tilde), a) || !ParseStorey(storey.substr(tilde + 1), b))
    return false;
  for (int i = a; i < b; ++i)
    if (room.IsAtStorey(i))
      return true;
  return false;
}

void CSpcCqmjGrid::Fill(int sort, const std::string& storey, int display) {
  DeleteAll();
  for (int o : kOrder) {
    PArrSpcWinRatioDat_Space& rooms = m_arrays[o];
    if (sort == 1)
      rooms.SortByWinRatio(o);
    else
      rooms.SortByWinLbl();
    if (!rooms.HasValidItm(o))
      continue;
    CSGridRow* top = AppendRow();
    CSGridTreeRow* group = top ? top->AsTreeRow() : nullptr;
    if (!group)
      continue;
    group->SetText(kColRoom, SVeskUtil::GetOriDesc(o));
    for (int i = 0; i < rooms.length(); ++i) {
      const CSpcWinRatioDat_Space* room = rooms[i];
      const CSpcWinRatioDat_Orient* first = room ? room->First() : nullptr;
      if (!first || first->m_orient != o || first->GetWinRatio() < kRatioTolerance)
        continue;
      if (display == 1 && !room->IsGreatLimit(m_limits[o], o))
        continue;
      if (!StoreyKeeps(*room, storey))
        continue;
      CSGridTreeRow* row = AppendChildRow(group);
      if (!row)
        continue;
      XPoly2D outline;
      if (RoomOutline(*room, outline))
        row->SetRowData(new CSpcCqmRowData(outline));
      row->SetText(kColRoom, room->m_sCode);
      row->SetText(1, DoubleToStr(first->m_dWinArea, m_decimals, false));
      row->SetText(2, DoubleToStr(first->m_dEnvelopArea, m_decimals, false));
      row->SetText(kColRatio, DoubleToStr(first->GetWinRatio(), m_decimals, false));
      if (m_limitColumn) {
        const double limit = m_limits[o];
        const bool none = std::fabs(limit - 1.0) < kRatioTolerance || limit < kRatioTolerance;
        row->SetText(kColLimit, none ? std::string() : DoubleToStr(limit, m_decimals, false));
      }
    }
    group->UnFold();
  }
  RowsChanged();
  Refresh();
}

COLORREF CSpcCqmjGrid::GetTextColor(const CSGridCell& cell) const {
  const CSGridRow* row = cell.GetRow();
  if (!row)
    return kPlainBlack;
  if (cell.GetColIndex() == kColRoom && dynamic_cast<const CSpcCqmRowData*>(row->GetRowData()))
    return kRoomBlue;
  if (cell.GetColIndex() == kColRatio && m_limitColumn && row->GetCellCount() > kColLimit) {
    const std::string ratio = row->GetText(kColRatio);
    if (!ratio.empty() && AtofC(ratio) - AtofC(row->GetText(kColLimit)) >= kRatioTolerance)
      return kOverRed;
  }
  return kPlainBlack;
}

unsigned long CSpcCqmjGrid::GetTextColor(int row, int col) {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetTextColor(*cell) : kPlainBlack;
}

bool CSpcCqmjGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  if (col != kColRoom || !r || !dynamic_cast<const CSpcCqmRowData*>(r->GetRowData()))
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
  if (!data)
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
