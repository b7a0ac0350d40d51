// TempFieldCalc.cpp - JWDC.
#include "TempFieldCalc.h"

#include "BridgeModes.h"
#include "BridgeParams.h"
#include "ColourScale.h"
#include "FieldPicture.h"
#include "LinearHeatTransferCalc.h"
#include "MaterialRect.h"
#include "TempFieldResult.h"
#include "FieldGeometry.h"
#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/DeepExplode.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbPromptMark.h"
#include "draftkernel/XGetPoint.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/HostFrame.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/EdRegen.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbResValue.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Solves the material rectangles inside a window as one temperature field and passes the result to
// the drawing, a picture or a result record. Run and RunForFrame share the core path: air
// parameters go to the rectangles, the static solve type is set, CollectMaterialRects fills the
// field and SolveAndReport solves it. Output is made from the field only after that succeeds.
// Temperatures and options are statics of the dialog and air classes, so the dialog must be read
// back and closed before they are used. Selection filters sit in a guard that releases them on
// every return.
struct FilterList {
  resbuf* rb;
  // One object owns one chain; selections only borrow it through rb, so the guard must outlive
  // them and must not be copied.
  ~FilterList() { acutRelRb(rb); }
};

} // namespace

// Picks in any order give a sorted window: (500, 100) then (200, 400) become (200, 100) and (500,
// 400). Both corners take the z of the first pick. The outputs are written only after the second
// pick, so a cancelled pick leaves the caller's points as they were.
int TempFieldCalc::PickFieldWindow(XPoint& lowerLeft, XPoint& upperRight) {
  ads_point first;
  int rc = acedGetPoint(nullptr, "\n矩形框第一点<退出>:", first);
  if (rc != RTNORM)
    return rc;
  const XPoint a(first[0], first[1], first[2]);
  XPoint b;
  rc = XGetCorner(a, "\n矩形框第二点<退出>:", b);
  if (rc != RTNORM)
    return rc;
  lowerLeft = XPoint(std::min(a.x, b.x), std::min(a.y, b.y), a.z);
  upperRight = XPoint(std::max(a.x, b.x), std::max(a.y, b.y), a.z);
  return RTNORM;
}

bool TempFieldCalc::CollectMaterialRects(const PickSet& rects, STemperatureField& field) {
  // A single rotated rectangle refuses the whole field. The field may already hold rectangles by
  // then, so callers drop it on false.
  int rotated = 0;
  FillFieldFromRects(field, rects, rotated);
  if (rotated > 0) {
    adsout << "\n 注意：不支持旋转过的材料块!";
    return false;
  }
  return true;
}

bool TempFieldCalc::SolveAndReport(STemperatureField& field) {
  // Declared outside the try so that the handler can see it: an exception while checking or
  // solving answers false, but one thrown by the heat flow output after a successful solve still
  // answers true.
  bool solved = false;
  try {
    if (!field.CheckValid(1, false))
      return false;
    solved = field.CalFieldT(false);
    if (!solved)
      return false;
    adsout << "\n放热量(W)=" << field.CalQout() << ";  吸热量(W)=" << field.CalQin() << "\n";
    return true;
  } catch (...) {
    adsout << "\n发生重大错误!";
    return solved;
  }
}

void TempFieldCalc::DrawFieldIntoDrawing(const STemperatureField& field, bool showTmin) {
  adsout << "\n单元格数目=" << field.GetCellNum();
  LinearHeatTransferCalc::WriteCellTemperatures(field);
  if (!showTmin)
    return;
  XPoint where;
  const double tmin = field.CalTmin(true, where);
  // Without a finite minimum there is no number or place to show, so the cell temperatures stay
  // but no mark is made.
  if (!std::isfinite(tmin))
    return;
  char text[64];
  std::snprintf(text, sizeof text, "Tmin=%.1f ℃", tmin);
  auto* mark = new TDbPromptMark();
  mark->SetPosition(where);
  mark->SetText(text);
  mark->SetSize(dbMM2MU(35.0));
  mark->SetSize2(dbMM2MU(35.0));
  mark->SetShape(7);
  mark->SetDrawText(true);
  mark->SetTextStyle(InitTextStyle(8));
  mark->setColorIndex(1);
  // The layer is set up first because setLayer by name needs a layer that exists.
  InitStdLayer(kHBResultLayerKey);
  mark->setLayer(LayerKey2Name(kHBResultLayerKey).c_str());
  // Once added, the mark belongs to the drawing; only a mark that was refused is still ours to
  // delete.
  if (AddToModelSpace(mark).isNull())
    delete mark;
}

