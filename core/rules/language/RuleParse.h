// RuleParse.h - the parser of rule files: reads the scanner's tokens into the current rule set.
//
// A file is "RK-VESK-STD VERSION n", global assignments (handed to the rule set as soon as they end),
// then one or more ITEM blocks (handed over only when the whole file is accepted). Each item is made
// by the rule set's factory, gets its name and statements, and reads them at once (a nested item
// before its parent). Errors go through RuleParseError ("parse error", "File Version too newer",
// "赋值错误", "Unknown Item", "parser stack overflow"), which throws the line; whatever was built for
// the failed file is released.
#pragma once

// Nesting (items in items, parentheses) deeper than this fails with "parser stack overflow".
inline constexpr int kRuleParseMaxDepth = 1000;

// Parses the whole input of the scanner into CReportRule::g_pCurRule (which must be set); 0 when the
// file is accepted.
int RuleParse();
