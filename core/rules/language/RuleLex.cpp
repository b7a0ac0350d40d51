// RuleLex.cpp - the process-wide scanner that the rule parser and the loader share.
#include "rules/language/RuleLex.h"

#include "rules/language/CRuleScanner.h"

namespace {

CRuleScanner& Scanner() {
  static CRuleScanner scanner;
  return scanner;
}

} // namespace

int RuleLex() { return Scanner().Lex(); }
RuleTokenValue& RuleLexValue() { return Scanner().Value(); }
const std::string& RuleLexText() { return Scanner().Text(); }
void RuleLexReset() { Scanner().Reset(); }
int RuleLexLine() { return Scanner().Line(); }
void RuleLexSetInput(std::string_view cp936) { Scanner().SetInput(cp936); }
void RuleLexSetText(std::string_view utf8) { Scanner().SetText(utf8); }
void RuleLexSetEcho(std::string* echo) { Scanner().SetEcho(echo); }
void RuleLexSetFileName(std::string_view name) { Scanner().SetFileName(name); }
const std::string& RuleLexFileName() { return Scanner().FileName(); }
const std::string& RuleLexInputText() { return Scanner().InputText(); }
void RuleParseError(std::string_view message) { Scanner().Error(message); }
