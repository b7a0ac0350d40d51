// ItemTestUtil.h - for the check-item tests: rule texts loaded into the current rule set, a building
// that answers attribute keys from a table, and result rows in short.
#pragma once

#include "rules/framework/CReportRule.h"
#include "rules/language/RuleLex.h"
#include "rules/language/RuleParse.h"

#include "model/SEBuilding.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "foundation/SVeskUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Parses a UTF-8 rule text into the current rule set and initialises its items as the loader does;
// the command line's text is returned; a syntax error fails the test.
inline std::string LoadItems(const std::string& body) {
  AdsOutCapture out;
  std::string cp936;
  EXPECT_TRUE(Cp936FromUtf8("RK-VESK-STD VERSION 1\n" + body, cp936));
  RuleLexSetInput(cp936);
  RuleLexReset();
  try {
    RuleParse();
    CReportRule::g_pCurRule->TreatWithGlbItem2();
    CReportRule::g_pCurRule->AllItmInitAttribsFromStatement();
  } catch (int line) {
    ADD_FAILURE() << "syntax error in line " << line << ": " << out.Text();
  }
  RuleLexSetText("");
  return out.Text();
}

// A building whose attribute keys are answered from a table: (result code, value); keys not in the
// table answer `missing` with 0.
class TableBuilding : public SEBuilding {
public:
  int CalAttrib(const std::string& key, double& value, int& flag) override {
    (void)flag;
    const auto it = answers.find(key);
    if (it == answers.end()) {
      value = 0.0;
      return missing;
    }
    value = it->second.second;
    return it->second.first;
  }
  using SEBuilding::CalAttrib;

  std::map<std::string, std::pair<int, double>> answers;
  int missing = 0;
};

// An attribute's value as the model would have computed it (state 1) or not given (state 5).
inline void Computed(CReportItem& item, const char* key, double value, int state = CRItemAttrib::kComputed) {
  CRItemAttrib* a = item.FindAttribByKey(key);
  ASSERT_NE(a, nullptr) << key;
  a->m_dValue = value;
  a->m_state = state;
}

// One result row in short.
struct Row {
  std::string title, value, require, result;
  int status = 0;
  bool operator==(const Row&) const = default;
};
inline void PrintTo(const Row& r, std::ostream* os) {
  *os << "{" << r.title << " | " << r.value << " | " << r.require << " | " << r.result << " | " << r.status << "}";
}
inline std::vector<Row> Rows(const CRItemCheckList& rows) {
  std::vector<Row> out;
  for (int i = 0; i < rows.Length(); ++i)
    out.push_back({rows[i].m_sTitle, rows[i].m_sValue, rows[i].m_sRequire, rows[i].m_sResult, rows[i].m_status});
  return out;
}
