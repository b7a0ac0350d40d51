// RuleScanTestUtil.h - tokens of a rule text as short strings, for the scanner's tables.
#pragma once

#include "rules/language/CRuleScanner.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/StrFormat.h"

#include <string>
#include <vector>

// What a scan gave: tokens ("IDENT a", "RELOP 6", "INTEGER -5", "REAL 0.5", "STRING x", "MAGIC",
// keywords by name, punctuation as itself), then "END" or "ERROR <line>: <message>".
struct ScanResult {
  std::vector<std::string> tokens;
  std::string echo;
  std::string commandLine;
};

inline std::string TokenName(int code, const CRuleScanner& s, const RuleTokenValue& v) {
  switch (code) {
  case RuleTok::STRING:
    return "STRING " + v.text;
  case RuleTok::INTEGER:
    return StrFormat("INTEGER %d", v.intValue);
  case RuleTok::REAL:
    return StrFormat("REAL %g", v.realValue);
  case RuleTok::IDENT:
    return "IDENT " + v.text;
  case RuleTok::RELOP:
    return StrFormat("RELOP %d", v.intValue);
  case RuleTok::OR:
    return "OR";
  case RuleTok::AND:
    return "AND";
  case RuleTok::MAGIC:
    return "MAGIC";
  default:
    return s.Text();
  }
}

// Scans a UTF-8 text (or code-page-936 bytes when `cp936`) to its end or its first error.
inline ScanResult Scan(const std::string& text, bool cp936 = false, size_t maxTokens = 100000) {
  ScanResult r;
  AdsOutCapture out;
  CRuleScanner s;
  s.SetEcho(&r.echo);
  if (cp936)
    s.SetInput(text);
  else
    s.SetText(text);
  try {
    for (size_t i = 0; i < maxTokens; ++i) {
      const int code = s.Lex();
      if (code == RuleTok::END) {
        r.tokens.push_back("END");
        break;
      }
      r.tokens.push_back(TokenName(code, s, s.Value()));
    }
  } catch (int line) {
    r.tokens.push_back(StrFormat("ERROR %d", line));
  }
  r.commandLine = out.Text();
  return r;
}

inline std::string ToCp936(const std::string& utf8) {
  std::string out;
  Cp936FromUtf8(utf8, out);
  return out;
}
