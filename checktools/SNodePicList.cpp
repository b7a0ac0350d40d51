// SNodePicList.cpp - the pictures of the nodes chosen for the condensation report.
#include "checktools/SNodePicList.h"

#include "checktools/CCalcTempFldMinT.h"
#include "checktools/CJWDCDewChkDlg.h"

#include "foundation/XTempWCS.h"
#include "foundation/XTempZoomWindowEx.h"
#include "rules/items/DewPointCalc.h"

#include "BridgeModes.h"
#include "CBmpFile.h"
#include "MaterialRect.h"

#include "cad/AcDbOpened.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdPictureWalk.h"
#include "cad/EdScreenPixels.h"
#include "cad/EdSelection.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbRect.h"
#include "ui/CDC.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

std::vector<AcDbObjectId> Crossing(const XPoint& a, const XPoint& b, resbuf* filter) {
  const ads_point p1 = {a.x, a.y, 0.0};
  const ads_point p2 = {b.x, b.y, 0.0};
  ads_name ss = {0, 0};
  const int rc = acedSSGet("C", p1, p2, filter, ss);
  acutRelRb(filter);
  if (rc != RTNORM)
    return {};
  std::vector<AcDbObjectId> ids = SelectionIds(ss);
  acedSSFree(ss);
  return ids;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.pop_back();
  return s;
}

double Number(const std::string& text) {
  double v = 0.0;
  return ParseDouble(Trim(text), v) ? v : std::nan("");
}

// The pixel of a world point in the drawing window.
bool Pixel(const XPoint& p, int (&px)[2]) {
  const ads_point w = {p.x, p.y, 0.0};
  return acedCoordFromWorldToPixel(2, w, px);
}

} // namespace

SMatRectGroup& SNodePicItem::Group(const std::string& name) {
  for (auto& g : m_groups)
    if (g->m_sName == name)
      return *g;
  m_groups.push_back(std::make_unique<SMatRectGroup>());
  m_groups.back()->m_sName = name;
  return *m_groups.back();
}

SNodePicItem* SNodePicList::Find(const std::string& nodeName) const {
  for (const auto& item : m_items)
    if (item->m_sNodeName == nodeName)
      return item.get();
  return nullptr;
}

std::string NodePictureName(const std::string& nodeName) {
  std::string out = Replaced(nodeName, "..", "_");
  for (char& ch : out) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F || ch == ' ' || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos)
      ch = '_';
  }
  return out.empty() ? std::string("_") : out;
}

void MakeNodeBitmaps(CJWDCDewChkDlg& dlg, const TDbSheet& sheet) {
  const double ti = Number(dlg.m_sT), te = Number(dlg.m_sTOut);
  const double td = dlg.CalcTd();
  dlg.m_sTd = std::isfinite(td) ? StrFormat("%.1f", td) : std::string("－");
  STemperatureField::g_eSolveType = CJWDCDewChkDlg::s_nSolveMethod;
  CCalcTempFldMinT calc;
  calc.m_dTIn = ti;
  calc.m_dTOut = te;
  ForEachTableNode(
      sheet,
      [&](const STableNode& node) {
        SNodePicItem* item = dlg.m_lstPic.Find(node.m_sNodeName);
        if (item == nullptr)
          return true;
        item->m_ptLowLeft = node.m_ptLowLeft;
        item->m_ptUpRight = node.m_ptUpRight;
        const double d = node.m_ptLowLeft.Distance(node.m_ptUpRight) / 1.414;
        XTempZoomWindowEx zoom(XPoint(node.m_ptLowLeft.x - d, node.m_ptLowLeft.y - d),
                               XPoint(node.m_ptUpRight.x + d, node.m_ptUpRight.y + d));
        for (const AcDbObjectId& id : Crossing(node.m_ptLowLeft, node.m_ptUpRight, MatRectFilter())) {
          TDbRect* raw = nullptr;
          if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk || raw == nullptr)
            continue;
          AcDbOpened<TDbRect> rect(raw);
          const std::string name = TrimRight(rect->GetMatName());
          if (!name.empty())
            item->Group(name).m_ids.push_back(id);
        }
        item->m_pickSet = Crossing(node.m_ptLowLeft, node.m_ptUpRight,
                                   acutBuildList(RTDXF0, "QEL_RECT,QEL_DIMENSION,LWPOLYLINE,POLYLINE,CIRCLE", 0));
        if (!std::isfinite(ti) || !std::isfinite(te))
          return true;
        const std::string path = dlg.m_strPicDir + NodePictureName(node.m_sNodeName) + "Rslt.bmp";
        calc.SetWindow(node.m_ptLowLeft, node.m_ptUpRight);
        calc.SetPicturePath(path);
        double tmin = 0.0;
        if (calc.CalcMinT(tmin)) {
          item->m_sFieldPic = path;
          dlg.m_arrFiles.push_back(path);
        }
        return true;
      },
      false);
}