// Balances the solved flow against what the plain parts alone would carry. The mean of the two
// heat flows, less the flat-plate flow q1, divided by dT gives the coefficient. With flows of 70
// and 66 W, q1 = 60 W and dT = 20, that is (68 - 60) / 20 = 0.4.
void TempFieldCalc::CalcLinearHeatTransferText(const PickSet& baselines, const STemperatureField& field,
                                               std::string& text) {
  const double qout = field.CalQout();
  const double qin = field.CalQin();
  text = StrFormat("\r\n  单元格数目=%d\r\n  放热量(W)=%g,吸热量(W)=%g", field.GetCellNum(), qout, qin);
  const double dT = std::fabs(CBorderOfAirPara::m_dInTemp - CBorderOfAirPara::m_dOutTemp);
  double q1 = 0.0;
  for (AcDbObjectId id : baselines.GetIds()) {
    AcDbEntity* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> ent(raw);
    const auto* baseline = QelLinearHeatTranBaseline::cast(ent.get());
    if (baseline == nullptr)
      continue;
    const XLine line = baseline->GetXLine();
    // Only horizontal or vertical baselines count: the ends must agree in x or in y to within
    // _angSnap, compared as a coordinate difference. A slanted one adds neither a K line nor any
    // flow.
    if (!(std::fabs(line.StartPoint().y - line.EndPoint().y) < _angSnap) &&
        !(std::fabs(line.StartPoint().x - line.EndPoint().x) < _angSnap))
      continue;
    const double r = LinearHeatTransferCalc::MainPartResistance(*baseline, field);
    // Keeps the divisions below away from a zero resistance; such a baseline is left out of both
    // the text and q1.
    if (r > 1e-9) {
      text += StrFormat("\r\n  主体K(W/m2)=%g", 1.0 / r);
      // The factor 0.001 turns the drawn length from millimetres to metres. With dT = 20, a 1500
      // long line and r = 0.5 add 20 * 1.5 / 0.5 = 60 W. Several baselines add up.
      q1 += dT * line.Length2d() * 0.001 / r;
    }
  }
  text += StrFormat("\r\n  平板传热量(W)=%g", q1);
  // Written as a negated comparison so that a NaN difference also ends here, before the division
  // by dT.
  if (!(dT >= LinearHeatTransferCalc::kMinTempDifference)) {
    text += "\r\n  室内外温差小于1℃，不计算线性传热系数";
    return;
  }
  text += StrFormat("\r\n  线性传热系数(W/m)=%g", ((std::fabs(qout) + std::fabs(qin)) * 0.5 - std::fabs(q1)) / dT);
}

