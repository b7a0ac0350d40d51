// Doe2Reports.cpp - the readers of the DOE-2.1E summary reports in the simulation's output file.
//
// Each reader opens the report file, reads it once from the top, line by line, and takes numbers
// from fixed columns of the lines that hold its markers: the building energy performance report
// BEPU, the plant monthly loads summary SS-D, the building monthly loads summary LS-D and the
// "BUILDING TOTALS" line of the floor areas. A field is (offset, width) in characters of the line
// as decoded from code page 936; a line that ends early gives a shorter or empty field. A field
// that holds no number (a blank, the report's stars, text, "nan") or a number that is not finite,
// also after its unit change and the city's correction, is no figure: the output is then not a
// number (NaN, shown "－"), the command line names the file and the line, and the reader answers
// false - never 0. The report is in DOE-2's metric units: energies in MWh, peak loads in kW; the readers turn them into kWh and W.
#include "simlink/CDoe2.h"

#include "simlink/Doe2B1Options.h"
#include "simlink/Doe2ReportText.h"

#include "app/CurWorkSet.h"
#include "model/CBEPUData.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();

// Markers, blanks exactly as the reports print them.
constexpr const char* kBepuMarker = "REPORT- BEPU  BUILDING ENERGY PERFORMANCE SUMMARY (UTILITY UNITS)";
constexpr const char* kBepuReport = "REPORT- BEPU";
constexpr const char* kSsdMarker = "REPORT- SS-D  PLANT MONTHLY LOADS SUMMARY";
constexpr const char* kLsdMarker = " REPORT- LS-D BUILDING MONTHLY LOADS SUMMARY";
constexpr const char* kLsdTotalsMarker = "REPORT- LS-D BUILDING MONTHLY LOADS SUMMARY";
constexpr const char* kBuildingTotals = "BUILDING TOTALS";
constexpr const char* kMaxLine = "MAX                       "; // "MAX" and 23 blanks
constexpr const char* kJanuary = " JAN  ";
constexpr const char* kJuly = " JUL  ";

constexpr double kHoursOfJanuaryAndJuly = 744.0; // 31 days × 24 h

bool Holds(const std::string& line, const char* marker) { return line.find(marker) != std::string::npos; }

// Field (offset, width) of the line in hand, unscaled; `unit` and `factor` are what the reader
// multiplies it by, in this order (the unit change with the report's sign, then the city's
// correction). No figure (NaN) when the field holds no number or the scaled figure is not finite,
// said on the command line with the file and the line.
double Field(const CReportLines& in, const std::string& line, size_t offset, size_t width, double unit = 1.0,
             double factor = 1.0) {
  if (!in.LineEnded()) {
    // The file ends inside this line: what stands in the field may be the start of a longer number.
    adsout << "\n" << StrFormat("%s：第%d行：文件在此行中间结束", in.Path(), in.LineNumber());
    return kNoFigure;
  }
  const std::optional<double> v = ReportNumber(line, offset, width);
  if (!v) {
    adsout << "\n" << ReportFieldProblem(in, line, offset, width);
    return kNoFigure;
  }
  const double scaled = *v * unit * factor;
  if (!std::isfinite(scaled)) {
    adsout << "\n" << StrFormat("%s：第%d行：“%s”超出范围", in.Path(), in.LineNumber(),
                                TrimBlanks(ReportText(line, offset, width)));
    return kNoFigure;
  }
  return *v;
}

bool IsFigure(double v) { return std::isfinite(v); }

// The column of a second meter (fuel besides electricity): blank when the building has none, which
// is 0 of that fuel; anything else is read as Field reads it.
double SecondMeterField(const CReportLines& in, const std::string& line, size_t offset, size_t width) {
  if (in.LineEnded() && TrimBlanks(ReportText(line, offset, width)).empty())
    return 0.0;
  return Field(in, line, offset, width);
}

// The floor area of the first "BUILDING TOTALS" line, taken once.
struct SFileArea {
  void Take(const CReportLines& in, const std::string& line) {
    if (!found && Holds(line, kBuildingTotals)) {
      area = Field(in, line, 96, 14);
      found = true;
    }
  }
  double area = 0.0;
  bool found = false;
};

// Reads on to the first line, from the one holding `marker` on, that holds `value`, taking the
// file's floor area on the way (when asked); false when there is none. Reading stops there.
bool FindValueLine(CReportLines& in, const char* marker, const char* value, SFileArea* fileArea, std::string& line) {
  bool inReport = false;
  while (in.Next(line)) {
    if (fileArea)
      fileArea->Take(in, line);
    inReport = inReport || Holds(line, marker);
    if (inReport && Holds(line, value))
      return true;
  }
  return false;
}

