// SEExtShadeSetting.cpp - the environment-shading settings and their loading from "sys\extshade.ini".
#include "settings/SEExtShadeSetting.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// The grid size before the file gives one (m).
constexpr double kDefaultGridSize = 0.2;
// The direction sections, by orientation class.
const char* const kDirSections[SEExtShadeSetting::kClassCount] = {"东窗", "南窗", "西窗", "北窗", "天窗"};

// Integer switches are on only for exactly 1; one that is not a whole number stays off, named on the
// command line with the file.
bool On(const XIniDesc& e, const std::string& path) { return e.ReadSettingInt(PathFileName(path)) == 1; }

} // namespace

SEExtShadeSetting g_ExtShadeSet;

void SEShadeSunDir::Set(double azimuth, double altitude) {
  m_fAzimuth = static_cast<float>(azimuth);
  m_fAltitude = static_cast<float>(altitude);
  // (0, 1, 0) turned down by the altitude about (-1, 0, 0), then by the azimuth about Z.
  const double a = m_fAzimuth * kDeg, b = m_fAltitude * kDeg;
  m_ptDir = XPoint(-std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), -std::sin(b));
  m_bGiven = true;
}

void SEExtShadeSetting::Init() { InitFrom(g_sAppRoot + "sys\\extshade.ini"); }

void SEExtShadeSetting::InitFrom(const std::string& path) {
  m_bEnvShading = m_bEnCalcEnvShading = m_bViewEnvShading = m_bEnvShadingView = false;
  m_dWinGridSize = kDefaultGridSize;
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return;

  if (ini.GetSection("基本设置") == XIniAccess::kFound) {
    for (int i = 0; i < ini.GetDescCount(); ++i) {
      const XIniDesc& e = *ini.GetDesc(i);
      const std::string& k = e.GetKey();
      if (k == "环境遮阳")
        m_bEnvShading = On(e, path);
      else if (k == "能耗计算启用环境遮阳")
        m_bEnCalcEnvShading = On(e, path);
      else if (k == "模型观察启用环境遮阳")
        m_bViewEnvShading = On(e, path);
      else if (k == "环境遮阳启用模型观察")
        m_bEnvShadingView = On(e, path);
      else if (k == "窗网格大小") {
        if (const std::optional<double> size = e.ReadSettingDouble(PathFileName(path)))
          m_dWinGridSize = *size;
      }
    }
  }

  SERadCalcSetting& r = m_radCalc;
  bool endYearGiven = false;
  if (ini.GetSection("辐射计算") == XIniAccess::kFound) {
    struct Field {
      const char* key;
      int SERadCalcSetting::*field;
    };
    static constexpr Field kFields[] = {
        {"计算年份", &SERadCalcSetting::m_iStartYear},
        {"开始月", &SERadCalcSetting::m_iStartMonth},
        {"开始日", &SERadCalcSetting::m_iStartDay},
        {"结束年", &SERadCalcSetting::m_iEndYear},
        {"结束月", &SERadCalcSetting::m_iEndMonth},
        {"结束日", &SERadCalcSetting::m_iEndDay},
        {"直射遮挡率一次计算使用天数", &SERadCalcSetting::m_iDirectCalcDays},
        {"垂直角分隔数", &SERadCalcSetting::m_iVertDivs},
        {"水平角分隔数", &SERadCalcSetting::m_iHorzDivs},
        {"辐射数据来源", &SERadCalcSetting::m_iRadDataSource},
        {"计算地面反射辐射", &SERadCalcSetting::m_iGroundReflect},
    };
    for (int i = 0; i < ini.GetDescCount(); ++i) {
      const XIniDesc& e = *ini.GetDesc(i);
      for (const Field& f : kFields)
        if (e.GetKey() == f.key) {
          const std::optional<int> v = e.ReadSettingInt(PathFileName(path));
          if (!v)
            continue;
          r.*f.field = *v;
          endYearGiven = endYearGiven || f.field == &SERadCalcSetting::m_iEndYear;
        }
    }
  }
  // A period ends in its first year unless the file names a later one.
  if (!endYearGiven || r.m_iEndYear < r.m_iStartYear)
    r.m_iEndYear = r.m_iStartYear;

  for (int c = 0; c < kClassCount; ++c) {
    if (ini.GetSection(kDirSections[c]) != XIniAccess::kFound)
      continue;
    // Entry i of the first four counts only under its own key "组<i+1>" and with two numbers, each
    // read whole: a text that is not one is named on the command line and the direction not given.
    for (int i = 0; i < kDirsPerClass && i < ini.GetDescCount(); ++i) {
      const XIniDesc& e = *ini.GetDesc(i);
      if (e.GetKey() != StrFormat("组%d", i + 1))
        continue;
      const std::vector<std::string> parts = Split(e.GetValue(), ",");
      if (parts.size() != 2)
        continue;
      const std::string field = std::string(kDirSections[c]) + e.GetKey();
      std::string refusal;
      const std::optional<double> azimuth = ReadFieldNumber(field + "方位角", parts[0], &refusal);
      const std::optional<double> altitude =
          azimuth ? ReadFieldNumber(field + "高度角", parts[1], &refusal) : std::nullopt;
      if (!azimuth || !altitude) {
        adsout << "\n 文件\"" << PathFileName(path) << "\"：" << refusal << "，该方向未取。";
        continue;
      }
      m_sunDirs[c][i].Set(*azimuth, *altitude);
    }
  }
}
