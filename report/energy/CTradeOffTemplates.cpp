// CTradeOffTemplates.cpp - what the trade-off section takes from templates of the standard:
// the keyword values, the fill of a template in a side document of the writer, the pasting of the
// filled table or document and the energy composition.
#include "energy/CTradeOffReport.h"

#include "forms/CRptEnergyData.h"
#include "forms/TemplateFiles.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/language/CRExpress.h"
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRTradeOffItem.h"

#include "app/TextHelpers.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/SEBuilding.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "simulation/BuildTypeNames.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kDash = "－";
constexpr const char* kRefPrefix = "参照建筑";
constexpr const char* kCompositionTemplate = "公建能耗组成表.dot";
constexpr const char* kPlusCompositionTemplate = "公建附加能耗组成表.dot";
constexpr const char* kAcSystemTemplate = "空调系统参数.dot";

// An attribute that stands for no figure: not evaluated, the model does not know its key or has no
// such value.
bool HasNoFigure(const CRItemAttrib& a) {
  return a.m_state == CRItemAttrib::kDeclared || a.m_state == CRItemAttrib::kUnknownKey ||
         a.m_state == CRItemAttrib::kNoValue || a.m_state == CRItemAttrib::kMissing;
}

// The building's figure of the key with its decimals; false when the building does not know it.
bool BuildingFigure(SEBuilding* building, const std::string& key, double& value, int& decimals) {
  if (!building)
    return false;
  value = 0.0;
  return building->CalAttrib(key, value, decimals) != -1;
}

} // namespace

bool HasPlusEnergy() {
  for (bool design : {true, false}) {
    const TPlusEnergy& p = CVesStdSetting::g_stdSet.GetPlusEnergy(design);
    for (float v : {p.m_fLight, p.m_fPower, p.m_fHotWater, p.m_fEquip})
      if (!(v < 1e-6f))
        return true;
  }
  return false;
}

std::string CTradeOffReport::ResolveEnergyKey(CRTradeOffItem& item, const std::string& key) {
  if (key == "标准名称")
    return CVesStdSetting::g_stdSet.GetStdName();
  std::string alias;
  if (GetAliasKeyText(key, alias))
    return alias;
  std::string k = key;
  for (const char* dash : {"—", "_", "－"})
    ReplaceAll(k, dash, "-");
  SEBuilding* design = m_report.m_pBuilding;
  int decimals = 2;
  double value = 0.0;
  const bool reference = StartsWithNoCase(k, kRefPrefix);
  // A figure of the building data that were never stored (or stored without it), the reference
  // building's as the design's: "－" and why, never the 0 stored in its place.
  if (const char* why =
          CRShapeCoefItem::StoredFigureMissing(design, reference ? k.substr(std::string(kRefPrefix).size()) : k))
    return MissingStoredFigureText(why);
  if (reference) {
    k = k.substr(std::string(kRefPrefix).size());
    if (!BuildingFigure(design, k, value, decimals))
      return kDash;
    const CReportItem* ref = item.GetRefBudItem();
    if (!ref)
      return kDash;
    const CRItemAttrib* a = ref->FindAttribByKey(k.c_str());
    if (!a)
      a = ref->Find1stAttribByKey(("限值-" + k).c_str(), false);
    const bool ratio = k.find("窗墙比") != std::string::npos;
    // A window-to-wall ratio reads the attribute's limit; any other key its figure, which a key the
    // model does not know has not got.
    if (a && (ratio || !HasNoFigure(*a))) {
      double number = 0.0;
      int prec = decimals;
      if (ratio)
        number = std::min(a->m_dLimit, value);
      else
        number = GetAttribValue(*a, &prec);
      const bool fallThrough = a->m_state == CRItemAttrib::kToAssign || (ratio && std::fabs(number) < 0.01);
      if (a->m_state == CRItemAttrib::kToAssign && item.GetDebug() == 0)
        return "－－";
      if (!fallThrough)
        return Dbl2Str(number, prec);
    }
    int refDecimals = 2;
    if (EnsureRefBuilding(item) && BuildingFigure(m_refBuilding.get(), k, value, refDecimals))
      return Dbl2Str(value, refDecimals);
    return kDash;
  }
  if (const CRItemAttrib* a = item.FindAttribByKey(k.c_str())) {
    // An attribute the rule file was to assign and never did has no figure either.
    if (HasNoFigure(*a) || (a->m_state == CRItemAttrib::kToAssign && a->m_compare != CRExpress::kLessEqual))
      return kDash;
    int prec = 2;
    const double number = GetAttribValue(*a, &prec);
    return Dbl2Str(number, prec);
  }
  if (BuildingFigure(design, k, value, decimals))
    return Dbl2Str(value, decimals);
  return kDash;
}

