// CSysHourlyRes.cpp - the readers of the systems' loads: the SS-A summaries, the hourly text pages,
// the binary hourly file and the building report alone; the unit systems and the sums.
//
// Hourly values of the text pages are in W and become kW (× 0.001); those of the binary file are in
// Btu/h (× 0.001 × 0.293).
#include "simlink/CSysHourlyRes.h"

#include "simlink/Doe2ReportText.h"

#include "foundation/CAuditStatusBar.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "settings/CEGlobalSetting.h"
#include "simulation/SEUnitACResList.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Utf32Text.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr const char* kSsaHeader = " REPORT- SS-A  SYSTEM MONTHLY LOADS SUMMARY FOR";
constexpr size_t kSsaLabelAt = 47;
constexpr const char* kWeather = "WEATHER";
// The header of a page of an hourly report: "= HOURLY-REPORT", 85 blanks, "PAGE  1 -  1".
const std::string kPageHeader = "= HOURLY-REPORT" + std::string(85, ' ') + "PAGE  1 -  1";
constexpr const char* kBuildingLabel = "Bud-Sys";
constexpr const char* kBudSysTag = " HR-Bud-Sys";
constexpr const char* kHourlyReport = "= HOURLY-REPORT";
constexpr size_t kHourlyReportAt = 18;

constexpr int kDays = 365;
constexpr int kHoursPerDay = 24;
constexpr int kHeaderLines = 8;
constexpr double kWToKw = 0.001;
constexpr double kBtuhToKw = 0.001 * 0.293;

bool IsPageBreak(const std::string& line) { return !line.empty() && line[0] == '1'; }
bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// The character position of byte `pos` of the UTF-8 text.
size_t CharPos(const std::string& text, size_t pos) {
  size_t chars = 0;
  for (size_t i = 0; i < pos && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++chars;
  return chars;
}

// What the system's type zeroes in the values read for its reports.
struct SZeroing {
  explicit SZeroing(const SEAcSystem* system)
      : noCool(system && system->AcType == SEAcSystem::kHeatingOnly),
        noHeat(system && system->AcType == SEAcSystem::kCoolingOnly) {}
  double Cool(double v) const { return noCool ? 0.0 : v; }
  double Heat(double v) const { return noHeat ? 0.0 : v; }
  bool noCool;
  bool noHeat;
};

// Little-endian reads of a byte buffer, every one checked against its end.
class CByteReader {
public:
  explicit CByteReader(const std::string& bytes) : m_bytes(bytes) {}
  size_t Left() const { return m_bytes.size() - m_pos; }
  size_t Pos() const { return m_pos; }
  bool Skip(size_t n) {
    if (n > Left())
      return false;
    m_pos += n;
    return true;
  }
  bool Int(int32_t& v) {
    if (Left() < 4)
      return false;
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
      u = (u << 8) | static_cast<unsigned char>(m_bytes[m_pos + i]);
    std::memcpy(&v, &u, 4);
    m_pos += 4;
    return true;
  }
  float FloatAt(size_t at) const {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
      u = (u << 8) | static_cast<unsigned char>(m_bytes[at + i]);
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
  }
  std::string Bytes(size_t at, size_t n) const { return m_bytes.substr(at, n); }

private:
  const std::string& m_bytes;
  size_t m_pos = 0;
};

constexpr size_t kBinHeader = 256;
constexpr size_t kBinBlockFixed = 180;
constexpr size_t kBinNameAt = 4;
constexpr size_t kBinNameLength = 16;
constexpr size_t kBinTrailer = 32;

// One block of the binary file: its name and where its values start in an hour's values.
struct SBinBlock {
  std::string name;
};

// One hour record of the binary file: where its values start and how many there are.
struct SBinHour {
  size_t valuesAt = 0;
  int32_t count = 0;
};

// The value a of an hour's record, or 0 beyond its count.
double Value(const CByteReader& in, const SBinHour& hour, int64_t index) {
  if (index < 0 || index >= hour.count)
    return 0.0;
  const double v = in.FloatAt(hour.valuesAt + static_cast<size_t>(index) * 4);
  return std::isfinite(v) ? v : 0.0;
}

} // namespace

SSysHourlyRes* CSysHourlyRes::Find(const std::string& label) {
  auto it = m_items.find(label);
  return it == m_items.end() ? nullptr : &it->second;
}

SSysHourlyRes& CSysHourlyRes::FindOrAdd(const std::string& label) { return m_items[label]; }