void MakeNodeMetafiles(CJWDCDewChkDlg& dlg) {
  for (const auto& item : dlg.m_lstPic.m_items) {
    if (item->m_pickSet.empty())
      continue;
    const EdPicture picture = EdCollectPicture(item->m_pickSet);
    if (!picture.any)
      continue;
    const double margin = std::hypot(picture.x1 - picture.x0, picture.y1 - picture.y0) / 20;
    const XPoint a(picture.x0 - margin, picture.y0 - margin), b(picture.x1 + margin, picture.y1 + margin);
    XTempZoomWindowEx zoom(a, b);
    int pa[2] = {0, 0}, pb[2] = {0, 0};
    if (!Pixel(a, pa) || !Pixel(b, pb))
      continue;
    const int width = std::abs(pb[0] - pa[0]), height = std::abs(pb[1] - pa[1]);
    CBmpFile bmp(512, 512);
    if (width <= 0 || height <= 0 || !bmp.InitBmpFile(width, height) || bmp.GetDc() == nullptr)
      continue;
    CDC* dc = bmp.GetDc();
    dc->FillSolidRect(CRect(0, 0, width, height), kWhite);
    const int left = std::min(pa[0], pb[0]), top = std::min(pa[1], pb[1]);
    auto toPixel = [&](const AcGePoint3d& p) {
      int px[2] = {0, 0};
      Pixel(XPoint(p.x, p.y), px);
      return CPoint(px[0] - left, px[1] - top);
    };
    CPen pen(PS_SOLID, 1, COLORREF(0));
    CPen* old = dc->SelectObject(&pen);
    dc->SetBkMode(TRANSPARENT);
    for (const EdPicturePrimitive& prim : picture.items) {
      if (prim.points.empty())
        continue;
      switch (prim.kind) {
      case EdPicturePrimitive::kPolyline:
      case EdPicturePrimitive::kPolygon: {
        std::vector<CPoint> pts;
        for (const AcGePoint3d& p : prim.points)
          pts.push_back(toPixel(p));
        if (prim.kind == EdPicturePrimitive::kPolygon)
          pts.push_back(pts.front());
        dc->Polyline(pts.data(), static_cast<int>(pts.size()));
        break;
      }
      case EdPicturePrimitive::kCircle: {
        const CPoint c = toPixel(prim.points.front());
        const CPoint e = toPixel(AcGePoint3d(prim.points.front().x + prim.radius, prim.points.front().y, 0));
        const int r = std::abs(e.x - c.x);
        dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        break;
      }
      case EdPicturePrimitive::kText: {
        const CPoint p = toPixel(prim.points.front());
        dc->TextOut(p.x, p.y, prim.text);
        break;
      }
      }
    }
    dc->SelectObject(old);
    const std::string path = dlg.m_strPicDir + NodePictureName(item->m_sNodeName) + "Nd.bmp";
    if (bmp.SaveFile(path)) {
      item->m_sNodePic = path;
      dlg.m_arrFiles.push_back(path);
    }
  }
}

void MakeReportPictures(CJWDCDewChkDlg& dlg) {
  const bool resultMode = GetCurLinearHeatTranResMode();
  const std::string baseline = LayerKey2Name("节能-热桥-基线", 1), result = LayerKey2Name("节能-热桥-结果", 1);
  const bool baselineOn = GetCurLayerOnOffMode(baseline), resultOn = GetCurLayerOnOffMode(result);
  AssureLinearHeatTranResMode(true);
  AssureLayerOnOffMode(baseline, false);
  AssureLayerOnOffMode(result, false);
  adsout << "\n 正在生成图片，请稍候...\n";
  if (const std::unique_ptr<TDbSheet> sheet = CopyNodeTable()) {
    XTempWCS wcs;
    XTempZoomWindowEx zoom;
    MakeNodeBitmaps(dlg, *sheet);
    MakeNodeMetafiles(dlg);
  }
  AssureLinearHeatTranResMode(resultMode);
  AssureLayerOnOffMode(baseline, baselineOn);
  AssureLayerOnOffMode(result, resultOn);
}