bool CTradeOffReport::FillSideDocument(const std::string& name,
                                       const std::function<bool(const std::string&, std::string&)>& value,
                                       const std::function<void(CWordWriter&)>& after, bool firstTable) {
  std::string path;
  if (!FindStdTemplate(name, path)) {
    adsout << "\n缺少模板文件：" << name;
    return false;
  }
  CWordWriter& w = m_report.m_writer;
  std::shared_ptr<office::Document> report = w.NewFromTemplate(path);
  int copied = 0;
  try {
    std::vector<std::string> names;
    w.GetBookmarkNames(names);
    for (const std::string& bookmark : names) {
      std::string text;
      if (value(bookmark, text))
        w.SetBookmarkText(bookmark, text);
    }
    if (after)
      after(w);
    copied = firstTable ? w.CopyFirstTable() : w.CopyAll();
  } catch (...) {
    // The report document takes the writer back before the error goes on, so nothing more is
    // written into the template's document.
    w.CloseDocument();
    w.SetDocument(report);
    throw;
  }
  w.CloseDocument();
  w.SetDocument(report);
  return copied != 0;
}

bool CTradeOffReport::FillTemplate(CRTradeOffItem& item, const std::string& name) {
  return FillSideDocument(
      name,
      [&](const std::string& key, std::string& text) {
        text = ResolveEnergyKey(item, key);
        return true;
      },
      nullptr, false);
}

bool CTradeOffReport::FillTemplateFirstTable(CRTradeOffItem& item, const std::string& name) {
  const bool label = veskSet.IsTARN() != 0;
  const int goal = label ? static_cast<int>(GetDornCalGoal()) : -1;
  return FillSideDocument(
      name,
      [&](const std::string& key, std::string& text) {
        text = ResolveEnergyKey(item, key);
        if (!label)
          return true;
        std::string alias;
        if (GetAliasKeyText(key, alias)) {
          text = alias;
        } else if (goal == 1 && key.find(kRefPrefix) != std::string::npos) {
          text = std::string("同") + GetDesignBuildTypeName2();
          ReplaceAll(text, "建筑", "");
        }
        return true;
      },
      nullptr, true);
}

bool CTradeOffReport::FillEnergyCompositionTemplate(CRTradeOffItem& item) {
  return FillSideDocument(
      kCompositionTemplate,
      [&](const std::string& key, std::string& text) {
        text = ResolveEnergyKey(item, key);
        return true;
      },
      [](CWordWriter& w) {
        if (!CVesStdSetting::g_stdSet.CalcMiscEquipEnergy())
          w.DeleteBookmarkRows("MiscEquipmt_Design");
        if (!CVesStdSetting::g_stdSet.CalcVentFansEnergy())
          w.DeleteBookmarkRows("VentFans_Design");
      },
      true);
}