const SEAcSystem* CSysHourlyRes::ZeroingSystem(const std::string& label) const {
  if (!veskSet.IsTARN() || !m_systems)
    return nullptr;
  return m_systems->GetAcSystem(label);
}

bool CSysHourlyRes::ReadSsa(const std::string& resultFile) {
  CReportLines in;
  if (!in.Open(resultFile))
    return false;
  bool inReport = false;
  SSysHourlyRes* item = nullptr;
  std::string problem;
  // The field × `unit` (the unit change and sign of the figure). A field that holds no number, or
  // whose figure is not finite after the unit change, leaves the figure no number (NaN) and the
  // reading false.
  auto field = [&](const std::string& line, size_t offset, size_t width, double unit) {
    if (!in.LineEnded()) {
      // The file ends inside the line: the figure may be cut short.
      if (problem.empty())
        problem = StrFormat("%s：第%d行：文件在此行中间结束", in.Path(), in.LineNumber());
      return std::numeric_limits<double>::quiet_NaN();
    }
    const std::optional<double> v = ReportNumber(line, offset, width);
    if (v && std::isfinite(*v * unit))
      return *v * unit;
    if (problem.empty())
      problem = v ? StrFormat("%s：第%d行：“%s”超出范围", in.Path(), in.LineNumber(),
                              TrimBlanks(ReportText(line, offset, width)))
                  : ReportFieldProblem(in, line, offset, width);
    return std::numeric_limits<double>::quiet_NaN();
  };
  std::string line;
  bool anyReport = false;
  while (in.Next(line)) {
    if (IsPageBreak(line)) {
      inReport = false;
      continue;
    }
    if (StartsWith(line, kSsaHeader)) {
      anyReport = true;
      const size_t weather = line.find(kWeather);
      std::string label;
      if (weather != std::string::npos && weather > kSsaLabelAt)
        label = TrimBlanks(line.substr(kSsaLabelAt, weather - kSsaLabelAt));
      item = &FindOrAdd(label);
      inReport = true;
    }
    if (!inReport || !item)
      continue;
    // Energies in MWh to kWh, heating negative in the report.
    if (StartsWith(line, " TOTAL")) {
      item->CoolEnergy = field(line, 6, 9, 1000.0);
      item->HeatEnergy = field(line, 53, 15, -1000.0);
    } else if (StartsWith(line, " MAX")) {
      item->CoolPeak = field(line, 39, 14, 1.0);
      item->HeatPeak = field(line, 90, 14, -1.0);
    }
  }
  // An empty or cut result file holds no summary to read: no figure is taken from it.
  if (problem.empty() && !anyReport)
    problem = StrFormat("%s：没有SS-A报告", in.Path());
  if (!problem.empty()) {
    adsout << "\n" << problem;
    return false;
  }
  return true;
}

bool CSysHourlyRes::ReadHourly(const std::string& resultFile) {
  if (veskSet.GetReadSysHourlyDataFromBin())
    return ReadHourlyBin(resultFile + ".HrpSysBin");
  return ReadHourlyText(resultFile);
}

