// CBaseItmChkGrid.cpp - colours and tool tips of the check result grid, and the highlight of a
// result row's model element in the drawing.
#include "rules/framework/CBaseItmChkGrid.h"

#include "rules/framework/CSRptGridRowData.h"

#include "model/SEApartment.h"
#include "model/SEEnclosure.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/Text.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbPolyline.h"
#include "cad/EdPrompts.h"
#include "draftkernel/CSGridRow.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoly2D.h"
#include "ui/CDC.h"
#include "ui/HostFrame.h"

#include <memory>

namespace {
const COLORREF kLinkBlue = RGB(0, 0, 255);
const COLORREF kFailRed = RGB(255, 0, 0);
const COLORREF kOverLimitOrange = RGB(255, 127, 0);
const COLORREF kNotNeededGrey = RGB(168, 168, 168);
const COLORREF kPlainBlack = RGB(0, 0, 0);

// The highlight: the outline's width and colour, the second highlight's (drawing units, mm; colour
// indices of the host's palette).
constexpr double kOutlineWidth = 50.0;
constexpr int kOutlineColour = 1;
constexpr double kFaceWidth = 100.0;
constexpr int kFaceColour = 2;
// An element this small (extents' diagonal, drawing units) is shown without zooming.
constexpr double kMinZoomDiagonal = 10.0;
// The zoom window reaches this many diagonals beyond the element on each side.
constexpr double kZoomMargin = 1.5;

bool IsOneOf(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (EqualsNoCase(text, w))
      return true;
  return false;
}
} // namespace

CBaseItmChkGrid::CBaseItmChkGrid() : CGridMerge(1, 100) { SetReadOnly(true); }

COLORREF CBaseItmChkGrid::GetTextColor(const CSGridCell& cell) const {
  const CSGridRow* row = cell.GetRow();
  if (cell.GetColIndex() == 0 && row && row->GetRowData())
    return kLinkBlue;
  const std::string& text = cell.GetText();
  if (IsOneOf(text, {"不满足", "不可"}))
    return kFailRed;
  if (IsOneOf(text, {"超限值"}))
    return kOverLimitOrange;
  if (row && IsOneOf(row->GetText(kConclusionCol), {"不需要", "无"}))
    return kNotNeededGrey;
  return kPlainBlack;
}

COLORREF CBaseItmChkGrid::GetTextColor(int row, int col) const {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetTextColor(*cell) : kPlainBlack;
}

void CBaseItmChkGrid::OnBeforeRefresh(CSGridCell& cell) {
  CGridMerge::OnBeforeRefresh(cell);
  if (CDC* dc = GetPaintDC())
    dc->SetTextColor(GetTextColor(cell));
}

bool CBaseItmChkGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  if (col != 0 || !r || !r->GetRowData())
    return false;
  tip = "双击可查看对应图形位置";
  return true;
}

AcDbObjectId CBaseItmChkGrid::g_idObject;
AcDbObjectId CBaseItmChkGrid::g_idObjectXY;

namespace {

// The plan outline of the element and its storey; false for an element of no kind known here.
bool ElementOutline(const CRItemEObject& object, XPoly2D& outline, const SEStorey*& storey) {
  switch (object.GetType()) {
  case CRItemEObject::kEnclosure: {
    const auto* e = static_cast<const SEEnclosure*>(object.GetObject());
    storey = e->GetStorey();
    return PolyConvert(&e->GetPolygon(), outline);
  }
  case CRItemEObject::kSpace: {
    const auto* s = static_cast<const SESpace*>(object.GetObject());
    storey = s->GetStorey();
    outline = s->GetBoundary();
    return true;
  }
  case CRItemEObject::kApartment: {
    const auto* a = static_cast<const SEApartment*>(object.GetObject());
    storey = a->GetStorey();
    outline = a->GetBoundary();
    return true;
  }
  default:
    return false;
  }
}

void EraseEntity(AcDbObjectId& id) {
  if (id.isValid()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
      if (AcDbEntity::cast(obj))
        obj->erase();
      obj->close();
    }
  }
  id.setNull();
}

} // namespace

void CBaseItmChkGrid::EraseOld() {
  EraseEntity(g_idObject);
  EraseEntity(g_idObjectXY);
}

bool CBaseItmChkGrid::ZoomRow(CSGridRow& row) {
  const auto* data = dynamic_cast<const CSRptGridRowData*>(row.GetRowData());
  if (!data || !data->HasObject())
    return false;
  const CRItemEObject& object = data->GetObject();
  XPoly2D outline;
  const SEStorey* storey = nullptr;
  if (!ElementOutline(object, outline, storey) || !storey)
    return false;
  AcGeMatrix3d toDrawing;
  if (!storey->InverseMat(toDrawing, true, true))
    return false;

  EraseOld();
  std::unique_ptr<AcDbPolyline> line(NewPolyline(outline, kOutlineWidth));
  line->transformBy(toDrawing);
  line->setColorIndex(kOutlineColour);

  AcDbEntity* second = nullptr;
  if (object.GetType() == CRItemEObject::kEnclosure) {
    XPoly2D face;
    static_cast<const SEEnclosure*>(object.GetObject())->GetFacePoly(face);
    face.SetNormal(XPoint(0.0, 0.0, 1.0));
    face.Compress();
    auto* facePl = NewPolyline(face, kFaceWidth);
    facePl->setNormal(AcGeVector3d::kZAxis);
    second = facePl;
  } else if (AcDbHatch* hatch = NewHatchFromPoly2D(outline)) {
    hatch->transformBy(toDrawing);
    second = hatch;
  }
  if (second) {
    second->setColorIndex(kFaceColour);
    g_idObjectXY = AddToModelSpace(second);
    if (g_idObjectXY.isNull())
      delete second; // not taken by the drawing
  }

  AcDbExtents extents;
  const bool haveExtents = line->getGeomExtents(extents) == Acad::eOk;
  g_idObject = AddToModelSpace(line.get());
  if (!g_idObject.isNull())
    line.release(); // the drawing owns it now
  AcApDocument* doc = acDocManager->curDocument();
  if (haveExtents && doc) {
    const AcGeVector3d d = extents.maxPoint() - extents.minPoint();
    if (d.length() > kMinZoomDiagonal)
      doc->viewState().zoomWindow(extents.minPoint() - kZoomMargin * d, extents.maxPoint() + kZoomMargin * d);
  }
  return true;
}

void CBaseItmChkGrid::HideParentModelWnd(int hide) {
  CWnd* parent = GetParent();
  CWnd* frame = acedGetAcadFrame();
  if (!parent || !frame)
    return;
  if (hide) {
    frame->EnableWindow(true);
    frame->SetFocus(); // the host has no window activation apart from the focus
    parent->ShowWindow(SW_HIDE);
  } else {
    frame->EnableWindow(false);
    parent->SetFocus();
    parent->EnableWindow(true);
    parent->ShowWindow(SW_SHOW);
  }
}

void CBaseItmChkGrid::_OnDblClick(CSGridRow& row) {
  if (!ZoomRow(row))
    return;
  HideParentModelWnd(1);
  std::string answer;
  acedGetString(0, "<返回>", answer);
  EraseOld();
  HideParentModelWnd(0);
}

void CBaseItmChkGrid::OnDblClick(CSGridCell* cell) {
  if (cell && cell->GetRow() && cell->GetRowIndex() >= 0)
    _OnDblClick(*cell->GetRow());
}

void CBaseItmChkGrid::OnDestroy() {
  EndEdit(false);
  CGridMerge::OnDestroy();
  EraseOld();
}