bool CTradeOffReport::FillPlusEnergyCompositionTemplate(CRTradeOffItem& item) {
  return FillSideDocument(
      kPlusCompositionTemplate,
      [&](const std::string& key, std::string& text) {
        text = ResolveEnergyKey(item, key);
        return true;
      },
      [](CWordWriter& w) {
        const TPlusEnergy& d = CVesStdSetting::g_stdSet.GetPlusEnergy(true);
        const TPlusEnergy& r = CVesStdSetting::g_stdSet.GetPlusEnergy(false);
        const struct {
          float TPlusEnergy::*field;
          const char* bookmark;
        } rows[] = {{&TPlusEnergy::m_fLight, "照明能耗Design"},
                    {&TPlusEnergy::m_fPower, "动力能耗Design"},
                    {&TPlusEnergy::m_fHotWater, "生活热水能耗Design"},
                    {&TPlusEnergy::m_fEquip, "设备能耗Design"}};
        for (const auto& row : rows)
          if (d.*row.field < 1e-6f && r.*row.field < 1e-6f)
            w.DeleteBookmarkRows(row.bookmark);
      },
      true);
}

bool CTradeOffReport::FillResultTemplate(const std::string& name) {
  CRptEnergyData data(m_report.m_pBuilding, m_report.m_pRule);
  const bool label = veskSet.IsTARN() != 0;
  return FillSideDocument(
      name,
      [&](const std::string& key, std::string& text) {
        if (label && GetAliasKeyText(key, text))
          return true;
        return data.GetKeyValue(key, text) && !text.empty();
      },
      nullptr, false);
}

bool CTradeOffReport::FillDwellingResultTemplate(const std::string& name) {
  std::string error;
  // Without the stored results no figure is written: the record may still hold another project's.
  const bool loaded = g_EnergyRes_Dwelling.LoadFromFile(&error) != 0;
  if (!loaded)
    adsout << "\n 没有读到居住建筑能耗计算结果：" << error;
  return FillSideDocument(
      name,
      [&](const std::string& key, std::string& text) {
        std::string result;
        if (g_EnergyRes_Dwelling.GetBookmarkValue(key.c_str(), result)) {
          if (!loaded)
            return false;
          // A stored result that is no number ("nan") is printed as none, named; never as it reads.
          std::string refusal;
          const std::optional<double> figure = ReadFieldNumber(key, result, &refusal);
          if (!figure) {
            adsout << "\n 居住建筑能耗计算结果" << refusal;
            text = kDash;
            return true;
          }
          if (std::fabs(*figure) < 0.0001)
            return false;
          text = result;
          return true;
        }
        return GetAliasKeyText(key, text);
      },
      nullptr, false);
}

namespace {

void PasteAtEnd(CWordWriter& w) {
  w.PasteIntoDocument();
  w.GoToEnd();
  w.NewParagraph();
  w.GoToEnd();
}

} // namespace

bool CTradeOffReport::FillAndPasteTemplate(CRTradeOffItem& item, const std::string& name) {
  if (!FillTemplate(item, name))
    return false;
  PasteAtEnd(m_report.m_writer);
  return true;
}

bool CTradeOffReport::WriteAcSystemParams(CRTradeOffItem& item) { return FillAndPasteTemplate(item, kAcSystemTemplate); }

bool CTradeOffReport::PasteResultTemplate(const std::string& name) {
  if (!FillResultTemplate(name))
    return false;
  PasteAtEnd(m_report.m_writer);
  return true;
}

bool CTradeOffReport::PasteDwellingResultTemplate(const std::string& name) {
  if (!FillDwellingResultTemplate(name))
    return false;
  PasteAtEnd(m_report.m_writer);
  return true;
}

bool CTradeOffReport::FillCalcConditionTemplate(CRTradeOffItem& item) {
  const std::string& name = item.GetCalCondition();
  if (name.empty())
    return false;
  return FillTemplateFirstTable(item, name);
}

bool CTradeOffReport::WriteEnergyComposition(CRTradeOffItem& item) {
  CWordWriter& w = m_report.m_writer;
  w.NewParagraph();
  w.TypeText("能耗组成：\n");
  const bool filled = HasPlusEnergy() ? FillPlusEnergyCompositionTemplate(item) : FillEnergyCompositionTemplate(item);
  if (filled) {
    w.PasteIntoDocument();
    w.GoToEnd();
    w.NewParagraph();
  }
  return filled;
}