bool CSysHourlyRes::ReadHourlyText(const std::string& resultFile) {
  CReportLines in;
  if (!in.Open(resultFile))
    return false;
  bool building = false;
  SSysHourlyRes* item = nullptr;
  std::string itemLabel;
  bool haveItem = false;
  std::string line;
  std::string problem;
  int reportsRead = 0; // the reports read whole
  std::string report;         // the name of the report being read

  // Reads the report whose header line is in hand into the current item or the building: 365 days
  // of 8 header lines, 24 hour lines and the lines up to and including the next page break, then
  // one more line. False, with the problem, when the file ends before the 8760th hour or an hour
  // line holds a field that is no number.
  auto readReport = [&]() {
    const SZeroing zero(haveItem ? ZeroingSystem(itemLabel) : nullptr);
    int h = 0;
    auto cut = [&](int h) {
      problem = StrFormat("%s：第%d行：逐时报告%s只到第%d小时（共%d小时）", in.Path(), in.LineNumber(),
                          report, h, SHourlySeries::kHours);
      return false;
    };
    auto load = [&](size_t offset, double& to, double (SZeroing::*keep)(double) const) {
      if (!in.LineEnded())
        return cut(h); // the file ends inside the hour line: its figures may be cut short
      const std::optional<double> v = ReportNumber(line, offset, 14);
      if (!v) {
        problem = ReportFieldProblem(in, line, offset, 14);
        return false;
      }
      to = (zero.*keep)(std::fabs(*v) * kWToKw);
      return true;
    };
    for (int day = 0; day < kDays; ++day) {
      for (int i = 0; i < kHeaderLines; ++i)
        if (!in.Next(line))
          return cut(h);
      for (int i = 0; i < kHoursPerDay; ++i, ++h) {
        if (!in.Next(line))
          return cut(h);
        const bool ok = building ? load(7, BuildingCool.A[h], &SZeroing::Cool) &&
                                       load(21, BuildingHeat.A[h], &SZeroing::Heat)
                                 : load(7, item->Heat.A[h], &SZeroing::Heat) &&
                                       load(21, item->Cool.A[h], &SZeroing::Cool) &&
                                       load(35, item->Cool.B[h], &SZeroing::Cool);
        if (!ok)
          return false;
      }
      // The last page may end with the file.
      const bool last = day == kDays - 1;
      do {
        if (!in.Next(line))
          return last || cut(h);
      } while (!IsPageBreak(line));
      if (!in.Next(line))
        return last || cut(h);
    }
    return true;
  };

  while (problem.empty() && in.Next(line)) {
    if (IsPageBreak(line))
      continue;
    const size_t at = line.find(kPageHeader);
    if (at == std::string::npos || at == 0)
      continue;
    const size_t p = CharPos(line, at);
    const std::string label = p > 4 ? TrimBlanks(ReportText(line, 4, p - 4)) : std::string();
    if (label == kBuildingLabel) {
      building = true;
    } else if (SSysHourlyRes* found = Find(label)) {
      building = false;
      item = found;
      itemLabel = label;
      haveItem = true;
    } else {
      continue; // the report of a system that has no item
    }
    report = "HR-" + label;
    if (readReport())
      ++reportsRead;
    // A report read whole is not read again from the lines after it: the scan looks for the next
    // page header.
  }
  // An item may have no report (the input asks for a limited number of them), but a file without
  // any is no year of loads.
  if (problem.empty() && reportsRead == 0)
    problem = resultFile + "：没有逐时报告";
  if (!problem.empty()) {
    adsout << "\n" << problem;
    return false;
  }
  return true;
}

bool CSysHourlyRes::ReadHourlyBin(const std::string& binFile) {
  std::string bytes;
  if (!ReadFileBytes(binFile, bytes))
    return false;
  CByteReader in(bytes);

  // Header: the block count at bytes 4–7.
  int32_t blockCount = 0;
  if (in.Left() < kBinHeader || !in.Skip(4) || !in.Int(blockCount) || !in.Skip(kBinHeader - 8))
    return false;
  // Every block takes at least its fixed part and 32 bytes of lists.
  if (blockCount < 0 || static_cast<uint64_t>(blockCount) > in.Left() / (kBinBlockFixed + 32))
    return false;

  std::vector<SBinBlock> blocks(static_cast<size_t>(blockCount));
  for (SBinBlock& block : blocks) {
    if (in.Left() < kBinBlockFixed)
      return false;
    std::string name = in.Bytes(in.Pos() + kBinNameAt, kBinNameLength);
    name.resize(std::strlen(name.c_str())); // zero bytes pad the name
    block.name = TrimBlanks(Utf8FromCp936(name));
    int32_t listLength = 0;
    if (!in.Skip(kBinBlockFixed) || !in.Skip(4 + 16 + 4) || !in.Int(listLength) || listLength < 0 ||
        static_cast<uint64_t>(listLength) > in.Left() / 4 || !in.Skip(static_cast<size_t>(listLength) * 4) ||
        !in.Skip(4))
      return false;
  }

  std::vector<SBinHour> hours(SHourlySeries::kHours);
  for (SBinHour& hour : hours) {
    if (!in.Skip(4 + 16) || !in.Int(hour.count) || hour.count < 0 ||
        static_cast<uint64_t>(hour.count) > in.Left() / 4)
      return false;
    hour.valuesAt = in.Pos();
    if (!in.Skip(static_cast<size_t>(hour.count) * 4) || !in.Skip(4))
      return false;
    // Every block must find its heating and cooling values among the hour's.
    if (blockCount > 0) {
      const int64_t share = hour.count / blockCount;
      if (static_cast<int64_t>(blockCount - 1) * share + 1 >= hour.count)
        return false;
    }
  }
  if (in.Left() < kBinTrailer)
    return false;

  // The file fits: store its values. The building block is zeroed by the system of the last
  // system block read before it (by none when there is none).
  std::string lastLabel;
  bool haveLast = false;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const std::string& name = blocks[i].name;
    const bool building = name == kBuildingLabel;
    std::string label;
    SSysHourlyRes* item = nullptr;
    if (!building) {
      const std::u32string chars = Utf32FromUtf8(name);
      label = chars.size() > 3 ? Utf8FromUtf32(std::u32string_view(chars).substr(3)) : std::string();
      item = Find(label);
      if (!item)
        continue;
    }
    if (!building) {
      lastLabel = label;
      haveLast = true;
    }
    const SZeroing zero(haveLast ? ZeroingSystem(lastLabel) : nullptr);
    for (int h = 0; h < SHourlySeries::kHours; ++h) {
      const SBinHour& hour = hours[static_cast<size_t>(h)];
      const int64_t first = static_cast<int64_t>(i) * (hour.count / blockCount);
      const double heating = -Value(in, hour, first) * kBtuhToKw;
      const double cooling = Value(in, hour, first + 1) * kBtuhToKw;
      if (building) {
        BuildingCool.A[h] = zero.Cool(cooling);
        BuildingHeat.A[h] = zero.Heat(heating);
      } else {
        item->Cool.A[h] = zero.Cool(cooling);
        item->Heat.A[h] = zero.Heat(heating);
        if (first + 2 < hour.count)
          item->Cool.B[h] = zero.Cool(Value(in, hour, first + 2) * kBtuhToKw);
      }
    }
  }
  return true;
}

