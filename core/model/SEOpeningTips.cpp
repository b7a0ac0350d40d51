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

using namespace TipRows;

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
  Add(tips, "门窗编号", GetLabel(), "");
  std::string desc;
  GetObjDesc(desc);
  Add(tips, "构件类型", Alias(desc), "");
  Add(tips, "构造名称", GetStructName(), "");
  Add(tips, "K值", F2(GetUValue()), kUnitK);
  const double area = GetBaseArea();
  Add(tips, "面积", F2(area), kUnitM2);
  if (IsRectangle()) {
    Add(tips, "宽", F2(GetWidth()), kUnitM);
    Add(tips, "高", F2(GetHeight()), kUnitM);
  }
  const double ratio = self.GetOpenRatio(true);
  Add(tips, "开启比例", F2(ratio), "");
  Add(tips, "开启面积", F2(ratio * area), kUnitM2);
}

void SEOpening::GetObjTipsOfLintel(XList<SObjectTipEx>& tips) const {
  const SEGirderData* lintel = GetLintel();
  if (!lintel || lintel->GetKind() != SEGirderData::kLintel)
    return;
  Add(tips, "过梁高", F2(lintel->GetHeight()), kUnitM);
  Add(tips, "过梁长", F2(lintel->GetLength()), kUnitM);
  Add(tips, "过梁面积", F2(lintel->GetHeight() * lintel->GetLength()), kUnitM2);
  Add(tips, "构造名称", lintel->GetStructName(), "");
  Add(tips, "过梁K值", F2(lintel->GetUValue()), kUnitK);
  Add(tips, "过梁D值", F2(lintel->GetDValue()), "");
}

void SEWindow::GetObjTips(XList<SObjectTipEx>& tips) const {
  SEOpening::GetObjTips(tips);
  const bool shgc = CVesStdSetting::g_stdSet.HasOtherExtFlag2(kShowSHGC);
  const double own = shgc ? GetSelfSHGC() : GetSelfSC();
  Add(tips, shgc ? "太阳得热系数" : "自遮阳系数", F3(own), "");
  const char* combined = shgc ? "综合太阳得热系数" : "综合遮阳系数";

  const TWorkSet* ws = GetWorkSet();
  if (archSet.GetProductKind() != kProductNoEnvShading && ws && ws->GetUseEnvShading2()) {
    const double env = GetEnvShadeCoef();
    Add(tips, "环境遮阳系数", F3(env), "");
    // The sun-lit shares of the last ray-cast run, one per light direction.
    if (const SEPoly3dWithGrids* grids = GetGrids()) {
      const std::vector<float>& history = grids->GetHistory();
      for (size_t i = 0; i < history.size(); ++i)
        Add(tips, StrFormat("环境遮阳系数%d", static_cast<int>(i + 1)), F3(history[i]), "");
    }
    Add(tips, combined, F3(env * own), "");
  } else if (GetShading()) {
    const double year = CalShadeCoef(kWholeYear);
    Add(tips, "外遮阳系数", F3(year), "");
    const double summer = CalShadeCoef(kSummer);
    if (std::fabs(summer - year) > kSeasonDiff)
      Add(tips, "夏季外遮阳系数", F3(summer), "");
    const double winter = CalShadeCoef(kWinter);
    if (std::fabs(winter - year) > kSeasonDiff)
      Add(tips, "冬季外遮阳系数", F3(winter), "");
    Add(tips, combined, F3(year * own), "");
  }

  // The Jiangsu hourly method: the shaded share, the hours of the design day, and its coefficients.
  if (ws && ws->m_curEnvSetting.GetCity().find("江苏") != std::string::npos &&
      archSet.GetProductKind() == kProductJiangsu) {
    double radiation[24], ratios[24];
    Add(tips, "遮阳率", F2(CalShadeRadRatio(radiation, ratios)), "");
    const SEExtShading* device = GetShading();
    if (device && device->GetShadingType() != SEExtShading::kNone &&
        device->GetShadingType() != SEExtShading::kUserInput) {
      for (int h = kFirstTipHour; h <= kLastTipHour; ++h) {
        Add(tips, StrFormat("辐射%d", h), F2(radiation[h]), "");
        Add(tips, StrFormat("阴影比%d", h), F2(std::fabs(ratios[h])), "");
      }
    }
    Add(tips, "外遮阳系数JS", F2(CalShadeCoefJS()), "");
    Add(tips, "遮阳系数JS", F2(CalShadeCoefJSz()), "");
  }
}