// MWh to kWh, with the report's sign of heating (negative) turned round.
constexpr double kCoolingUnit = 1000.0, kHeatingUnit = -1000.0;
void ScaleEnergies(double& heating, double& cooling) {
  cooling *= kCoolingUnit;
  heating *= kHeatingUnit;
}

// The city's scale factors of heating and cooling that ApplyCityLoadFactors multiplies by.
void CityLoadFactors(double& heating, double& cooling) {
  CCurEnvSetting& env = GetCurEnvSetting();
  const CQxcsItemEx& city = env.GetQXCS();
  const TWorkSet* ws = GetCurWorkSet();
  const std::string standard = ws ? ws->GetStdName() : std::string();
  heating = cooling = 1.0;
  if (city.GetFullCityName().find("湖北") != std::string::npos &&
      standard.find("夏热冬冷居建2010") != std::string::npos)
    return;
  heating = city.GetScaleH();
  cooling = city.GetScaleC();
}

} // namespace

namespace {

// The model's floor area for the engine's building (m²); 0 or not a number when there is none.
double ModelArea(const CDoe2& engine) {
  const CCurEnvSetting* env = engine.GetEnvSetting();
  return env ? env->GetBuildingArea(engine.GetBuilding()) : 0.0;
}

// The model's area replaces the report's whenever it is positive (also a report area that was no
// figure).
void UseModelArea(const CDoe2& engine, double& area) {
  const double model = ModelArea(engine);
  if (model > 0.0)
    area = model;
}

// The answer of a three-value reader: its line was found and none of its figures is missing.
bool AllFigures(bool found, double heating, double cooling, double area) {
  return found && IsFigure(heating) && IsFigure(cooling) && IsFigure(area);
}

} // namespace

bool CDoe2::ReadBepuHeatCool(double& heating, double& cooling, double& area) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  heating = cooling = area = 0.0;
  double cityH = 1.0, cityC = 1.0;
  CityLoadFactors(cityH, cityC);
  SFileArea fileArea;
  bool inReport = false, taken = false;
  std::string line;
  while (in.Next(line)) {
    fileArea.Take(in, line);
    inReport = inReport || Holds(line, kBepuMarker);
    if (!inReport)
      continue;
    if (Holds(line, "SPACE HEAT")) {
      heating = Field(in, line, 47, 14, 1.0, cityH);
      taken = true;
    }
    if (Holds(line, "SPACE COOL")) {
      cooling = Field(in, line, 47, 14, 1.0, cityC);
      taken = true;
    }
  }
  area = fileArea.area;
  ApplyCityLoadFactors(heating, cooling);
  UseModelArea(*this, area);
  return AllFigures(taken, heating, cooling, area);
}

bool CDoe2::ReadSsdTotals(double& heating, double& cooling, double& area) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  heating = cooling = area = 0.0;
  double cityH = 1.0, cityC = 1.0;
  CityLoadFactors(cityH, cityC);
  SFileArea fileArea;
  std::string line;
  const bool found = FindValueLine(in, kSsdMarker, "TOTAL", &fileArea, line);
  if (found) {
    cooling = Field(in, line, 6, 11, kCoolingUnit, cityC);
    heating = Field(in, line, 53, 15, kHeatingUnit, cityH);
  }
  area = fileArea.area;
  ScaleEnergies(heating, cooling);
  ApplyCityLoadFactors(heating, cooling);
  UseModelArea(*this, area);
  return AllFigures(found, heating, cooling, area);
}

bool CDoe2::ReadLsdPeaks(double& heating, double& cooling, double& area) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  heating = cooling = area = 0.0;
  SFileArea fileArea;
  std::string line;
  const bool found = FindValueLine(in, kLsdMarker, kMaxLine, &fileArea, line);
  if (found) {
    cooling = Field(in, line, 43, 11, kCoolingUnit);
    heating = Field(in, line, 94, 11, kHeatingUnit);
  }
  area = fileArea.area;
  // kW to W; heating is negative in the report.
  ScaleEnergies(heating, cooling);
  UseModelArea(*this, area);
  return AllFigures(found, heating, cooling, area);
}