// Walks every node table column by column and stops at the first cell whose part inside the window
// holds material rectangles. Column 0 is never searched. Without a match the title falls back to
// DWGNAME, and it stays empty if that cannot be read either.
void TempFieldCalc::FindNodeTitle(std::string& title, const XPoint& lowerLeft, const XPoint& upperRight) {
  title.clear();
  std::vector<AcDbObjectId> sheets;
  GetEntByDxf("QEL_SHEET", sheets);
  FilterList rectFilter{MatRectFilter()};
  auto rectsInside = [&](double x0, double y0, double x1, double y1) {
    PickSet inside;
    // Mode "W" selects only rectangles lying wholly inside the box, so one crossing a cell border
    // does not count for that cell.
    return inside.Get("W", XPoint(x0, y0), XPoint(x1, y1), rectFilter.rb) == RTNORM && !inside.IsEmpty();
  };
  for (AcDbObjectId id : sheets) {
    AcDbEntity* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> ent(raw);
    const TDbSheet* sheet = TDbSheet::cast(ent.get());
    if (sheet == nullptr)
      continue;
    for (int c = 1; c < sheet->GetColCount(); ++c) {
      for (int r = 0; r < sheet->GetRowCount(); ++r) {
        XPoly2D cell;
        if (!sheet->GetCellRect(r, c, cell) || cell.GetCount() < 4)
          continue;
        // cell[0] and cell[2] are taken as opposite corners in either order, and the box is
        // clipped to the picked window. A cell outside the window ends up with x0 >= x1 or y0 >=
        // y1 and is skipped before any selection is made.
        const double x0 = std::max(std::min(cell[0].x, cell[2].x), lowerLeft.x);
        const double y0 = std::max(std::min(cell[0].y, cell[2].y), lowerLeft.y);
        const double x1 = std::min(std::max(cell[0].x, cell[2].x), upperRight.x);
        const double y1 = std::min(std::max(cell[0].y, cell[2].y), upperRight.y);
        if (x0 >= x1 || y0 >= y1 || !rectsInside(x0, y0, x1, y1))
          continue;
        title = sheet->GetHeadText(c);
        const size_t open = title.find('(');
        if (open != std::string::npos && title.find(')') != std::string::npos)
          title.erase(open);
        // Rows of the column that hold a section of their own get numbered.
        for (int other = 0; other < sheet->GetRowCount(); ++other) {
          // The other cells are tested at full size, not clipped to the window, because a section
          // outside it also makes the bare head ambiguous. A head "A(x)" matched in row index 1,
          // with row 0 filled too, becomes "A2".
          XPoly2D o;
          if (other == r || !sheet->GetCellRect(other, c, o) || o.GetCount() < 4)
            continue;
          if (rectsInside(std::min(o[0].x, o[2].x), std::min(o[0].y, o[2].y), std::max(o[0].x, o[2].x),
                          std::max(o[0].y, o[2].y))) {
            title += StrFormat("%d", r + 1);
            break;
          }
        }
        return;
      }
    }
  }
  AcDbResValue v;
  if (AcDbDatabase* db = acdbWorkingDatabase(); db != nullptr && db->getSysVar("DWGNAME", v) == Acad::eOk)
    title = v.textValue();
}

AcDbObjectId TempFieldCalc::MakeSnapshotBlock(const PickSet& entities) {
  // With no command running the document is not locked by the host, so the function takes its own
  // lock before changing the database. It is held until return.
  std::unique_ptr<AcAxDocLock> lock;
  if (EdCurrentCommand().empty())
    lock = std::make_unique<AcAxDocLock>();
  auto* rec = new AcDbBlockTableRecord();
  // The name "*U" asks the database for an anonymous block with a generated name, so repeated
  // snapshots do not collide.
  rec->setName("*U");
  const AcDbObjectId id = AddBlock(rec, 0);
  // The record was not taken over, so it is deleted here and the null id tells the caller.
  if (id.isNull()) {
    delete rec;
    return id;
  }
  for (AcDbObjectId member : entities.GetIds()) {
    AcDbEntity* raw = nullptr;
    // An entity that cannot be opened is skipped, so the block can hold less than the selection.
    if (acdbOpenObject(raw, member, AcDb::kForRead) != Acad::eOk)
      continue;
    std::vector<AcDbEntity*> pieces;
    DeepExplode(raw, pieces);
    raw->close();
    // A piece that was appended belongs to the block and is only closed; a refused one has no
    // owner and must be deleted.
    for (AcDbEntity* piece : pieces)
      if (rec->appendAcDbEntity(piece) == Acad::eOk)
        piece->close();
      else
        delete piece;
  }
  rec->close();
  return id;
}

// Returns the earlier state so that a caller can switch the flag for a while and then put it back.
bool TempFieldCalc::SetResultModeFlag(bool on) {
  const bool was = GetCurLinearHeatTranResMode();
  AssureLinearHeatTranResMode(on);
  return was;
}

namespace {

// Adds a value to a list unless one lies within _distSnap of it.
void AddDistinct(std::vector<double>& list, double v) {
  for (double w : list)
    if (std::fabs(w - v) < _distSnap)
      return;
  list.push_back(v);
}

} // namespace

