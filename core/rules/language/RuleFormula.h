// RuleFormula.h - the formulas of rule-file texts ("A*2", "Kmax-0.1"), evaluated by muParser.
//
// Why muParser and not an evaluator of our own: a formula of a rule file means what the expression
// parser of the rule language's design reads, and that parser is muParser, so it is used behind this
// one function and its grammar (operators, precedence, functions, constants) is the formula grammar.
// What the rule language adds is held here: every int or double variable of the list is defined
// under its own name (ints as doubles, in list order, so a later variable of a name shadows an
// earlier one); any parser error (an unknown name, bad syntax, a variable name the parser refuses)
// fails quietly so that the text is read as a template instead; numbers are read with '.' whatever
// the locale; each call uses a parser of its own. A value that is not finite (a division by zero)
// fails too: it would stand as a limit of infinity and pass every design.
#pragma once

#include <string_view>

class CRVarableList;

// Whether a text is a formula: it holds no "@" and at least one of "+", "-", "*", "/".
bool IsRuleFormula(std::string_view text);

// The value of the formula over the variables; false when the parser refuses it or the value is not
// finite. When memory runs out "\n内存不足!" is written on the command line and the answer is false.
bool EvaluateRuleFormula(std::string_view formula, const CRVarableList& vars, double& value);
