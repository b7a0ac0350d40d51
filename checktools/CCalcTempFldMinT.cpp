// CCalcTempFldMinT.cpp - one node's temperature field and the walk over the node table.
#include "checktools/CCalcTempFldMinT.h"

#include "foundation/XTempWCS.h"
#include "foundation/XTempZoomWindowEx.h"
#include "library/CNewLinearThermalLib.h"
#include "library/CompareFloat.h"

#include "CBmpFile.h"
#include "CDcsToWcs.h"
#include "ColourScale.h"
#include "FieldGeometry.h"
#include "MaterialRect.h"

#include "cad/EdHighlight.h"
#include "cad/AcDbOpened.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"
#include "cad/EdProgressMeter.h"
#include "cad/EdScreenPixels.h"
#include "cad/EdSelection.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"
#include "ui/CDC.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// Finds the lowest temperature in a drawing window by solving the two-dimensional field of the
// material rectangles crossing it, and repeats that for the cells of the node table.
// CalcNodeTableMinT walks a copy of the table and, for each node, sets the window and calls
// CalcMinT, which selects the rectangles, writes the air values to them, builds the cell field,
// solves it and reads the minimum. With a picture path set, the solved field is also painted into
// a bitmap. Window, air values and path are members of the calculator, so they must be set before
// CalcMinT runs.
constexpr double kRotationTolerance = 0.001; // rad

// A selection set freed at the end of the scope.
class SelSet {
public:
  SelSet() = default;
  ~SelSet() {
    if (m_ok)
      acedSSFree(m_ss);
  }
  SelSet(const SelSet&) = delete;
  SelSet& operator=(const SelSet&) = delete;
  // Takes over the filter chain and releases it whatever the outcome, so callers can pass
  // acutBuildList(...) inline. Use one Get per object: a second call would overwrite the name of
  // the first set before it is freed.
  int Get(const char* mode, const void* p1, const void* p2, resbuf* filter) {
    const int rc = acedSSGet(mode, p1, p2, filter, m_ss);
    acutRelRb(filter);
    m_ok = rc == RTNORM;
    return rc;
  }
  std::vector<AcDbObjectId> Ids() const { return m_ok ? SelectionIds(m_ss) : std::vector<AcDbObjectId>{}; }

private:
  ads_name m_ss = {0, 0};
  bool m_ok = false;
};

std::string TrimRight(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r' || s[end - 1] == '\n'))
    --end;
  return s.substr(0, end);
}

// The cell's window, lower-left and upper-right; false when the cell has no outline.
bool CellWindow(const TDbSheet& sheet, int row, int col, XPoint& lowLeft, XPoint& upRight) {
  XPoly2D outline;
  // Corners 0 and 2 are taken as opposite ones, which needs an outline of at least four nodes.
  if (!sheet.GetCellRect(row, col, outline) || outline.GetCount() < 4)
    return false;
  lowLeft = outline[0];
  upRight = outline[2];
  return true;
}

} // namespace

// ---- CCalcTempFldMinT --------------------------------------------------------------------------------