// Builds everything in local data first, so the record is untouched when false is returned. The
// record must already hold at least one polygon, since its front entry is overwritten. Only the
// first region is used, even when there are several.
bool TempFieldCalc::FillFieldResult(const PickSet& rects, const STemperatureField& field, const XPoint& lowerLeft,
                                    const XPoint& upperRight, bool showTmin, TempFieldResult& result) {
  acedUpdateDisplay();
  CPolyDataList regions;
  if (!CollectFieldRegions(rects.GetIds(), lowerLeft, upperRight, regions) || regions.empty())
    return false;
  const double ox = std::min(lowerLeft.x, upperRight.x);
  const double oy = std::min(lowerLeft.y, upperRight.y);
  CPolyData& first = *regions.front();
  // Outline, samples and grid lines must all share the window's corner as origin, or the point
  // lookup below would compare shifted with unshifted coordinates.
  first.m_outline.TransformBy(AcGeMatrix3d::translation(AcGeVector3d(-ox, -oy, 0.0)));
  std::vector<double> xs, ys;
  for (int i = 0; i < field.GetCellNum(); ++i) {
    const STempCell* cell = field.FindCell(i);
    if (cell == nullptr)
      continue;
    const XPoint c = cell->CenterPoint();
    const double cx = c.x - ox, cy = c.y - oy;
    // A sample is the cell's centre, with the temperature carried in z.
    first.AddSample(new XPoint(cx, cy, cell->m_dT));
    // Neighbouring cells share edges, so each is kept once. Centres 10 and 30 with width 20 give
    // 0, 20, 20, 40, which leaves 0, 20 and 40.
    AddDistinct(xs, cx - cell->Width(false) / 2.0);
    AddDistinct(xs, cx + cell->Width(false) / 2.0);
    AddDistinct(ys, cy - cell->Height(false) / 2.0);
    AddDistinct(ys, cy + cell->Height(false) / 2.0);
  }
  // SurfaceGrid needs ascending coordinates, while the cells deliver their edges in field order.
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  // The lookup takes a list of regions, so it gets one holding just a copy of the first, with the
  // shifted outline and all samples.
  CPolyDataList shifted;
  shifted.push_back(std::make_unique<CPolyData>(first.m_outline));
  for (int i = 0; i < first.GetSampleCount(); ++i)
    shifted.front()->AddSample(new XPoint(first.GetSample(i)));
  SurfaceGrid grid(static_cast<int>(xs.size()), static_cast<int>(ys.size()));
  for (size_t i = 0; i < xs.size(); ++i)
    grid.xset(static_cast<int>(i), static_cast<float>(xs[i]));
  for (size_t j = 0; j < ys.size(); ++j)
    grid.yset(static_cast<int>(j), static_cast<float>(ys[j]));
  for (size_t j = 0; j < ys.size(); ++j) {
    for (size_t i = 0; i < xs.size(); ++i) {
      double v = 0.0;
      const bool inside = CaclPointZ(shifted, XPoint(xs[i], ys[j]), v) != 0;
      grid.zset(static_cast<int>(i), static_cast<int>(j), inside ? static_cast<float>(v) : -100.0f);
    }
  }
  result.m_grid = grid;
  CPolyData& target = *result.m_polygons.front();
  target.m_outline = first.m_outline;
  // A recalculation reuses the record, so the earlier run's samples have to go before the new ones
  // are added.
  target.m_samples.clear();
  for (int i = 0; i < first.GetSampleCount(); ++i)
    target.AddSample(new XPoint(first.GetSample(i)));
  XPoint where;
  result.m_dTmin = field.CalTmin(true, where);
  result.m_tminPoint = XPoint(where.x - ox, where.y - oy, where.z);
  result.m_bShowTmin = showTmin ? 1 : 0;
  return true;
}

