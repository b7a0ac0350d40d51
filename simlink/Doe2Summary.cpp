// Doe2Summary.cpp - the calculation summary of a DOE-2 run: the city, the weather file, the floor
// area, table B1 (building loads per m², MWh) and table B2 (annual energy by end use, kWh), printed
// and/or appended to the run's report file.
#include "simlink/CDoe2.h"

#include "simlink/Doe2Run.h"

#include "model/CBEPUData.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Appends to an existing file (never creates or empties it); false when it cannot be opened or
// written.
bool AppendToExisting(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0)
    return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0;
}

} // namespace

bool CDoe2::WriteCalcSummary(bool print, bool append) {
  double area = 0.0;
  ReadBuildingArea(area);
  CBEPUData bepu(m_iBldgKind != kDesign);
  const bool hasBepu = ReadBepu(bepu);
  double heating = 0.0, cooling = 0.0, lightsEquip = 0.0;
  const bool hasB1 = ReadB1Loads(heating, cooling, lightsEquip, bepu);

  std::string s = StrFormat("\n\n计算城市:%s\n", GetCity());
  const std::string weather = GetDoe2WeatherFile();
  if (!weather.empty())
    s += StrFormat("气象数据文件:%s%s\n", weather, "");
  if (area > 0.0)
    s += StrFormat("建筑面积:%.1fm2\n", area);
  else
    area = 1.0;
  if (hasB1) {
    s += "表B1 建筑负荷结果：\n";
    s += StrFormat("  单位建筑面积制冷负荷(MWH):\t%.6f\n", cooling * 0.001 / area);
    s += StrFormat("  单位建筑面积制热负荷(MWH):\t%.6f\n", heating * 0.001 / area);
    s += StrFormat("  单位建筑面积照明&设备用电量(MWH):\t%.6f\n", lightsEquip * 0.001 / area);
  }
  if (hasBepu) {
    const CVesStdSetting& std = CVesStdSetting::g_stdSet;
    s += "表B2 建筑系统运行能耗结果：\n";
    s += StrFormat("  耗电量：照明(kWH):\t%.0f\n", bepu.AreaLights);
    if (std.CalcMiscEquipEnergy())
      s += StrFormat("  耗电量：电器设备(kWH):\t%.0f\n", bepu.MiscEquipmt);
    s += StrFormat("  耗电量：采暖设备(kWH):\t%.0f\n", bepu.SpaceHeat);
    s += StrFormat("  耗电量：制冷设备(kWH):\t%.0f\n", bepu.SpaceCool);
    s += StrFormat("  耗电量：水泵(kWH):\t%.0f\n", bepu.PumpMisc);
    if (std.CalcVentFansEnergy())
      s += StrFormat("  耗电量：风机(kWH):\t%.0f\n", bepu.VentFans);
    s += StrFormat("  耗电量：合计(kWH):\t%.0f\n", bepu.GetTotalWithoutHeatReject());
    const double q = bepu.SpaceHeat2;
    if (bepu.b80)
      s += StrFormat("  煤：采暖设备(吨):\t%.0f    %.0f(Therm)\n", q, q * 1000.0 / 1.329 * 10.814 / 29.3);
    else
      s += StrFormat("  天然气：采暖设备(THERM):\t%.0f\n", q);
    s += StrFormat("  总能耗折算成电(kWH):\t%.3f\n", bepu.GetTotalEnergy());
  }
  if (print)
    adsout << s;
  if (append && !AppendToExisting(m_strReportFile, Cp936FromUtf8Lossy("\n\n" + s))) {
    adsout << "\n无法打开文件" << m_strReportFile << "!";
    return false;
  }
  bepu.SaveToFile();
  return true;
}
