// CReportRule.h - the parsed rule file of a standard: its global settings, top-level check items and
// global assignments; one rule set is current at a time.
//
// A command creates a rule set (it becomes current), loads the standard's rule file into it
// (InitReportRule), evaluates and validates, and deletes it. CReportRuleScope gives code a rule set
// of its own while another is current and puts the other back afterwards.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRVarableList.h"

#include "base/CObject.h"
#include "draftkernel/XStringList.h"
#include "foundation/XList.h"
#include "foundation/VeskCheckStatus.h"
#include "settings/CStdSubPath.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SEBuilding;

class CReportRule : public CObject {
public:
  // Makes itself current (a rule set current before is not deleted).
  CReportRule();
  CReportRule(const CReportRule&) = delete;
  CReportRule& operator=(const CReportRule&) = delete;
  // Clears the current rule set when it is this one.
  ~CReportRule() override;

  // TEMPLATE empty, START_INDEX 1, REFDOC list, items and assignments emptied, with what was read
  // of the rule file; the fixed figures stay (they belong to the judgement, not to the file).
  void Reset();
  // A new item for the key (any case; a key of no class gives a plain CReportItem) keeping the key as
  // written; null for a null key. The caller owns it.
  virtual CReportItem* NewItem(const char* key);
  virtual Vesk::CheckStatus Validate(SEBuilding* building);
  // Every top-level item validates into `rows` (ValidateItem); statuses combine, except those of REQ
  // 1 and 3.
  virtual Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building);
  // One top-level item's rows and status, its rows agreeing with its own row (AgreeCheckRows: no row
  // concludes without a limit under a check whose limit the rule never gave; the check's own row is
  // not "未知结论" over rows that all need nothing). An item whose limits read a figure the building leaves
  // open (a climate zone named without its sub-zone, none at all; the rule file states the values it
  // may take, CRFigureCandidates) is judged as well with the figure fixed to each of those values, in
  // a rule set read again from the same text, and its rows that conclude nothing conclude what they
  // conclude under every value. Without a building, or for an item of no rule set of this one, the
  // item validates as it does alone.
  // An item of this rule set at any depth (a child validated on its own, as a page of the report does,
  // is judged as its top-level item judges it); while an item is judged here, the items it validates
  // are its own part of that judgement and validate as they do alone.
  Vesk::CheckStatus ValidateItem(CReportItem& item, CRItemCheckList& rows, SEBuilding* building);
  // Whether the item belongs to this rule set (its top-level item is one of its items) and is not
  // validated as part of an item being judged here.
  bool Holds(const CReportItem& item) const;

  // Applies the global assignments: TEMPLATE (a string), START_INDEX (an integer), REFDOC...
  // (a string, case-sensitive prefix). Anything else writes "不认识的属性赋值: <name>" and the result
  // is false.
  bool InitDataFromAssignments();
  // Slot InitAttribsFromStatement of every top-level item; false when any is.
  bool AllItmInitAttribsFromStatement();
  // Inclusion of the global item "GlbRptItm" (the first top-level item of exactly that key) into
  // every other top-level item, by position (before initialisation: TreatWithGlbInclude2) or by the
  // INCLUDE text (after it: TreatWithGlbInclude); the global item is then removed and freed. Without
  // a global item nothing changes.
  void TreatWithGlbItem2();
  void TreatWithGlbItem();

  CReportItem* GetItemByEnKey(const char* key) const;
  // The first top-level item whose key is exactly "GlbRptItm"; null when none.
  CReportItem* FindGlbItem() const;
  CReportItem* GetItemByChsKey(const char* name) const;
  CRItemAttrib* Find1stAttribByKey(const char* key) const;

  // ---- evaluation over the building model ----
  // EvaluateAttrib of every top-level item in order, all of them; false when any is. The runs under
  // the values of an open figure (ValidateItem) are made afresh afterwards.
  bool Evaluate(SEBuilding& building);

  std::string m_sTemplate;
  int m_iStartIndex = 1;
  XStringList m_refDocs;
  XList<CReportItem> m_items;
  CRVarableList m_assignments;
  // Variables whose value the rule file wrote as no number (refused when it was read, the assignment
  // dropped): the name and the words that say why, for the rows the missing value leaves undetermined.
  std::map<std::string, std::string> m_refusedValues;
  // The rule file as it was read (code page 936), its path, and whether the loader's second
  // inclusion of the global item ran (InitReportRule): what a rule set of a candidate value is read
  // from (ValidateItem).
  std::string m_sSource;
  std::string m_sSourcePath;
  bool m_bGlbAttribForm = false;
  // Figures this rule set takes as given, by key, whatever the building says: one value of a figure
  // the building leaves open, in a rule set read for that value (ValidateItem). Every item takes them
  // when it is evaluated; a rule set of a scope made while this one is current (CReportRuleScope: a
  // check reading a table of its standard for the same building) takes them over.
  std::map<std::string, double> m_fixedFigures;

  static CReportRule* g_pCurRule;
  // The newest rule-file version this program reads.
  static constexpr int g_iVersion = 1;

private:
  // The rule set read again with an open figure fixed to one value, for one building; its items are
  // evaluated as they are asked for.
  struct SCandidateSet {
    std::string key;
    double value = 0.0;
    std::unique_ptr<CReportRule> rule;
    const SEBuilding* building = nullptr;
    std::vector<bool> evaluated; // by top-level item
  };
  // The set of the figure `key` at `value`, read and ready for `building` (made on first use); null
  // when this rule set has no text to read again or the text does not read.
  SCandidateSet* CandidateRuleSet(const std::string& key, double value, const SEBuilding& building);

  std::vector<SCandidateSet> m_candidateSets;
  // The depth of ValidateItem calls at work: the items an item validates are its part.
  int m_iJudging = 0;
  // The indices leading from m_items to the item (its top-level item first); empty when it is none of
  // this rule set's.
  std::vector<int> PathOf(const CReportItem& item) const;
};

// A rule set of one's own for a scope: the current one is remembered and put back at the end.
class CReportRuleScope {
public:
  CReportRuleScope();
  ~CReportRuleScope();
  CReportRuleScope(const CReportRuleScope&) = delete;
  CReportRuleScope& operator=(const CReportRuleScope&) = delete;
  CReportRule* Get() const { return CReportRule::g_pCurRule; }

private:
  CReportRule* m_pPrevious;
};

// GetFilePathInSteOrStd, the look-up of a standard's data files, lives with the standard's paths
// (settings/CStdSubPath.h): the outdoor climate table below the rules uses it too.

// Loads a rule file (looked up with GetFilePathInSteOrStd) into the current rule set. False, with a
// message naming the file on the command line, when there is no current rule set, no standard or
// no rule file is set, the file is missing, unreadable or named outside the standards' folders, or
// the parse fails ("\n第N行发生语法错误!" after the file's name); then no item of the file is in the
// rule set, and the command running fails.
bool _InitReportRule(const char* fileName);
// The standard's prescriptive rule file (its performance one when asked).
bool InitReportRule(bool performance);
// The standard's review-form rule file.
bool InitReportTableRule();