void CSysHourlyRes::ApplyAcSystems(const SEAcSystemList* systems) {
  if (!systems)
    return;
  auto apply = [](SSysHourlyRes& item, const SEAcSystem& system, bool always) {
    const int t = system.SysType;
    item.UnitCool = t == 1 || t == 3 || t == 5;
    item.UnitHeat = t == 1 || t == 3;
    if (always || item.UnitCool)
      item.CoolingEER = system.CoolingEER;
    if (always || item.UnitHeat)
      item.HeatingEER = system.HeatingEER;
  };
  if (const SEAcSystem* def = systems->GetAcSystem(std::string()))
    for (auto& [label, item] : m_items)
      apply(item, *def, false);
  for (auto& [label, item] : m_items)
    if (const SEAcSystem* system = systems->GetAcSystem(label))
      apply(item, *system, true);
}

bool CSysHourlyRes::SaveUnitAcResults(const SEAcSystemList* systems, int bldgType) const {
  SEUnitACResList list(bldgType);
  const bool hourly = veskSet.GetNXJS_AllUseSumSystem();
  const SEAcSystem* def = systems ? systems->GetAcSystem(std::string()) : nullptr;
  for (const auto& [label, item] : m_items) {
    if (!item.UnitCool && !item.UnitHeat)
      continue;
    auto dat = std::make_unique<SEUnitACResDat>();
    dat->Label = label;
    dat->EER = item.CoolingEER;
    dat->Energy = hourly ? item.Cool.Total() : item.CoolEnergy;
    dat->HeatingEnergy = hourly ? item.Heat.Total() : item.HeatEnergy;
    dat->HeatingEER = item.HeatingEER;
    const SEAcSystem* system = systems ? systems->GetAcSystem(label) : nullptr;
    if (!system)
      system = def;
    if (system)
      dat->Note = system->Note;
    dat->UnitCool = item.UnitCool ? 1 : 0;
    dat->UnitHeat = item.UnitHeat ? 1 : 0;
    list.Append(dat.release());
  }
  return list.SaveToFile();
}

namespace {

template <class F> double SumOver(const CSysHourlyRes::Items& items, F f) {
  double sum = 0.0;
  for (const auto& [label, item] : items)
    sum += (item.*f)();
  return sum;
}

} // namespace

