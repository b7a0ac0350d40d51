// ClimateTablesModule.cpp - ClimateTables as a plug-in of the host: its entry point, the command
// group "ClimateTables" and the LISP function "GetLatitude".
//
// The commands list the cities of the weather library, report and change whether it is loaded,
// and evaluate the degree-day guideline tables of the hot-summer and cold-winter residential
// standard for typed degree days.
#include "CQxcs.h"
#include "CQxcsItem.h"
#include "ProjectCityRecord.h"

#include "draftkernel/AddCommand.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <optional>
#include <string>

namespace {

const char* const kGroup = "ClimateTables";

// A degree-day figure of the list: the number, or "－" when the city has none.
std::string DegreeDayText(int known, double value) { return known ? StrFormat("%g", value) : std::string("－"); }

// Where a city's degree-day figures come from, as the list names it: the weather library's row (its
// source, GB 50176-2016 Appendix A with JGJ 26-2018 Appendix A, is named per station in
// sys\src\WeaData.csv), a user's row, or the built-in table of JGJ 134-2001.
std::string DegreeDaySourceText(const CQxcsItem& item) {
  const CQxcsItem::DegreeDaySource h = item.GetDegreeDaySource(false), c = item.GetDegreeDaySource(true);
  auto one = [&](CQxcsItem::DegreeDaySource s) -> std::string {
    switch (s) {
    case CQxcsItem::kDegreeDaysOfRecord:
      return item.CanModify() ? "用户输入" : "气象库(GB 50176-2016)";
    case CQxcsItem::kDegreeDaysBuiltIn:
      return "JGJ 134-2001内置表";
    case CQxcsItem::kDegreeDaysNone:
      break;
    }
    return "－";
  };
  const std::string hs = one(h), cs = one(c);
  return hs == cs ? hs : "HDD18:" + hs + "/CDD26:" + cs;
}

void ListCity() {
  CQxcs& lib = GetWeaLib();
  // A table that could not be read was named by the library; the (empty) list still follows, and
  // the command fails, so that a script does not go on as if the cities were there.
  if (!WeaLibHasLoaded())
    EdSetCommandFailed();
  adsout << "\n总共有" << lib.GetItemCount() << "个城市";
  // Each city with its climate zone and degree days (the figures the checks use), "－" where the
  // library has none, and where the degree days come from.
  adsout << "\n省份\t地名\t气候区\tHDD18\tCDD26\t度日数来源";
  for (int i = 0; i < lib.GetItemCount(); ++i)
    if (CQxcsItem* item = lib.GetItem(i)) {
      const std::string zone = item->GetFullRegion();
      double hdd = 0.0, cdd = 0.0;
      const int hasHdd = item->GetHDD18(hdd), hasCdd = item->GetCDD26(cdd);
      adsout << "\n" << item->m_sProvince << "\t" << item->m_sCity << "\t" << (zone.empty() ? "－" : zone) << "\t"
             << DegreeDayText(hasHdd, hdd) << "\t" << DegreeDayText(hasCdd, cdd) << "\t" << DegreeDaySourceText(*item);
    }
  lib.Unload();
}

void IsWeaLoaded() {
  adsout << "\n";
  adsout << (WeaLibHasLoaded() ? "已" : "\n未");
  adsout << "加载气象库";
}

// A table that could not be read was named by the library; the command fails with it.
void LoadWeaLib() {
  GetWeaLib();
  if (!WeaLibHasLoaded())
    EdSetCommandFailed();
}

void UnloadWeaLib() {
  if (WeaLibHasLoaded())
    g_qel_weather.Unload();
}

// Asks a real number after "<label><current>:" ("<label>:" without a current value); false for any
// answer but a number, and for Enter without a current value.
bool AskReal(const std::string& label, std::optional<double>& value) {
  const std::string prompt = label + (value ? "<" + FormatGeneral(*value) + ">" : std::string()) + ":";
  double typed = value.value_or(0.0);
  acedInitGet(0);
  const int status = acedGetReal(prompt.c_str(), &typed);
  if (status == RTNONE) {
    if (!value)
      adsout << "\n没有" << label << "，未计算。";
    return value.has_value(); // Enter takes the value shown in the prompt
  }
  if (status != RTNORM)
    return false;
  value = typed;
  return true;
}

// XRDLXZ: the guideline indices for typed heating and cooling degree days (°C·d). The prompts offer
// the project city's figures; a city without one (or no project) offers none and says so.
void XRDLXZ() {
  std::optional<double> hdd18, cdd26;
  std::string city;
  if (CQxcsItem* record = ProjectCityRecord()) {
    city = record->GetFullCityName();
    double v = 0.0;
    if (record->GetHDD18(v))
      hdd18 = v;
    if (record->GetCDD26(v))
      cdd26 = v;
  }
  if (!hdd18 || !cdd26)
    adsout << (city.empty() ? std::string("\n没有打开的项目城市，无默认度日数。")
                            : "\n项目城市" + city + "没有" + (!hdd18 && !cdd26 ? "HDD18和CDD26" : !hdd18 ? "HDD18" : "CDD26") +
                                  "数据，无默认值。");
  double qh = 0, eh = 0, qc = 0, ec = 0;
  if (!AskReal("输入采暖度日数HDD18", hdd18))
    return;
  CQxcsItem::CalcWinterGuideline(*hdd18, qh, eh);
  if (!AskReal("输入空调度日数CDD26", cdd26))
    return;
  CQxcsItem::CalcSummerGuideline(*cdd26, qc, ec);
  adsout << StrFormat("HDD18=%.1f,CDD26=%.1f,EH=%.1f,EC=%.1f,EH+EC=%.1f", *hdd18, *cdd26, eh, ec, eh + ec);
}

// (GetLatitude ["province-city"]): the city's latitude (degrees north) as a real, nil for a city
// the weather library does not hold; without a text argument, that of Beijing.
void GetLatitude() {
  std::string name = "北京-北京";
  if (const resbuf* args = acedGetArgs(); args && args->restype == RTSTR && args->resval.rstring)
    name = args->resval.rstring;
  if (const CQxcsItem* item = GetWeaLib().GetItem(name))
    acedRetReal(item->m_dValue[CQxcsItem::V3]);
  else
    acedRetNil();
}

const ArxCommandTable kCommands[] = {
    {"ListCity", ListCity, 0},         {"IsWeaLoaded", IsWeaLoaded, 0}, {"LoadWeaLib", LoadWeaLib, 0},
    {"UnloadWeaLib", UnloadWeaLib, 0}, {"XRDLXZ", XRDLXZ, 0},
};

} // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg,
                                                                                  void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, kCommands, static_cast<int>(std::size(kCommands)), 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup(kGroup);
    break;
  case AcRx::kLoadDwgMsg:
    acedDefun("GetLatitude", 0);
    break;
  case AcRx::kInvkSubrMsg:
    if (acedGetFunCode() == 0)
      GetLatitude();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
