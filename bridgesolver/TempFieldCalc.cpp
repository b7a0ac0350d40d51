// TempFieldCalc.cpp - JWDC.
#include "TempFieldCalc.h"

#include "BridgeModes.h"
#include "BridgeParams.h"
#include "ColourScale.h"
#include "FieldPicture.h"
#include "LinearHeatTransferCalc.h"
#include "MaterialRect.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbPromptMark.h"
#include "draftkernel/XPushPrec.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/HostFrame.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

struct FilterList {
  resbuf* rb;
  ~FilterList() { acutRelRb(rb); }
};

} // namespace

int TempFieldCalc::PickFieldWindow(XPoint& lowerLeft, XPoint& upperRight) {
  ads_point a;
  int rc = acedGetPoint(nullptr, "\n矩形框第一点<退出>:", a);
  if (rc != RTNORM)
    return rc;
  ads_point b;
  rc = acedGetCorner(a, "\n矩形框第二点<退出>:", b);
  if (rc != RTNORM)
    return rc;
  lowerLeft = XPoint(std::min(a[0], b[0]), std::min(a[1], b[1]), a[2]);
  upperRight = XPoint(std::max(a[0], b[0]), std::max(a[1], b[1]), a[2]);
  return RTNORM;
}

bool TempFieldCalc::CollectMaterialRects(const PickSet& rects, STemperatureField& field) {
  int rotated = 0;
  FillFieldFromRects(field, rects, rotated);
  if (rotated > 0) {
    adsout << "\n 注意：不支持旋转过的材料块!";
    return false;
  }
  return true;
}

bool TempFieldCalc::SolveAndReport(STemperatureField& field) {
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
  if (!std::isfinite(tmin))
    return;
  char text[64];
  std::snprintf(text, sizeof text, "Tmin=%.1f ℃", tmin);
  auto* mark = new TDbPromptMark();
  mark->SetPosition(where);
  mark->SetText(text);
  mark->SetSize(dbMM2MU(35.0));
  mark->setColorIndex(1);
  InitStdLayer(kHBResultLayerKey);
  mark->setLayer(LayerKey2Name(kHBResultLayerKey).c_str());
  if (AddToModelSpace(mark).isNull())
    delete mark;
}

void TempFieldCalc::Run() {
  CDlgTempFieldCalcPara dlg(acedGetAcadFrame());
  {
    CAcModuleResourceOverride resources;
    dlg.Create(CDlgTempFieldCalcPara::IDD, acedGetAcadFrame());
  }
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
  struct Closer {
    CDlgTempFieldCalcPara& d;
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
  if (old.Get("C", lowerLeft, upperRight, oldFilter.rb) == RTNORM)
    old.Delete();
  FilterList rectFilter{MatRectFilter()};
  PickSet rects;
  if (rects.Get("C", lowerLeft, upperRight, rectFilter.rb) != RTNORM || rects.IsEmpty())
    return;
  closer.Close();

  const double ti = CBorderOfAirPara::m_dInTemp;
  const double te = CBorderOfAirPara::m_dOutTemp;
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
