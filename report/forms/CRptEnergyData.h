// CRptEnergyData.h - the run object of the review forms, which the compliance report also makes to
// answer keywords.
//
// Binds the building model and the evaluated report rule of a run, finds the rule's trade-off item
// ("TradeOff", the last one) and its reference item, reads the stored energy results of the design
// building and of its comparison building (reference or base, by the standard's evaluation method)
// from the engine of the registry, builds the reference building on the first keyword that needs
// it, and owns the document back-end of the run. The results are read once, at construction; no
// calculation is started. Results are per square metre: a name "总" + result name asks for the
// value times the building area.
#pragma once

#include "forms/CAuditDoc.h"

#include "model/SSimResults.h"
#include "rules/framework/CReportItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCurEnvSetting;
class CReportItem;
class CWordWriter;
class CExprVar;
class CReportRule;
class CRTradeOffItem;
class SEBuilding;
class SEnergySimulator;
class TWorkSet;

class CRptEnergyData {
public:
  // What was printed when the results could not be read: once for both result sets, on a line of
  // its own.
  static constexpr const char* kNoEngineMessage = "\n 没有加载合适的能耗分析引擎.";
  static constexpr const char* kNoResultMessage = "\n 请先用【能耗分析】命令计算能耗!";

  // The rule must have been evaluated against the building; both outlive the object.
  CRptEnergyData(SEBuilding* building, CReportRule* rule);
  virtual ~CRptEnergyData();
  CRptEnergyData(const CRptEnergyData&) = delete;
  CRptEnergyData& operator=(const CRptEnergyData&) = delete;

  // The reference building exists or could be built from the design building by the item (at
  // most once; a failure leaves nothing behind).
  bool EnsureRefBuilding(CRTradeOffItem* item);

  // The energy value by the name of an energy kind or a result; which: 0 design, 1 comparison,
  // 2 base (the comparison divided by the standard's "节能率" number; none when that is not above
  // 1e-6).
  bool GetEnergyValue(const std::string& name, int which, double& value);
  bool FindDesignResult(const std::string& name, double& value) const;
  bool FindRefResult(const std::string& name, double& value) const;
  bool FindBaseResult(const std::string& name, double& value) const;
  // The same as text "%.2f".
  bool FormatRefResult(const std::string& name, std::string& text) const;
  bool FormatBaseResult(const std::string& name, std::string& text) const;
  // The first design result of the type as "%.2f".
  bool FormatDesignResultByType(int type, std::string& text) const;
  // The value text of the rule's first attribute with the key.
  bool GetRuleAttrValue(const std::string& key, std::string& text) const;
  // The text of the figure a check judges under the attribute key, as its check row prints it
  // (SJudgedFigure::Text: a failing figure with the digits that tell it from its limit) with
  // `decimals` decimals: the review-form rule's item that judges it, whose items give the form's
  // conclusions (ReadFormRule), else the run's rule's (the first item, children included); false when
  // no item judges one.
  // Only the same figure takes the check's digits: a check that judges another figure under the key
  // (a wall's K with its thermal bridges against the layers' `value`) leaves the text to the caller.
  bool GetJudgedFigureText(const std::string& key, double value, int decimals, std::string& text);
  // The rule item of that Chinese key validated against the building: false without rule or item,
  // or for the statuses -1 and -2; else true, `passed` true for the status 1.
  bool GetItemConclusion(const std::string& chsKey, bool& passed) const;