// recalc is only tested for null and its values are never read. A new field stores window,
// rectangles and baselines in the record for later recalculations to reuse.
int TempFieldCalc::RunForFrame(TempFieldResult& result, const CDlgTempFieldCalcPara* recalc) {
  // Refused before anything is picked or solved, and again with the values the dialog was left at.
  auto tooSmall = [] {
    if (std::fabs(CBorderOfAirPara::m_dInTemp - CBorderOfAirPara::m_dOutTemp) >=
        LinearHeatTransferCalc::kMinTempDifference)
      return false;
    adsout << "\n 室内外温差小于1℃，不计算温度场!";
    return true;
  };
  if (tooSmall())
    return -2;
  PickSet rects;
  XPoint lowerLeft, upperRight;
  FilterList rectFilter{MatRectFilter()};
  if (recalc == nullptr) {
    CDlgTempFieldCalcPara::m_bOutGraphic = 0;
    CDlgTempFieldCalcPara::m_bOutPicture = 1;
    CDlgTempFieldCalcPara dlg(acedGetAcadFrame());
    {
      CAcModuleResourceOverride resources;
      dlg.Create(CDlgTempFieldCalcPara::IDD, acedGetAcadFrame());
    }
    // The outputs of a run for the result frame are fixed: a picture, nothing drawn.
    for (int id : {CDlgTempFieldCalcPara::IDC_OUTPUT_GROUP, CDlgTempFieldCalcPara::IDC_GRAPHIC,
                   CDlgTempFieldCalcPara::IDC_PICTURE})
      if (CWnd* item = dlg.GetDlgItem(id))
        item->ShowWindow(SW_HIDE);
    // Runs at the end of this branch and on every early return from it. UpdateData(true) copies
    // the controls to the dialog's variables before the window goes, which is what the second
    // tooSmall test and the solve rely on.
    struct Closer {
      CDlgTempFieldCalcPara& d;
      ~Closer() {
        if (d.GetSafeHwnd() != nullptr) {
          d.UpdateData(true);
          d.DestroyWindow();
        }
      }
    } closer{dlg};
    for (;;) {
      if (PickFieldWindow(lowerLeft, upperRight) != RTNORM)
        return -1;
      if (rects.Get("W", lowerLeft, upperRight, rectFilter.rb) != RTNORM || rects.IsEmpty())
        return -2;
      CPolyDataList regions;
      if (!CollectFieldRegions(rects.GetIds(), lowerLeft, upperRight, regions) || regions.empty())
        return -2;
      // The record describes one section only, so a window with several regions is asked for again
      // until one fits or the pick is cancelled.
      if (regions.size() == 1)
        break;
      adsout << "\n框选区域包含多种热桥节点类型，请重新选择!\n";
    }
    PickSet everything;
    if (everything.Get("W", lowerLeft, upperRight) != RTNORM || everything.IsEmpty())
      return -2;
    result.m_origin = XPoint();
    result.m_size = upperRight - lowerLeft;
    result.m_lowerLeft = lowerLeft;
    result.m_upperRight = upperRight;
    // The flag changes how the rectangles are displayed, so the same selection is exploded once
    // with it on and once with it off, and then the user's own state is restored.
    const bool was = SetResultModeFlag(true);
    result.m_patternBlock = MakeSnapshotBlock(everything);
    SetResultModeFlag(false);
    result.m_meshBlock = MakeSnapshotBlock(everything);
    SetResultModeFlag(was);
    FindNodeTitle(result.m_title, lowerLeft, upperRight);
    const std::string resultLayer = LayerKey2Name(kHBResultLayerKey);
    // Matches any entity type on the result layer: "*" stands for the type and group 8 for the
    // layer name.
    FilterList oldFilter{acutBuildList(RTDXF0, "*", 8, resultLayer.c_str(), 0)};
    PickSet old;
    if (old.Get("W", lowerLeft, upperRight, oldFilter.rb) == RTNORM)
      old.Delete();
  } else {
    rects = result.m_rects;
    lowerLeft = result.m_lowerLeft;
    upperRight = result.m_upperRight;
  }
  if (tooSmall())
    return -2;
  const double ti = CBorderOfAirPara::m_dInTemp;
  const double te = CBorderOfAirPara::m_dOutTemp;

  g_dMax = ti;
  g_dMin = te;
  // Kept to the end of the function, so it covers the solve and the filling of the record as well.
  std::unique_ptr<AcAxDocLock> lock;
  if (EdCurrentCommand().empty())
    lock = std::make_unique<AcAxDocLock>();
  ApplyAirParameters(rects.GetIds(), CBorderOfAirPara::Values());
  result.m_rects = rects;
  STemperatureField::g_eSolveType = CDlgTempFieldCalcPara::m_nSolveType;
  auto field = std::make_unique<STemperatureField>();
  if (!CollectMaterialRects(rects, *field))
    return -2;
  if (!SolveAndReport(*field)) {
    adsout << "\n 解温度场出错!";
    if (!field->GetError().empty())
      adsout << "\n" << field->GetError();
    return -2;
  }
  if (!FillFieldResult(rects, *field, lowerLeft, upperRight, CDlgTempFieldCalcPara::m_bOutMinTemp != 0, result))
    return -2;
  if (recalc == nullptr) {
    FilterList baseFilter{acutBuildList(RTDXF0, "QEL_LHT_BASLINE", 0)};
    // A window without baselines is no failure: the text is still written, with a flat-plate flow
    // of 0.
    PickSet baselines;
    baselines.Get("W", lowerLeft, upperRight, baseFilter.rb);
    result.m_baselines = baselines;
  }
  CalcLinearHeatTransferText(result.m_baselines, *field, result.m_text);
  return 1;
}

