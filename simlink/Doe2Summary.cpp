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

#include <cmath>
#include <cstdio>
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
  // A figure whose report field held no number is shown "－" (the reader said which line), as is
  // every figure made from it.
  auto fig = [](const char* format, double v) { return std::isfinite(v) ? StrFormat(format, v) : std::string("－"); };

  std::string s = StrFormat("\n\n计算城市:%s\n", GetCity());
  // The run's weather file; asked for only when no run chose one (the question is not put twice).
  const std::string weather = m_strWeaFile.empty() ? GetDoe2WeatherFile() : m_strWeaFile;
  if (!weather.empty())
    s += StrFormat("气象数据文件:%s%s\n", weather, "");
  if (area > 0.0)
    s += StrFormat("建筑面积:%.1fm2\n", area);
  else if (std::isnan(area))
    s += "建筑面积:－\n";
  else
    area = 1.0;
  if (hasB1 || std::isnan(heating) || std::isnan(cooling) || std::isnan(lightsEquip)) {
    s += "表B1 建筑负荷结果：\n";
    s += "  单位建筑面积制冷负荷(MWH):\t" + fig("%.6f", cooling * 0.001 / area) + "\n";
    s += "  单位建筑面积制热负荷(MWH):\t" + fig("%.6f", heating * 0.001 / area) + "\n";
    s += "  单位建筑面积照明&设备用电量(MWH):\t" + fig("%.6f", lightsEquip * 0.001 / area) + "\n";
  }
  bool complete = true;
  for (double v : {bepu.AreaLights, bepu.MiscEquipmt, bepu.SpaceHeat, bepu.SpaceCool, bepu.HeatReject, bepu.PumpMisc,
                   bepu.VentFans, bepu.Tolal, bepu.SpaceHeat2, bepu.Tolal2})
    complete = complete && !std::isnan(v);
  if (hasBepu) {
    const CVesStdSetting& std = CVesStdSetting::g_stdSet;
    s += "表B2 建筑系统运行能耗结果：\n";
    s += "  耗电量：照明(kWH):\t" + fig("%.0f", bepu.AreaLights) + "\n";
    if (std.CalcMiscEquipEnergy())
      s += "  耗电量：电器设备(kWH):\t" + fig("%.0f", bepu.MiscEquipmt) + "\n";
    s += "  耗电量：采暖设备(kWH):\t" + fig("%.0f", bepu.SpaceHeat) + "\n";
    s += "  耗电量：制冷设备(kWH):\t" + fig("%.0f", bepu.SpaceCool) + "\n";
    s += "  耗电量：水泵(kWH):\t" + fig("%.0f", bepu.PumpMisc) + "\n";
    if (std.CalcVentFansEnergy())
      s += "  耗电量：风机(kWH):\t" + fig("%.0f", bepu.VentFans) + "\n";
    s += "  耗电量：合计(kWH):\t" + fig("%.0f", bepu.GetTotalWithoutHeatReject()) + "\n";
    const double q = bepu.SpaceHeat2;
    if (bepu.b80)
      s += "  煤：采暖设备(吨):\t" + fig("%.0f", q) + "    " + fig("%.0f", q * 1000.0 / 1.329 * 10.814 / 29.3) +
           "(Therm)\n";
    else
      s += "  天然气：采暖设备(THERM):\t" + fig("%.0f", q) + "\n";
    s += "  总能耗折算成电(kWH):\t" + fig("%.3f", bepu.GetTotalEnergy()) + "\n";
  }
  if (print)
    adsout << s;
  if (append && !AppendToExisting(m_strReportFile, Cp936FromUtf8Lossy("\n\n" + s))) {
    adsout << "\n无法打开文件" << m_strReportFile << "!";
    return false;
  }
  if (complete) {
    bepu.SaveToFile();
  } else {
    // A record with a missing figure is not stored, and the record of an earlier run goes: no one
    // reads figures of another run, or a missing one as a number.
    std::remove(bepu.GetDefualtFile().c_str());
  }
  return true;
}
