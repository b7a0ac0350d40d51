// RuleParse.h - the parser of rule files: reads the scanner's tokens into the current rule set.
//
// A file is "RK-VESK-STD VERSION n", global assignments (handed to the rule set as soon as they end),
// then one or more ITEM blocks (handed over only when the whole file is accepted). Each item is made
// by the rule set's factory, gets its name and statements, and reads them at once (a nested item
// before its parent). Errors go through RuleParseError (a syntax error naming what stands where it
// does not belong, a version too new, "赋值错误", an unknown item key, nesting too deep), which throws
// the line; whatever was built for the failed file is released.
//
// A value written where a number is expected that is none - a name the file neither assigns nor
// declares ("abc", "nan"), a number with letters right after it ("2699abc", "1e308"), an integer
// beyond 32 bits or a real beyond a double - is refused, not the file: an assignment of it is dropped
// (the variable stays without a value, so a check comparing with it says "未知结论"), a comparison
// holding it judges nothing. A quoted text given to a limit (a name declared with "限值" in its key,
// DECLARE "限值-外墙K" LK PREC 2) is no number either ("0.35", "abc") and is refused the same way,
// unless it is the word of a limit the standard does not set ("不限制") or a formula ("LK0*0.9"). Each
// refusal is said on the command line with the file, the line, the value as written and the reason. A bare name as the whole value of an assignment must be a variable the file assigns or
// declares ("LKE = K30;"); a name in a comparison may be a figure the check lacks and is not refused
// (it evaluates to no number, so the comparison judges nothing).
#pragma once

// Nesting (items in items, parentheses) deeper than this fails with "parser stack overflow".
inline constexpr int kRuleParseMaxDepth = 1000;

// Parses the whole input of the scanner into CReportRule::g_pCurRule (which must be set); 0 when the
// file is accepted.
int RuleParse();