  // ---- Keywords: the text of a keyword for this building ----
  // The general tables in order (general keys, envelope keys, aliases and project data, design
  // results); true when
  // one answered (the value may still be empty), else false with an empty value.
  bool GetKeyValue(const std::string& keyword, std::string& value);
  // Saving rates, "参照建筑" + X, "基础建筑" + X, then trade-off attributes, building attributes,
  // energy values and limits.
  bool ResolveGeneralKey(const std::string& keyword, std::string& value);
  // Keywords beginning "节能率": true when handled (its answer is final), `ok` whether it answered.
  bool ResolveSavingRate(const std::string& keyword, std::string& value, bool& ok);
  // The energy value of a kind or result name; which: 0 design, 1 comparison, 2 base. The trade-off
  // item's own figures read "未计算" below 0.001 (or without a base divisor).
  bool FormatEnergyValue(const std::string& name, int which, std::string& value);
  // The limits of the trade-off item by keyword ("采暖耗热量指标限值", "耗煤量指标限值", ...).
  bool FormatLimitValue(const std::string& keyword, std::string& value);
  // The envelope keywords by orientation (window, openable and envelope areas, infill walls and
  // thermal bridges), stored results by display name ("能耗_..."), the energy-calculation
  // attributes, the plant names and the worst seal levels; false when the keyword is not one of them
  // (true with an empty value for a figure the building does not have).
  bool ResolveEnvelopeKey(const std::string& keyword, std::string& value);
  // "外墙K" where the applied standard's wall limit is a mean K with the structural thermal bridges
  // and the walls enter none: the mean K the wall check judges, with its treatment
  // ("0.67（热桥：…）"); false for any other keyword or where the treatment changes nothing.
  bool ResolveWallMeanKey(const std::string& keyword, std::string& value);
  // The worst rooms for the openable area and the window-to-floor ratio (all rooms, or the main
  // rooms with "主要房间" in front) and the worst shaded window of each orientation; answered empty
  // without such a room or window.
  bool ResolveWorstCaseKey(const std::string& keyword, std::string& value);
  // The 38 aliases, the project data, the climate zone, orientations, product texts and roof and wall
  // areas.
  bool ResolveAliasAndProjectKey(const std::string& keyword, std::string& value);
  // A design result by its Chinese name ("-" for the cooling-water pump and tower of an all
  // air-source plant in label mode), "总" + name times the building area, "总能耗" in label mode.
  bool FormatDesignResult(const std::string& keyword, std::string& value) const;

  // ---- Filling a form ----
  // Fills one form from a template into a new document (the alias file beside it loaded first).
  // False only when no back-end can be made for the template; true also after a fill that an error
  // broke off (the back-end is then quit).
  bool OutputForm(const std::string& templatePath);
  // Fills the form that stands in the writer's current document; false when no back-end can be made.
  bool OutputFormTo(CWordWriter* writer);
  // The trade-off item's calculation-conditions template filled in a side document of the writer,
  // its first table pasted at the report's bookmark "书签：计算条件". False without item, template
  // name or template file.
  bool WriteCalcConditions(CWordWriter* writer);
  // Every field of the back-end's template: plain fields at once, then the limit fields from the
  // prescriptive and performance rule files and the conclusions from the review-form rule file, each
  // on a rule set of its own, so that the run's rule stays as it was.
  void FillForm();
  // One field by its keyword: "报告日期", "if(...)", "expression(...)", the value lists "多尺寸_" and
  // "多线性_", any other keyword.
  bool FillField(const std::string& fieldName, const std::string& keyword);
  // "if(condition,then[,else])": the then or else text, a quoted text as it stands, a nested "if", else
  // the keyword's value; empty when it does not split or the condition does not evaluate, or when
  // it is nested more than kMaxIfNesting deep. `nesting`: the "if"s around this one.
  bool EvalIfField(const std::string& keyword, std::string& value, int nesting = 0);
  // Far beyond any form's field; each level holds a copy of the rest of the text.
  static constexpr int kMaxIfNesting = 32;
  // An arithmetic expression over keywords (unknown names count 0, a keyword whose value is no number
  // gives no value and NoteExprRefusal's reason); true without evaluation error.
  // A text nested beyond the evaluator's limits (or an "if" beyond kMaxIfNesting) is noted, and the
  // field it fills is named on the command line with the reason.
  bool EvalExpression(const std::string& text, double& value);
  // Keeps the first reason an expression of the field being filled has no value (a variable whose
  // value is no number, named with its text); the field then reads "－" and the reason is said.
  void NoteExprRefusal(const std::string& why) {
    if (m_sExprRefusal.empty())
      m_sExprRefusal = why;
  }
  // Empties the alias map and reads the alias file when it can be opened.
  void LoadAliasFile(const std::string& path);

  // The document back-end of the current run (owned); a new one deletes the old one.
  void SetDoc(CAuditDoc* doc);
  CAuditDoc* GetDoc() const { return m_pDoc.get(); }

