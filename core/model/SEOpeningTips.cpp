// SEOpeningTips.cpp - the tips of openings, doors and windows and of an opening's lintel.
#include "model/SEOpening.h"
#include "model/SEWindow.h"

#include "model/ObjectTipRows.h"
#include "model/SEGirderData.h"
#include "model/SEPoly3dWithGrids.h"

#include "records/SEExtShading.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"
#include "draftkernel/SGlobalSetting.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The standard's second extension flag that names windows by their solar heat-gain coefficient
// instead of their shading coefficient.
constexpr int kShowSHGC = 0x400;
// The library's product kind under which the environment coefficient is never shown.
constexpr int kProductNoEnvShading = 4;
// Seasonal coefficients closer than this to the year value are not shown apart.
constexpr double kSeasonDiff = 1e-6;
// The library's product kind of the Jiangsu hourly rows, and the hours they show.
constexpr int kProductJiangsu = 5;
constexpr int kFirstTipHour = 6;
constexpr int kLastTipHour = 18;

} // namespace

void SEOpening::GetObjTips(XList<SObjectTipEx>& tips) const {
  SEOpening& self = const_cast<SEOpening&>(*this);
  TipRows::Add(tips, "门窗编号", GetLabel(), "");
  std::string desc;
  GetObjDesc(desc);
  TipRows::Add(tips, "构件类型", TipRows::Alias(desc), "");
  TipRows::Add(tips, "构造名称", GetStructName(), "");
  TipRows::Add(tips, "K值", TipRows::F2(GetUValue()), TipRows::kUnitK);
  const double area = GetBaseArea();
  TipRows::Add(tips, "面积", TipRows::F2(area), TipRows::kUnitM2);
  if (IsRectangle()) {
    TipRows::Add(tips, "宽", TipRows::F2(GetWidth()), TipRows::kUnitM);
    TipRows::Add(tips, "高", TipRows::F2(GetHeight()), TipRows::kUnitM);
  }
  const double ratio = self.GetOpenRatio(true);
  TipRows::Add(tips, "开启比例", TipRows::F2(ratio), "");
  TipRows::Add(tips, "开启面积", TipRows::F2(ratio * area), TipRows::kUnitM2);
}

void SEOpening::GetObjTipsOfLintel(XList<SObjectTipEx>& tips) const {
  const SEGirderData* lintel = GetLintel();
  if (!lintel || lintel->GetKind() != SEGirderData::kLintel)
    return;
  TipRows::Add(tips, "过梁高", TipRows::F2(lintel->GetHeight()), TipRows::kUnitM);
  TipRows::Add(tips, "过梁长", TipRows::F2(lintel->GetLength()), TipRows::kUnitM);
  TipRows::Add(tips, "过梁面积", TipRows::F2(lintel->GetHeight() * lintel->GetLength()), TipRows::kUnitM2);
  TipRows::Add(tips, "构造名称", lintel->GetStructName(), "");
  TipRows::Add(tips, "过梁K值", TipRows::F2(lintel->GetUValue()), TipRows::kUnitK);
  TipRows::Add(tips, "过梁D值", TipRows::F2(lintel->GetDValue()), "");
}

void SEWindow::GetObjTips(XList<SObjectTipEx>& tips) const {
  SEOpening::GetObjTips(tips);
  const bool shgc = CVesStdSetting::g_stdSet.HasOtherExtFlag2(kShowSHGC);
  const double own = shgc ? GetSelfSHGC() : GetSelfSC();
  TipRows::Add(tips, shgc ? "太阳得热系数" : "自遮阳系数", TipRows::F3(own), "");
  const char* combined = shgc ? "综合太阳得热系数" : "综合遮阳系数";

  const TWorkSet* ws = GetWorkSet();
  if (archSet.GetProductKind() != kProductNoEnvShading && ws && ws->GetUseEnvShading2()) {
    const double env = GetEnvShadeCoef();
    // An unknown coefficient shows as unknown, and so does what it multiplies.
    const auto shown = [](double v) { return std::isfinite(v) ? TipRows::F3(v) : std::string("－"); };
    TipRows::Add(tips, "环境遮阳系数", shown(env), "");
    // The sun-lit shares of the last ray-cast run, one per light direction.
    if (const SEPoly3dWithGrids* grids = GetGrids()) {
      const std::vector<float>& history = grids->GetHistory();
      for (size_t i = 0; i < history.size(); ++i)
        TipRows::Add(tips, StrFormat("环境遮阳系数%d", static_cast<int>(i + 1)), TipRows::F3(history[i]), "");
    }
    TipRows::Add(tips, combined, shown(env * own), "");
  } else if (GetShading()) {
    const double year = CalShadeCoef(kWholeYear);
    TipRows::Add(tips, "外遮阳系数", TipRows::F3(year), "");
    const double summer = CalShadeCoef(kSummer);
    if (std::fabs(summer - year) > kSeasonDiff)
      TipRows::Add(tips, "夏季外遮阳系数", TipRows::F3(summer), "");
    const double winter = CalShadeCoef(kWinter);
    if (std::fabs(winter - year) > kSeasonDiff)
      TipRows::Add(tips, "冬季外遮阳系数", TipRows::F3(winter), "");
    TipRows::Add(tips, combined, TipRows::F3(year * own), "");
  }

  // The Jiangsu hourly method: the shaded share, the hours of the design day, and its coefficients.
  if (ws && ws->m_curEnvSetting.GetCity().find("江苏") != std::string::npos &&
      archSet.GetProductKind() == kProductJiangsu) {
    double radiation[24], ratios[24];
    TipRows::Add(tips, "遮阳率", TipRows::F2(CalShadeRadRatio(radiation, ratios)), "");
    const SEExtShading* device = GetShading();
    if (device && device->GetShadingType() != SEExtShading::kNone &&
        device->GetShadingType() != SEExtShading::kUserInput) {
      for (int h = kFirstTipHour; h <= kLastTipHour; ++h) {
        TipRows::Add(tips, StrFormat("辐射%d", h), TipRows::F2(radiation[h]), "");
        TipRows::Add(tips, StrFormat("阴影比%d", h), TipRows::F2(std::fabs(ratios[h])), "");
      }
    }
    TipRows::Add(tips, "外遮阳系数JS", TipRows::F2(CalShadeCoefJS()), "");
    TipRows::Add(tips, "遮阳系数JS", TipRows::F2(CalShadeCoefJSz()), "");
  }
}
