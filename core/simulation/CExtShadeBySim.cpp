// CExtShadeBySim.cpp - the options, the coefficient and the coefficient text of the shading runs.
#include "simulation/CExtShadeBySim.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"

#include <cmath>

SExtShadeSimOption DefaultExtShadeSimOption(int run) {
  SExtShadeSimOption o;
  o.m_iEnvShade = run == 2 ? 1 : 0;
  o.m_fWinSelfShade = run == 3 ? 0.0f : -1.0f;
  return o;
}

SExtShadeSimOption g_ExtShadeSimOption[3] = {DefaultExtShadeSimOption(1), DefaultExtShadeSimOption(2),
                                             DefaultExtShadeSimOption(3)};

namespace {

const char* const kSections[3] = {"无外遮阳", "有外遮阳", "无窗日射"};
const char* const kClassNames[4] = {"东", "南", "西", "北"};

float DecimalOrNone(const std::string& value) {
  return Trim(value).empty() ? -1.0f : static_cast<float>(AtofC(value));
}

} // namespace

void ReadExtShadeIni() { ReadExtShadeIniFrom(g_sAppRoot + "sys\\extshade.ini"); }

void ReadExtShadeIniFrom(const std::string& path) {
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return;
  for (int run = 0; run < 3; ++run) {
    if (ini.GetSection(kSections[run]) != XIniAccess::kFound)
      continue;
    SExtShadeSimOption& o = g_ExtShadeSimOption[run];
    for (int i = 0; i < ini.GetDescCount(); ++i) {
      const XIniDesc& e = *ini.GetDesc(i);
      const std::string& k = e.GetKey();
      if (k == "环境遮挡")
        o.m_iEnvShade = e.GetInt();
      else if (k == "太阳辐射吸收系数")
        o.m_fSolarAbsorb = DecimalOrNone(e.GetValue());
      else if (k == "外窗自遮阳")
        o.m_fWinSelfShade = DecimalOrNone(e.GetValue());
      else if (k == "地面边界")
        o.m_bGroundBound = !e.GetValue().empty();
      else if (k == "屋顶边界")
        o.m_bRoofBound = !e.GetValue().empty();
      else if (k == "内墙边界")
        o.m_bInnerWallBound = !e.GetValue().empty();
    }
  }
}

void CExtShadeBySim::Res::Set_q(int i, double v) {
  if (i == 1)
    q1 = v;
  else if (i == 2)
    q2 = v;
  else if (i == 3)
    q3 = v;
}

double CExtShadeBySim::Res::CalcSd_c() const {
  if (std::fabs(q1 - q3) < 0.001)
    return 1.0;
  return (q2 - q3) / (q1 - q3);
}

std::string EnvShadeSimText(const std::map<int, std::map<int, CExtShadeBySim::ResEx>>& byStorey) {
  std::string text;
  for (const auto& [storey, classes] : byStorey) {
    if (!text.empty())
      text += "|";
    if (byStorey.size() > 1)
      text += StrFormat("%d层:", storey);
    std::string part;
    for (const auto& [cls, res] : classes) {
      if (!part.empty())
        part += ";";
      const double sd = res.c.CalcSd_c();
      if (classes.size() > 1) {
        const std::string name = cls >= 0 && cls < 4 ? kClassNames[cls] : std::to_string(cls);
        part += StrFormat("%s:%.3g", name.c_str(), sd);
      } else {
        part += StrFormat("%.3g", sd);
      }
    }
    text += classes.size() > 1 ? "(" + part + ")" : part;
  }
  return text;
}