void TempFieldCalc::Run() {
  CDlgTempFieldCalcPara dlg(acedGetAcadFrame());
  {
    CAcModuleResourceOverride resources;
    dlg.Create(CDlgTempFieldCalcPara::IDD, acedGetAcadFrame());
  }
  // The dialog is modeless and stays open during the picks, so keyboard input has to go back to
  // the drawing.
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
  struct Closer {
    CDlgTempFieldCalcPara& d;
    // May be called twice: after DestroyWindow the handle is null, so the destructor's call does
    // nothing. The destructor covers the returns before the explicit call.
    void Close() {
      if (d.GetSafeHwnd() != nullptr) {
        d.UpdateData(true);
        d.DestroyWindow();
      }
    }
    ~Closer() { Close(); }
  } closer{dlg};

  XPoint lowerLeft, upperRight;
  if (PickFieldWindow(lowerLeft, upperRight) != RTNORM)
    return;
  const std::string resultLayer = LayerKey2Name(kHBResultLayerKey);
  FilterList oldFilter{acutBuildList(RTDXF0, "*", 8, resultLayer.c_str(), 0)};
  PickSet old;
  // Mode "C" also takes entities that merely cross the window, for the old results here and for
  // the rectangles below.
  if (old.Get("C", lowerLeft, upperRight, oldFilter.rb) == RTNORM)
    old.Delete();
  FilterList rectFilter{MatRectFilter()};
  PickSet rects;
  if (rects.Get("C", lowerLeft, upperRight, rectFilter.rb) != RTNORM || rects.IsEmpty())
    return;
  // Has to come before the temperatures and options are read, since values typed during the picks
  // arrive only now.
  closer.Close();

  const double ti = CBorderOfAirPara::m_dInTemp;
  const double te = CBorderOfAirPara::m_dOutTemp;
  // The scale covers at least -10 to 20 and widens only for temperatures beyond that: 18 inside
  // and -15 outside give -15 to 20.
  g_dMax = ti - 20.0 >= _distSnap ? ti : 20.0;
  g_dMin = -10.0 - te >= _distSnap ? te : -10.0;
  ApplyAirParameters(rects.GetIds(), CBorderOfAirPara::Values());
  STemperatureField::g_eSolveType = CDlgTempFieldCalcPara::m_nSolveType;
  auto field = std::make_unique<STemperatureField>();
  if (!CollectMaterialRects(rects, *field))
    return;
  if (!SolveAndReport(*field)) {
    adsout << "\n 解温度场出错!";
    if (!field->GetError().empty())
      adsout << "\n" << field->GetError();
    return;
  }
  if (CDlgTempFieldCalcPara::m_bOutGraphic)
    DrawFieldIntoDrawing(*field, CDlgTempFieldCalcPara::m_bOutMinTemp != 0);
  if (CDlgTempFieldCalcPara::m_bOutPicture)
    WriteFieldPicture(rects, *field, lowerLeft, upperRight, CDlgTempFieldCalcPara::m_bOutMinTemp != 0);
}

void CmdJWDC() {
  TempFieldCalc calc;
  calc.Run();
}