void CCalcTempFldMinT::SetWindow(const XPoint& p1, const XPoint& p2) {
  // Any two opposite corners will do: (5,1) and (2,7) become (2,1) and (5,7). MakeFieldBitmap
  // relies on this order for a width and height that are not negative.
  m_ptLowLeft = XPoint(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_ptUpRight = XPoint(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
}

// Must run before CollectMatRects, which reads the same rectangles back from the drawing.
void CCalcTempFldMinT::ApplyBoundaryTemps(const std::vector<AcDbObjectId>& ids) const {
  SAirValues air;
  air.inCoef = m_dAlphaIn;
  air.inTemp = m_dTIn;
  air.outCoef = m_dAlphaOut;
  air.outTemp = m_dTOut;
  ApplyAirParameters(ids, air);
}

// All or nothing: one rotated or invalid block refuses the whole node. The loop still goes through
// the full list, so that every rotated block is highlighted and the invalid ones are counted for
// the message; if both kinds occur, only the rotation is reported.
bool CCalcTempFldMinT::CollectMatRects(const std::vector<AcDbObjectId>& ids, STemperatureField& field) const {
  int rotated = 0, invalid = 0, cells = 0;
  for (const AcDbObjectId& id : ids) {
    TDbRect* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk || raw == nullptr) {
      ++invalid;
      continue;
    }
    AcDbOpened<TDbRect> rect(raw);
    // Quarter turns are refused too: 90 degrees is 1.571 rad, far above the tolerance.
    if (std::fabs(rect->GetRotation()) > kRotationTolerance) {
      EdHighlight(id, true);
      ++rotated;
      continue;
    }
    auto mat = std::make_unique<SMaterialRect>();
    // Cell numbers run on through the blocks: with blocks of 12 and 8 cells the first starts at 0,
    // the second at 12 and a third at 20. A refused block does not advance the count.
    mat->m_nFirstCell = cells;
    if (!mat->InitFrom(rect.get())) {
      // A block without size, cells or a positive conductivity cannot carry heat in the model;
      // leaving it out would compute another node than the one drawn.
      ++invalid;
      continue;
    }
    cells += mat->GetCellNum();
    // The field takes the block from here on, so its cell count has to be read before the release.
    field.Insert(mat.release());
  }
  if (rotated > 0) {
    adsout << "\n 注意：不支持旋转过的材料块!";
    return false;
  }
  if (invalid > 0) {
    adsout << StrFormat("\n 注意：%d个材料块的尺寸、网格或导热系数无效!", invalid);
    return false;
  }
  return field.GetCount() > 0;
}

bool CCalcTempFldMinT::SolveField(STemperatureField& field) const {
  try {
    // CalFieldT runs only on a field that CheckValid accepted. An exception from either becomes a
    // message and false, so one bad node does not end a walk over the table.
    return field.CheckValid(1, true) && field.CalFieldT(true);
  } catch (const std::exception&) {
    adsout << "\n发生重大错误!";
    return false;
  }
}

bool CCalcTempFldMinT::CalcMinT(double& tmin) {
  const ads_point p1 = {m_ptLowLeft.x, m_ptLowLeft.y, 0.0};
  const ads_point p2 = {m_ptUpRight.x, m_ptUpRight.y, 0.0};
  SelSet ss;
  // acedSSGet reads the corners in the current UCS, and a crossing selection finds only what the
  // view shows. The caller has to arrange both, as CalcNodeTableMinT does with wcs and zoom.
  if (ss.Get("C", p1, p2, MatRectFilter()) != RTNORM)
    return false;
  const std::vector<AcDbObjectId> ids = ss.Ids();
  ApplyBoundaryTemps(ids);
  STemperatureField field;
  if (!CollectMatRects(ids, field) || !SolveField(field))
    return false;
  XPoint where;
  const double t = field.CalTmin(true, where);
  // Tested before anything is stored, so a field without a finite minimum leaves tmin and m_ptMin
  // as they were.
  if (!std::isfinite(t))
    return false;
  tmin = t;
  m_ptMin = where;
  // When a picture is wanted, its failure or cancellation makes the call return false although
  // tmin and m_ptMin are already set.
  return m_bMakePic ? MakeFieldBitmap(ids, field, m_strPicPath, true) : true;
}

void CCalcTempFldMinT::SetPicturePath(const std::string& path) {
  m_strPicPath = path;
  m_bMakePic = !path.empty();
}

int CCalcTempFldMinT::GetPixelWidth() const {
  const ads_point a = {m_ptLowLeft.x, m_ptLowLeft.y, 0.0};
  const ads_point b = {m_ptUpRight.x, m_ptUpRight.y, 0.0};
  int pa[2] = {0, 0}, pb[2] = {0, 0};
  const int viewport = 2; // the drawing window
  if (!acedCoordFromWorldToPixel(viewport, a, pa) || !acedCoordFromWorldToPixel(viewport, b, pb))
    return 0;
  const int m = std::abs(pb[0] - pa[0]);
  // Rounds up to a multiple of 4: 101 pixels give 4 * (104 / 4) = 104, while 100 stays 100.
  return m > 0 ? 4 * ((m + 3) / 4) : 0;
}

bool CCalcTempFldMinT::MakeFieldBitmap(const std::vector<AcDbObjectId>& ids, const STemperatureField& field,
                                       const std::string& path, bool markMin) const {
  constexpr COLORREF kWhite = 0xFFFFFF;
  constexpr int kScaleStrip = 100;
  CPolyDataList regions;
  if (!CollectFieldRegions(ids, m_ptLowLeft, m_ptUpRight, regions) || regions.empty())
    return false;
  // Each solved cell becomes a sample at its centre with the temperature carried in z. All samples
  // go to the first region; CaclPointZ later receives the whole list.
  for (int i = 0; i < field.GetCellNum(); ++i)
    if (const STempCell* cell = field.FindCell(i)) {
      const XPoint c = cell->CenterPoint();
      regions.front()->AddSample(new XPoint(c.x, c.y, cell->m_dT));
    }
  const int m = GetPixelWidth();
  if (m <= 0)
    return false;
  const double w = m_ptUpRight.x - m_ptLowLeft.x, h = m_ptUpRight.y - m_ptLowLeft.y;
  // The height follows the window's proportions: 400 by 300 units at m = 200 gives 0.75 and n =
  // 150. A width below _distSnap would make the division meaningless, so the picture becomes
  // square. A very flat window can round to n = 0 and is refused below.
  const double ratio = w < _distSnap ? 1.0 : h / w;
  const int n = static_cast<int>(std::round(m * ratio));
  CBmpFile bmp(512, 512);
  if (n <= 0 || !bmp.InitBmpFile(m + kScaleStrip, n) || bmp.GetDc() == nullptr)
    return false;
  CDC* dc = bmp.GetDc();
  dc->FillSolidRect(CRect(0, 0, m + kScaleStrip, n), kWhite);

  XPoly2D window;
  window.AppendNode(m_ptLowLeft);
  window.AppendNode(XPoint(m_ptUpRight.x, m_ptLowLeft.y));
  window.AppendNode(m_ptUpRight);
  window.AppendNode(XPoint(m_ptLowLeft.x, m_ptUpRight.y));
  window.SetClosed(true);
  // The mapping covers the field without the scale strip, so kScaleStrip must be added to each x
  // taken from it, both for the pixels and for the mark of the minimum.
  const CDcsToWcs map(window, CRect(0, 0, m, n));
  acedSetStatusBarProgressMeter("正在计算", 0, m);
  for (int v = 0; v < m; ++v) {
    acedSetStatusBarProgressMeterPos(v);
    // The break key is polled once per column, and the status bar must be restored before leaving
    // early.
    if (acedUsrBrk()) {
      acedRestoreStatusBar();
      adsout << "\n输出被取消.";
      return false;
    }
    for (int j = 0; j < n; ++j) {
      double z = 0.0;
      if (CaclPointZ(regions, map.Dcs2Wcs(CPoint(v, j)), z)) {
        unsigned long colour = kWhite;
        GetColor(z, colour);
        dc->SetPixel(kScaleStrip + v, j, static_cast<COLORREF>(colour));
      }
    }
  }
  acedRestoreStatusBar();

  // The colour scale with six labelled ticks.
  const int q = n / 4, c = n / 2;
  for (int k = 0; k < 2 * q; ++k) {
    unsigned long colour = kWhite;
    GetColor(g_dMax - k * (g_dMax - g_dMin) / (2 * q), colour);
    for (int x = 5; x <= 24; ++x)
      dc->SetPixel(x, c - q + k, static_cast<COLORREF>(colour));
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextAlign(TA_BOTTOM);
  for (int i = 0; i <= 5; ++i) {
    const int y = c - q + i * ((2 * q) / 5);
    dc->MoveTo(24, y);
    dc->LineTo(29, y);
    dc->TextOut(34, y, StrFormat("%.1f ℃", g_dMax - i * (g_dMax - g_dMin) / 5));
  }
  if (markMin) {
    XPoint where;
    const double tmin = field.CalTmin(true, where);
    const CPoint p = map.Wcs2Dcs(where);
    MarkPointOfMinT(CPoint(kScaleStrip + p.x, p.y), dc, 10);
    MarkPointOfMinT(CPoint(15, 15), dc, 10);
    dc->TextOut(25, 23, StrFormat("Tmin=%.1f ℃", tmin));
  }
  return bmp.SaveFile(path);
}

// ---- the node table ----------------------------------------------------------------------------------

bool ParseNodeHead(const std::string& head, std::string& partName, std::string& code) {
  return CNewLinearThermalLib::ParseHead(head, partName, code);
}

AcDbObjectId FindNodeTable() {
  SelSet ss;
  // Mode "X" searches the whole drawing regardless of the view. If several tables match, the first
  // of the selection is used.
  if (ss.Get("X", nullptr, nullptr,
             acutBuildList(RTDXF0, CNewLinearThermalLib::kDxfName, 8, CNewLinearThermalLib::kLayer, 0)) != RTNORM)
    return AcDbObjectId();
  const std::vector<AcDbObjectId> ids = ss.Ids();
  return ids.empty() ? AcDbObjectId() : ids.front();
}

std::unique_ptr<TDbSheet> CopyNodeTable() {
  const AcDbObjectId tableId = FindNodeTable();
  if (tableId.isNull())
    return nullptr;
  std::unique_ptr<AcDbEntity> copy;
  {
    TDbSheet* raw = nullptr;
    if (acdbOpenObject(raw, tableId, AcDb::kForRead) != Acad::eOk || raw == nullptr)
      return nullptr;
    AcDbOpened<TDbSheet> opened(raw);
    // The original is closed again at the end of this block, so it is not held open while the
    // nodes are calculated.
    copy.reset(opened->cloneEntity());
  }
  if (TDbSheet::cast(copy.get()) == nullptr)
    return nullptr;
  return std::unique_ptr<TDbSheet>(static_cast<TDbSheet*>(copy.release()));
}

void ForEachTableNode(const TDbSheet& sheet, const std::function<bool(const STableNode&)>& visit, bool progress) {
  const int cols = sheet.GetColCount();
  const int rows = sheet.GetRowCount();
  if (progress)
    acedSetStatusBarProgressMeter("正在计算：", 0, std::max(0, (cols - 1) * rows));
  bool stop = false;
  for (int col = 1; col < cols && !stop; ++col) {
    STableNode node;
    std::string code;
    // A head without a code skips its column, whereas an empty cell further down ends only the
    // rows of its own column; the walk then goes on with the next one.
    if (!ParseNodeHead(sheet.GetHeadText(col), node.m_sPartName, code))
      continue;
    for (int row = 1; row < rows && !stop; ++row) {
      // The position counts the head rows as well: with 10 rows, column 2 and row 3 give 1 + 10 +
      // 3 = 14.
      if (progress)
        acedSetStatusBarProgressMeterPos(1 + (col - 1) * rows + row);
      if (acedUsrBrk()) {
        stop = true;
        break;
      }
      if (TrimRight(sheet.GetText(row, col)).empty() ||
          !CellWindow(sheet, row, col, node.m_ptLowLeft, node.m_ptUpRight))
        break;
      node.m_sNodeName = code + "-" + StrFormatC("%d", row);
      stop = !visit(node);
    }
  }
  if (progress)
    acedRestoreStatusBar();
}

bool CalcNodeTableMinT(const SNodeTableRun& run, std::vector<SNodeMinTResult>& results) {
  // A copy of the table: the calculation writes the rectangles while it runs.
  const std::unique_ptr<TDbSheet> sheet = CopyNodeTable();
  if (!sheet)
    return false;
  // Both objects must live until the walk ends, because CalcMinT selects by corner points and by
  // what is in view.
  XTempWCS wcs;
  const XPoint corner = sheet->GetInsertPoint();
  // The insert point is the table's upper-left corner: at (0,0) with width 200 and height 80 the
  // zoom covers (0,-80) to (200,0).
  XTempZoomWindowEx zoom(XPoint(corner.x, corner.y - sheet->CalTabHeight(1, 1, 0)),
                         XPoint(corner.x + sheet->CalTabWidth(0), corner.y));
  CCalcTempFldMinT calc;
  calc.m_dTIn = run.ti;
  calc.m_dTOut = run.te;
  // A static setting shared by all fields; it keeps this value after the run.
  STemperatureField::g_eSolveType = run.solveType;
  ForEachTableNode(
      *sheet,
      [&](const STableNode& node) {
        // Other nodes are passed over by answering true. The wanted one is computed, and the false
        // returned after it stops the walk.
        if (!run.singleNode.empty() && node.m_sNodeName != run.singleNode)
          return true;
        calc.SetWindow(node.m_ptLowLeft, node.m_ptUpRight);
        double tmin = kNodeFailedTmin;
        if (!calc.CalcMinT(tmin))
          tmin = kNodeFailedTmin;
        results.push_back({node.m_sPartName, node.m_sNodeName, tmin});
        return run.singleNode.empty();
      },
      run.showProgress);
  // True means that a table was found, even if no node was computed. Results are appended to what
  // the caller's vector already holds.
  return true;
}

std::string NodeDewVerdict(double tmin, double td) {
  // Written as a negated comparison so that NaN is caught together with kNodeFailedTmin (-101).
  if (!(tmin > -100.0) || !std::isfinite(tmin))
    return std::string();
  if (!std::isfinite(td))
    return "未知结论";
  return CompareFullValue(tmin, td) < 0 ? "结露" : "不结露";
}
