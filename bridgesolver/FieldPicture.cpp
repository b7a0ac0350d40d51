// FieldPicture.cpp - the temperature-field picture.
#include "FieldPicture.h"

#include "CBmpFile.h"
#include "CDcsToWcs.h"
#include "ColourScale.h"
#include "FieldGeometry.h"

#include "draftkernel/STemperatureField.h"
#include "draftkernel/XPushPrec.h"

#include "ui/CDC.h"
#include "ui/FileDia.h"
#include "ui/HostFrame.h"
#include "ui/ShellExecute.h"
#include "ui/UiDefs.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbResValue.h"
#include "cad/AdsCodes.h"
#include "cad/EdProgressMeter.h"
#include "cad/EdScreenPixels.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>

// Renders the temperature field inside a world window to a bitmap. The window is first measured in
// screen pixels, where -1 means that a corner could not be converted, and then a file name is
// asked for. The rendering collects regions from the picked rectangles, adds the cell centres as
// samples and asks CaclPointZ for a value at each pixel, which GetColor turns into a colour. The
// colour bar and its labels read the shared limits g_dMin and g_dMax, so these must hold the
// wanted scale before a picture is written.
int WindowPixelWidth(const XPoint& lowerLeft, const XPoint& upperRight) {
  const ads_point a = {lowerLeft.x, lowerLeft.y, 0.0};
  const ads_point b = {upperRight.x, upperRight.y, 0.0};
  int pa[2] = {0, 0};
  int pb[2] = {0, 0};
  if (!acedCoordFromWorldToPixel(0, a, pa) || !acedCoordFromWorldToPixel(0, b, pb))
    return -1;
  return std::abs(pb[0] - pa[0]);
}

bool WriteFieldPicture(const PickSet& rects, const STemperatureField& field, const XPoint& lowerLeft,
                       const XPoint& upperRight, bool showTmin) {
  const int width = WindowPixelWidth(lowerLeft, upperRight);
  if (width < 0) {
    adsout << "\n 图形窗口没有像素尺寸，不能输出温度场图片。";
    return false;
  }
  // This name serves when there is no working database or DWGNAME cannot be read.
  std::string name = "temperature-field";
  AcDbResValue v;
  if (AcDbDatabase* db = acdbWorkingDatabase(); db != nullptr && db->getSysVar("DWGNAME", v) == Acad::eOk) {
    name = v.textValue();
    // Only the last extension goes: "deck.v2.dwg" becomes "deck.v2". A dot in first place is kept,
    // since cutting there would leave an empty name.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
      name.erase(dot);
  }
  std::string path = CurrentDrawingFolder() + name + ".bmp";
  if (GetFileDia(path, 1, "bmp", "请输入分析图文件名") != RTNORM)
    return false;
  return WriteFieldPictureOfWidth(path, width, rects, field, lowerLeft, upperRight, showTmin);
}