double CSysHourlyRes::SumCoolEnergy() const { return SumOver(m_items, &SSysHourlyRes::GetCoolEnergy); }
double CSysHourlyRes::SumHeatEnergy() const { return SumOver(m_items, &SSysHourlyRes::GetHeatEnergy); }
double CSysHourlyRes::SumCoolTotalHourly() const { return SumOver(m_items, &SSysHourlyRes::GetCoolTotalHourly); }
double CSysHourlyRes::SumHeatTotalHourly() const { return SumOver(m_items, &SSysHourlyRes::GetHeatTotalHourly); }
double CSysHourlyRes::SumCoolElec() const { return SumOver(m_items, &SSysHourlyRes::GetCoolElec); }
double CSysHourlyRes::SumCoolElecHourly() const { return SumOver(m_items, &SSysHourlyRes::GetCoolElecHourly); }
double CSysHourlyRes::SumHeatElec() const { return SumOver(m_items, &SSysHourlyRes::GetHeatElec); }
double CSysHourlyRes::SumHeatElecHourly() const { return SumOver(m_items, &SSysHourlyRes::GetHeatElecHourly); }

void CSysHourlyRes::AddToPlant(SHourlySeries& plantCool, SHourlySeries& plantHeat) const {
  for (const auto& [label, item] : m_items)
    item.AddToPlant(plantCool, plantHeat);
}

void CSysHourlyRes::SumBuildingSeries() {
  BuildingCool.Clear();
  BuildingHeat.Clear();
  for (const auto& [label, item] : m_items) {
    BuildingCool.Add(item.Cool);
    BuildingHeat.Add(item.Heat);
  }
  BuildingCool.UpdatePeak();
  BuildingCool.UpdateBins();
  BuildingHeat.UpdatePeak();
  BuildingHeat.UpdateBins();
}

void CSysHourlyRes::UpdatePeaks() {
  BuildingCool.UpdatePeak();
  BuildingHeat.UpdatePeak();
  for (auto& [label, item] : m_items)
    item.UpdatePeaks();
}

void CSysHourlyRes::UpdateBins() {
  BuildingCool.UpdateBins();
  BuildingHeat.UpdateBins();
  for (auto& [label, item] : m_items)
    item.UpdateBins();
}

bool ReadBudSysHourly(const std::string& resultFile, SHourlySeries& cool, SHourlySeries& heat) {
  CReportLines in;
  if (!in.Open(resultFile))
    return false;
  CAuditStatusBar meter("建筑全年逐时负荷读入", SHourlySeries::kHours, CAuditStatusBar::kStatusBar);
  constexpr int kFirstRow = 5;
  constexpr int kLastRow = kFirstRow + SHourlySeries::kHours - 1; // 8764
  int counter = kFirstRow;
  std::string line;
  std::string problem;
  auto field = [&](size_t offset, double& to, double unit) {
    if (!in.LineEnded()) {
      // The file ends inside the hour line: its figures may be cut short.
      problem = StrFormat("%s：第%d行：逐时报告HR-Bud-Sys在一个小时行中间结束", resultFile,
                          in.LineNumber());
      return false;
    }
    const std::optional<double> v = ReportNumber(line, offset, 14);
    if (!v) {
      problem = ReportFieldProblem(in, line, offset, 14);
      return false;
    }
    to = *v * unit;
    return true;
  };
  while (problem.empty() && counter <= kLastRow && in.Next(line)) {
    if (!StartsWith(line, kBudSysTag) || line.size() < kHourlyReportAt ||
        line.compare(kHourlyReportAt, std::strlen(kHourlyReport), kHourlyReport) != 0)
      continue;
    bool ended = false;
    for (int i = 0; i < kHeaderLines && !ended; ++i)
      ended = !in.Next(line);
    for (int k = 1; k <= kHoursPerDay && !ended && counter <= kLastRow; ++k) {
      if (!in.Next(line)) {
        ended = true;
        break;
      }
      const int index = k == kHoursPerDay ? counter - 23 - kFirstRow : counter + 1 - kFirstRow;
      ++counter;
      if (index < 0 || index >= SHourlySeries::kHours)
        continue;
      if (!field(8, cool.A[index], kWToKw) || !field(22, heat.A[index], -kWToKw))
        break;
      if (index % 87 == 0)
        meter.SetPos(index);
    }
    if (ended)
      break;
  }
  // Every hour of the year must have been read: a file that ends early or holds no report is no
  // year of loads.
  const int hours = counter - kFirstRow;
  if (problem.empty() && hours == 0)
    problem = resultFile + "：没有逐时报告HR-Bud-Sys";
  else if (problem.empty() && hours < SHourlySeries::kHours)
    problem = StrFormat("%s：第%d行：逐时报告HR-Bud-Sys只到第%d小时（共%d小时）", resultFile, in.LineNumber(),
                        hours, SHourlySeries::kHours);
  if (!problem.empty()) {
    adsout << "\n" << problem;
    return false;
  }
  return true;
}