bool CDoe2::ReadLsdJanJul(double& heating, double& cooling, double& area) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  heating = cooling = area = 0.0;
  SFileArea fileArea;
  bool inReport = false, january = false, july = false;
  std::string line;
  // The month's energy (MWh) over its hours as a mean load in W.
  constexpr double kCoolingMean = 1.0e6 / kHoursOfJanuaryAndJuly, kHeatingMean = -1.0e6 / kHoursOfJanuaryAndJuly;
  while (!july && in.Next(line)) {
    fileArea.Take(in, line);
    inReport = inReport || Holds(line, kLsdMarker);
    if (!inReport)
      continue;
    if (!january) {
      if (Holds(line, kJanuary)) {
        heating = Field(in, line, 60, 10, kHeatingMean) / kHoursOfJanuaryAndJuly;
        january = true;
      }
    } else if (Holds(line, kJuly)) {
      cooling = Field(in, line, 9, 10, kCoolingMean) / kHoursOfJanuaryAndJuly;
      july = true;
    }
  }
  area = fileArea.area;
  cooling *= 1.0e6;
  heating *= -1.0e6;
  UseModelArea(*this, area);
  return AllFigures(january && july, heating, cooling, area);
}

bool CDoe2::ReadBuildingArea(double& area) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  area = 0.0;
  SFileArea fileArea;
  std::string line;
  while (!fileArea.found && in.Next(line))
    fileArea.Take(in, line);
  area = fileArea.area;
  UseModelArea(*this, area);
  return fileArea.found && IsFigure(area);
}

bool CDoe2::ReadBepu(CBEPUData& data) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  data.clear();
  bool inReport = false;
  std::string line;
  while (in.Next(line)) {
    inReport = inReport || Holds(line, kBepuReport);
    if (!inReport)
      continue;
    if (Holds(line, "THERM"))
      data.b80 = false;
    // A field that holds no number leaves the value no figure and its flag clear.
    auto take = [&](const char* label, double& value, bool& has, size_t offset, bool secondMeter = false) {
      if (Holds(line, label)) {
        value = secondMeter ? SecondMeterField(in, line, offset, 14) : Field(in, line, offset, 14);
        has = IsFigure(value);
        return true;
      }
      return false;
    };
    take("AREA LIGHTS", data.AreaLights, data.bHasAreaLights, 47);
    take("MISC EQUIPMT", data.MiscEquipmt, data.bHasMiscEquipmt, 47);
    if (take("SPACE HEAT", data.SpaceHeat, data.bHasSpaceHeat, 47))
      take("SPACE HEAT", data.SpaceHeat2, data.bHasSpaceHeat2, 62, true);
    take("SPACE COOL", data.SpaceCool, data.bHasSpaceCool, 47);
    take("HEAT REJECT", data.HeatReject, data.bHasHeatReject, 47);
    take("PUMPS & MISC", data.PumpMisc, data.bHasPumpMisc, 47);
    take("VENT FANS", data.VentFans, data.bHasVentFans, 47);
    if (take("TOTAL", data.Tolal, data.bHasTolal, 47)) {
      take("TOTAL", data.Tolal2, data.bHasTolal2, 62, true);
      break;
    }
  }
  return inReport;
}

bool CDoe2::ReadMonthlyTotals(double& heating, double& cooling, double& third, bool fromPlant) {
  CReportLines in;
  if (!in.Open(m_strReportFile))
    return false;
  heating = cooling = third = 0.0;
  std::string line;
  const bool found = FindValueLine(in, fromPlant ? kSsdMarker : kLsdTotalsMarker, "TOTAL", nullptr, line);
  if (found) {
    cooling = Field(in, line, 6, 11, kCoolingUnit);
    heating = Field(in, line, 53, 15, kHeatingUnit);
    third = Field(in, line, 105, 15);
  }
  ScaleEnergies(heating, cooling);
  return found && IsFigure(heating) && IsFigure(cooling) && IsFigure(third);
}

bool CDoe2::ReadB1Loads(double& heating, double& cooling, double& lightsEquip, const CBEPUData& bepu) {
  const bool ok = ReadMonthlyTotals(heating, cooling, lightsEquip, IsB1FromSsd());
  if (IsB1FromLsdEer())
    DivideByOptionEer(heating, cooling);
  if (IsB1FromBepu()) {
    double summer = 1.0, winter = 1.0;
    GetOptionEerFactors(summer, winter);
    cooling = bepu.SpaceCool * summer;
    heating = bepu.SpaceHeat * winter;
    lightsEquip = bepu.MiscEquipmt + bepu.AreaLights;
  }
  return ok;
}

void ApplyCityLoadFactors(double& heating, double& cooling) {
  double h = 1.0, c = 1.0;
  CityLoadFactors(h, c);
  heating *= h;
  cooling *= c;
}
