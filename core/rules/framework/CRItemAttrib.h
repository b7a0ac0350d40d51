// CRItemAttrib.h - one declared quantity of a check item: the key the building model computes it
// under, the brief the rule file's expressions use, its precision, value, limit and comparison, how it
// came by its value, an optional text value and display texts; it makes one result row of its check.
//
// States: 0 declared to be computed (DECLARE "key" AS brief PREC n), 1 computed by the model, 2 the
// model does not know the key, 3 declared to be assigned by the rule file (DECLARE "key" brief),
// 4 given (an assignment of the item or the city's climate row), 5 the building has no such value
// (shown "无"), 6 the building has the elements but not the figure (a window without K: shown "－",
// judged "未知结论"). States 1 and 4 count as having a value; only state 1 is judged against the limit.
#pragma once

#include "rules/language/CRItemAttribValidate.h"
#include "rules/language/CROperand.h"

#include "base/CObject.h"

#include <memory>
#include <string>

class CReportItem;
class CRItemCheck;

// The value plus 0.000001 printed with `precision` decimals ("%.*f"): how switches and attribute texts
// read a value, so that 0.9999995 at precision 0 reads "1".
std::string AttribPrintNudged(double value, int precision);
// A result text as an item of requirement kind 1 words it: "满足" becomes "适宜"; "不满足" stays.
std::string SuitableWording(const std::string& result);

class CRItemAttrib : public CObject {
public:
  enum State : int {
    kDeclared = 0,
    kComputed = 1,
    kUnknownKey = 2,
    kToAssign = 3,
    kGiven = 4,
    kNoValue = 5,
    kMissing = 6,
  };

  CRItemAttrib() = default;
  CRItemAttrib(const CRItemAttrib& other) { *this = other; }
  CRItemAttrib& operator=(const CRItemAttrib& other);
  ~CRItemAttrib() override = default;

  // Whether a declared key names the limit of a quantity that cannot be negative: a key with "限值"
  // in it (a K, R, ratio, coefficient or grade), unless it names a temperature, a temperature
  // difference or a dew point.
  static bool IsNonNegativeLimitKey(const std::string& key);

  // List-search comparators (0 on a match): the key without regard to ASCII case, the brief exactly,
  // the key beginning with the text without regard to case.
  static int CompareFindByKey(const CRItemAttrib* a, const void* key);
  static int CompareFindByBrief(const CRItemAttrib* a, const void* brief);
  static int CompareFindBySubKeyStart(const CRItemAttrib* a, const void* text);

  // The value with the attribute's precision as number of decimals.
  void GetValueStr(std::string& out) const;
  // The limit likewise; with the flag, the comparison's sign in front ("≤0.45").
  void GetLimitStr(std::string& out, bool withComparison) const;
  // The verdict of the attribute's own comparison of its value with its limit (full value): 1 met,
  // -1 failed, -2 (未知结论) for a value not computed, no comparison or one that gives no answer.
  int ComparisonStatus() const;
  // The value as a row prints it beside its limit: with `precision` decimals (the attribute's own
  // when negative) and, for a value that fails its comparison, the further decimals that tell it
  // from its limit (0.304 beside ≤0.30, never 0.30); every page prints the figure so.
  std::string GetJudgedValueStr(int precision = -1) const;
  // A switch: state 1 or 4 and the value (plus 0.000001) printed with the precision reads "1".
  bool IsBoolTrue() const;
  bool HasValue() const { return m_state == kComputed || m_state == kGiven; }

  void SetExtVal(const CROperand& value);
  void EmptyExtVal() { m_pExtVal.reset(); }
  const CROperand* GetExtVal() const { return m_pExtVal.get(); }

  void SetTitleShow(const char* text) { Record().m_sTitle = text ? text : ""; }
  void SetValueShow(const char* text) { Record().m_sValue = text ? text : ""; }
  void SetRequireShow(const char* text) { Record().m_sRequire = text ? text : ""; }
  void SetResultShow(const char* text) { Record().m_sResult = text ? text : ""; }
  void SetResultStatus(Vesk::CheckStatus status) { Record().m_status = status; }
  std::string GetTitleShow() const { return m_pValid ? m_pValid->m_sTitle : std::string(); }
  std::string GetValueShow() const { return m_pValid ? m_pValid->m_sValue : std::string(); }
  std::string GetRequireShow() const { return m_pValid ? m_pValid->m_sRequire : std::string(); }
  std::string GetResultShow() const { return m_pValid ? m_pValid->m_sResult : std::string(); }
  Vesk::CheckStatus GetResultStatus() const { return m_pValid ? m_pValid->m_status : Vesk::kCheckNotNeeded; }

  // "<key>  <brief>：<text value or value>.\n" on the command line.
  void PrintOut() const;
  // One result row of the attribute's check in the item (the caller owns it).
  CRItemCheck* NewCheckItem(const CReportItem& item) const;

  // Whether any display text or result status was set (the attribute has a display record).
  bool HasDisplayRecord() const { return m_pValid != nullptr; }

  std::string m_sKey;
  std::string m_sBrief;
  int m_nPrec = 6;
  double m_dValue = 0.0;
  double m_dLimit = 0.0;
  int m_state = kDeclared;
  int m_compare = 0; // a CRExpress type; 0 none
  // A value set from outside the rule file (one candidate of a figure the building leaves open, see
  // CRFigureCandidates): no assignment of the rule file changes it, forced or not.
  bool m_bFixed = false;

private:
  CRItemAttribValidate& Record();

  std::unique_ptr<CROperand> m_pExtVal;
  std::unique_ptr<CRItemAttribValidate> m_pValid;
};
