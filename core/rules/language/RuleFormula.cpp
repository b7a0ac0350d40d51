// RuleFormula.cpp - formulas of rule-file texts through muParser.
#include "rules/language/RuleFormula.h"

#include "rules/language/CRVarableList.h"

#include "base/AdsOut.h"

#include <cmath>
#include <muParser.h>
#include <new>
#include <string>
#include <vector>

bool IsRuleFormula(std::string_view text) {
  return text.find('@') == std::string_view::npos && text.find_first_of("+-*/") != std::string_view::npos;
}

bool EvaluateRuleFormula(std::string_view formula, const CRVarableList& vars, double& value) {
  try {
    // The parser keeps the addresses of the values: they are all in place before the first is defined.
    std::vector<std::pair<const std::string*, double>> values;
    vars.ForEach([&values](const CRVarable& v) {
      double number = 0.0;
      if (v.AsNumberic(number))
        values.emplace_back(&v.GetName(), number);
    });
    mu::Parser parser;
    parser.SetDecSep('.');
    parser.SetThousandsSep(0);
    for (auto& [name, number] : values)
      parser.DefineVar(*name, &number);
    parser.SetExpr(std::string(formula));
    const double result = parser.Eval();
    if (!std::isfinite(result))
      return false;
    value = result;
    return true;
  } catch (const std::bad_alloc&) {
    adsout << "\n内存不足!";
    return false;
  } catch (const mu::Parser::exception_type&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}
