// COpenTypeDlgExtract.cpp - reading door and window details drawn in the drawing into the openable
// sizes of the table's rows.
//
// A detail is a rectangle (QEL_RECT) on the layer of key "详图-门窗-范围" that frames one door or
// window; inside it the opening's outline (lightweight polylines on "详图-门窗-洞口"), the
// openable sashes (lightweight polylines and rectangles on "详图-门窗-窗扇") and the label (one
// QEL_TEXT on "详图-门窗-编号"). The view is zoomed to each detail for its window selections and
// put back afterwards. Only the rows shown are searched; nothing is stored before the window's OK.
#include "openings/COpenTypeDlg.h"

#include "foundation/XTempZoomWindowEx.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbPolyline.h"
#include "cad/EdCodes.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/ViewZoom.h"
#include "draftkernel/XPoly2D.h"

#include "base/AdsOut.h"

#include <cmath>

namespace {

constexpr const char* kRangeLayer = "详图-门窗-范围";
constexpr const char* kHoleLayer = "详图-门窗-洞口";
constexpr const char* kSashLayer = "详图-门窗-窗扇";
constexpr const char* kLabelLayer = "详图-门窗-编号";
// A sash rectangle narrower than this (m) is no rectangle.
constexpr double kMinRectWidth = 0.00001;

// A layer name as a selection pattern that matches that name only.
std::string LiteralPattern(const std::string& name) {
  std::string pattern;
  for (char c : name) {
    if (std::string_view("*?#@.[]~`,").find(c) != std::string_view::npos)
      pattern += '`';
    pattern += c;
  }
  return pattern;
}

RBList OnLayer(const char* types, const char* layerKey) {
  return RBList(RTDXF0, types, 8, LiteralPattern(LayerKey2Name(layerKey, 1)).c_str());
}

AcDbOpened<AcDbEntity> OpenForRead(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  return AcDbOpened<AcDbEntity>(ent);
}

// The area of a lightweight polyline (drawing units²); 0 for anything else.
double PolylineArea(const AcDbEntity* ent) {
  XPoly2D poly;
  const AcDbPolyline* pline = AcDbPolyline::cast(ent);
  return pline && PolyConvert(pline, poly) ? poly.Area() : 0.0;
}

} // namespace

void COpenTypeDlg::ExtractOpenInfo() {
  adsout << "\n";
  const XTempZoomWindowEx view; // the view shown now comes back at the end
  const double s = dbMU2MM(1.0) * 0.001; // metres per drawing unit
  const double s2 = s * s;
  PickSet frames;
  if (frames.Get("X", OnLayer("QEL_RECT", kRangeLayer)) != RTNORM) {
    adsout << "没有找到开启信息！\n";
    return;
  }
  for (AcDbObjectId frameId : frames.GetIds()) {
    XPoint lowLeft, upRight;
    {
      AcDbOpened<AcDbEntity> ent = OpenForRead(frameId);
      const TDbRect* frame = TDbRect::cast(ent.get());
      if (!frame)
        continue;
      lowLeft = frame->GetLowLeft();
      upRight = frame->GetUpRight();
    }
    arxZoom(lowLeft, upRight); // the window selections see what the view shows

    PickSet holes, sashes, labels;
    if (holes.Get("W", lowLeft, upRight, OnLayer("LWPOLYLINE", kHoleLayer)) != RTNORM ||
        sashes.Get("W", lowLeft, upRight, OnLayer("LWPOLYLINE,QEL_RECT", kSashLayer)) != RTNORM ||
        labels.Get("W", lowLeft, upRight, OnLayer("QEL_TEXT", kLabelLayer)) != RTNORM)
      continue;

    double holeArea = 0.0; // m²
    for (AcDbObjectId id : holes.GetIds())
      if (AcDbOpened<AcDbEntity> ent = OpenForRead(id))
        holeArea += PolylineArea(ent.get()) * s2;

    double sashArea = 0.0; // m²
    double length = 0.0, width = 0.0;
    bool oneRect = false;
    for (AcDbObjectId id : sashes.GetIds()) {
      AcDbOpened<AcDbEntity> ent = OpenForRead(id);
      if (!ent)
        continue;
      if (const TDbRect* rect = TDbRect::cast(ent.get())) {
        const double x = rect->GetSizeX() * s, y = rect->GetSizeY() * s;
        sashArea += x * y;
        if (sashes.GetCount() == 1 && x >= kMinRectWidth) {
          oneRect = true;
          length = x;
          width = y;
        }
      } else {
        sashArea += PolylineArea(ent.get()) * s2;
      }
    }
    if (!oneRect) {
      length = sashArea;
      width = 1.0;
    }

    std::string label;
    if (labels.GetCount() == 1)
      if (AcDbOpened<AcDbEntity> ent = OpenForRead(labels.GetAt(0)))
        if (const TDbText* text = TDbText::cast(ent.get()))
          label = text->GetText();

    CSGridRow* row = nullptr;
    for (int i = 0; i < m_grid.GetRowCount() && !row; ++i)
      if (m_grid.GetCellText(i, COpenTypeGrid::kColLabel) == label)
        row = m_grid.GetRowPtr(i);
    if (!row) {
      adsout << "没有找到编号为\"" << label << "\"的门窗！\n";
      continue;
    }
    const SOpenTypeRecord* record = m_grid.RecordOf(row);
    const double rowArea = record ? record->area : 0.0;
    if (std::fabs(rowArea - holeArea) > COpenTypeGrid::kAreaTolerance) {
      adsout << "提取的编号为\"" << label << "\"的" << row->GetText(COpenTypeGrid::kColType)
             << "面积与实际面积不符！\n";
      continue;
    }
    row->SetText(COpenTypeGrid::kColLength, CellText(length));
    row->SetText(COpenTypeGrid::kColWidth, CellText(width));
    row->SetText(COpenTypeGrid::kColFrame, FrameEffectTexts()[0]);
    const double ratio = rowArea == 0.0 ? 0.0 : length * width / rowArea;
    row->SetText(COpenTypeGrid::kColRatio, CellText(std::isfinite(ratio) ? ratio : 0.0));
    m_grid.Invalidate();
    adsout << "已经提取\"" << label << "\"的开启信息.\n";
  }
  adsout << "提取完成！\n";
}