  SEBuilding* GetBuilding() const { return m_pBuilding; }
  TWorkSet* GetWorkSet() const { return m_pWorkSet; }
  void SetWorkSet(TWorkSet* ws) { m_pWorkSet = ws; }
  SEBuilding* GetRefBuilding() const { return m_pRefBuilding.get(); }
  CRTradeOffItem* GetTradeOffItem() const { return m_pTradeOffItem; }
  CReportItem* GetRefItem() const { return m_pRefItem; }
  SEnergySimulator* GetEngine() const { return m_pEngine; }
  const std::vector<SSimRes::Type>& DesignTypes() const { return m_designTypes; }
  const std::vector<double>& DesignValues() const { return m_designValues; }
  const std::vector<SSimRes::Type>& RefTypes() const { return m_refTypes; }
  const std::vector<double>& RefValues() const { return m_refValues; }
  std::map<std::string, std::string>& AliasMap() { return m_aliasMap; }

private:
  // The trade-off item's own figure when the name is that of the energy type (or, under type 13,
  // of kinds 14 and 15): true when it applies; `have` false when a base value has no divisor.
  bool TradeOffEnergyValue(const std::string& name, int which, double& value, bool& have) const;
  // Why a result set could not be read: no working set or an energy kind that asks for no
  // results, no engine (the engine registry has said so), no stored results.
  enum class ELoadFailure { kNone, kNoKind, kNoEngine, kNoResults };
  // Reads the stored results of the design (comparison false) or comparison building. Prints
  // nothing itself (the engine registry names an engine it cannot find).
  ELoadFailure LoadResults(bool comparison, std::vector<SSimRes::Type>& types, std::vector<double>& values);
  // Walks a result list for the name; every value is divided by `divisor` first.
  bool FindResult(const std::vector<SSimRes::Type>& types, const std::vector<double>& values,
                  const std::string& name, double divisor, double& value) const;

  std::unique_ptr<CAuditDoc> m_pDoc;
  SEBuilding* m_pBuilding = nullptr;
  TWorkSet* m_pWorkSet = nullptr;
  std::unique_ptr<SEBuilding> m_pRefBuilding;
  std::unique_ptr<TWorkSet> m_pRefWorkSet;
  CCurEnvSetting* m_pEnvSetting = nullptr;
  CReportRule* m_pRule = nullptr;
  CRTradeOffItem* m_pTradeOffItem = nullptr;
  CReportItem* m_pRefItem = nullptr;
  std::map<std::string, std::string> m_aliasMap;
  bool m_bTooDeep = false; // the field being filled met a nesting limit
  // Why the expression of the field being filled has no value: a variable of it whose value is no
  // number ("体形系数“－”不是数值"); empty otherwise.
  std::string m_sExprRefusal;
  // What the review-form rule, whose items give the form's conclusions, judges (the prescriptive rule
  // for a standard that names no review-form rule): read once, at the first need, on a rule set of its
  // own (so that what the reading says is said once).
  void ReadFormRule();
  std::map<std::string, SJudgedFigure> m_formFigures; // by attribute key
  std::optional<std::string> m_formWorstBay;          // WorstBayText of its window-ratio item
  bool m_bFormRuleRead = false;
  SEnergySimulator* m_pEngine = nullptr;
  std::vector<SSimRes::Type> m_designTypes;
  std::vector<double> m_designValues;
  std::vector<SSimRes::Type> m_refTypes;
  std::vector<double> m_refValues;
};

// The keyword rule of field names and alias texts: full-width and typographic signs become ASCII
// ("（" "(", "，" ",", "：" ":", "＃" "#", "×" "*", "≤" "<=" ...); then a ":" after the first
// character cuts the text before the first ":".
void NormalizeKeyword(std::string& text);
// The alias lines of a ".bk2k" text (UTF-8): key and value split at the first "," or, without one,
// at the first "，", both trimmed and normalised; a later key replaces an earlier one.
void ParseAliasText(const std::string& text, std::map<std::string, std::string>& aliases);
// "name(first,second[,third])": the arguments between the first "(" and the last ")" split at the
// first two commas, untrimmed; false without "(", without a comma or without a ")" after it.
bool ParseCallArgs(const std::string& text, std::string& first, std::string& second, std::string& third);
// The text between the first "(" and the last ")"; false when either is missing.
bool ParseParenText(const std::string& text, std::string& inner);
// The variable resolver of the form expressions: the keyword's value (quotes removed) as a real.
bool ResolveExprVar(const std::string& name, CExprVar& var);

// When the text at the cursor begins with the literal: the cursor moves past it, true.
bool MatchPrefix(const char*& cursor, const char* literal);
// `base` alone (orientation -1), or followed by "-" or "－" and "东向" (0), "西向" (2), "南向" (1),
// "北向" (3) or "平均" (-1); text after the orientation word plays no part.
bool ParseOrientedKey(const std::string& keyword, const char* base, int& orient);
// The orientation text of an angle (radians, counter-clockwise from east): "正东", "东偏北30度" ...
std::string GetOrientationText(double angle);
// The decimals of a keyword's number: 0 when it names days or storeys ("日数", "天数", "层数"), else 2.
int GetKeyDecimals(const std::string& keyword);

// The standard's "节能率" number as the divisor of base-building values; false when it is not above
// 1e-6 (no base value then, never an infinite one).
bool GetBaseDivisor(double& divisor);