bool WriteFieldPictureOfWidth(const std::string& path, int pixelWidth, const PickSet& rects,
                              const STemperatureField& field, const XPoint& lowerLeft, const XPoint& upperRight,
                              bool showTmin) {
  CPolyDataList regions;
  if (!CollectFieldRegions(rects.GetIds(), lowerLeft, upperRight, regions) || regions.empty())
    return false;
  for (int i = 0; i < field.GetCellNum(); ++i) {
    if (const STempCell* cell = field.FindCell(i)) {
      const XPoint c = cell->CenterPoint();
      // The z coordinate carries the cell's temperature, which CaclPointZ later reads as the
      // sample's value.
      regions.front()->AddSample(new XPoint(c.x, c.y, cell->m_dT));
    }
  }
  // Rounds up to a multiple of 4: 801 becomes 804 and 800 stays 800. A width of zero or less
  // becomes 0 and is refused below.
  const int w = pixelWidth <= 0 ? 0 : (pixelWidth + 3) / 4 * 4;
  const double dx = upperRight.x - lowerLeft.x;
  const double dy = upperRight.y - lowerLeft.y;
  // For w = 800 and a window of 2000 by 1000 the height is 400. A window narrower than the snap
  // distance takes w instead, which avoids dividing by a width near zero.
  const int h = dx < _distSnap ? w : static_cast<int>(std::lround(w * dy / dx));
  CBmpFile bmp;
  // A very flat window can round to a height of 0 and is refused as well. The extra 100 pixels are
  // the band for the colour bar.
  if (w <= 0 || h <= 0 || !bmp.InitBmpFile(w + 100, h))
    return false;
  CDC* dc = bmp.GetDc();
  if (dc == nullptr)
    return false;
  const COLORREF white = RGB(255, 255, 255);
  dc->FillSolidRect(bmp.GetDcRect(), white);

  XPoly2D window;
  window.AppendNode(XPoint(lowerLeft.x, lowerLeft.y));
  window.AppendNode(XPoint(upperRight.x, lowerLeft.y));
  window.AppendNode(XPoint(upperRight.x, upperRight.y));
  window.AppendNode(XPoint(lowerLeft.x, upperRight.y));
  // The mapping covers the field alone, starting at pixel 0; whatever is drawn from it has to be
  // shifted right by 100 to clear the band.
  const CDcsToWcs map(window, CRect(0, 0, w, h));

  const auto start = std::chrono::steady_clock::now();
  acedSetStatusBarProgressMeter("正在生成图片", 0, w);
  for (int x = 0; x < w; ++x) {
    acedSetStatusBarProgressMeterPos(x);
    // The break is polled once per column. The status bar must be restored on this way out too,
    // and nothing has been saved yet.
    if (acedUsrBrk()) {
      acedRestoreStatusBar();
      adsout << "\n输出被取消.";
      return false;
    }
    for (int y = 0; y < h; ++y) {
      double value = 0.0;
      // White remains where no region holds the pixel.
      unsigned long colour = white;
      if (CaclPointZ(regions, map.Dcs2Wcs(CPoint(x, y)), value))
        GetColor(value, colour);
      dc->SetPixel(x + 100, y, static_cast<COLORREF>(colour));
    }
  }
  acedRestoreStatusBar();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  adsout << "\n 共耗时" << static_cast<long long>(ms / 1000) << "秒";

  // The bar takes the middle half of the height: rows 100 to 299 for h = 400. Below a height of 4
  // both limits coincide, so the loop is empty and its division by y1 - y0 is never reached.
  const int y0 = h / 2 - h / 4;
  const int y1 = h / 4 + h / 2;
  for (int y = y0, k = 0; y < y1; ++y, ++k) {
    unsigned long colour = white;
    GetColor(g_dMax - k * (g_dMax - g_dMin) / (y1 - y0), colour);
    for (int x = 5; x < 25; ++x)
      dc->SetPixel(x, y, static_cast<COLORREF>(colour));
  }
  dc->SetTextAlign(TA_BOTTOM);
  dc->SetBkMode(TRANSPARENT);
  for (int i = 0; i <= 5; ++i) {
    // Integer steps: for h = 400 the six ticks stand at rows 100, 140, 180, 220, 260 and 300, from
    // g_dMax down to g_dMin.
    const int y = y0 + i * ((y1 - y0) / 5);
    dc->MoveTo(24, y);
    dc->LineTo(29, y);
    char label[32];
    std::snprintf(label, sizeof label, "%.1f ℃", g_dMax - i * (g_dMax - g_dMin) / 5.0);
    dc->TextOut(34, y, label);
  }
  if (showTmin) {
    XPoint where;
    const double tmin = field.CalTmin(true, where);
    // Without a finite minimum both the mark and its legend are left out.
    if (std::isfinite(tmin)) {
      const CPoint p = map.Wcs2Dcs(where);
      MarkPointOfMinT(CPoint(p.x + 100, p.y), dc, 10);
      // The second mark is the legend's symbol, in the band beside the text.
      MarkPointOfMinT(CPoint(15, 15), dc, 10);
      char text[48];
      std::snprintf(text, sizeof text, "Tmin=%.1f ℃", tmin);
      dc->TextOut(25, 23, text);
    }
  }
  if (!bmp.SaveFile(path)) {
    adsout << "\n保存失败";
    return false;
  }
  ShellExecute(acedGetAcadFrame(), "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return true;
}
