// RuleFileFuzzer.cpp - rule files through the loader: any text is either refused (the loader names
// the file and the rule set holds no item of it) or loads into a rule set that evaluates over a
// building and validates into result rows. The seeds are the shipped rule files.
#include "FuzzSupport.h"

#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/language/CRItemCheck.h"

#include <functional>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

namespace {

// A building that answers every figure the rules ask for, computed, with a value of its own: the
// rule file alone decides which checks pass.
class FiguresBuilding : public SEBuilding {
public:
  int CalAttrib(const std::string& key, double& value, int& flag) override {
    (void)flag;
    value = 0.1 + static_cast<double>(std::hash<std::string>()(key) % 1000) / 100.0;
    return 1;
  }
  using SEBuilding::CalAttrib;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(fuzz::Text(data, size), "sys/STD/fuzz.rul");
  CReportRuleScope scope;
  CReportRule& rule = *scope.Get();
  if (!_InitReportRule("fuzz.rul")) {
    fuzz::Require(rule.m_items.Length() == 0, "a refused rule file leaves no item in the rule set");
    return 0;
  }
  FiguresBuilding building;
  rule.Evaluate(building);
  CRItemCheckList rows;
  rule.Validate(rows, &building);
  for (int i = 0; i < rows.Length(); ++i)
    fuzz::Require(rows[i].m_status >= Vesk::kCheckFailedTradeOff && rows[i].m_status <= Vesk::kCheckSatisfied,
                  "a row's status is a check status");
  return 0;
}
