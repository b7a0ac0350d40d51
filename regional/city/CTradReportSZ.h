// CTradReportSZ.h - the last section of the Shenzhen book: the design values the earlier sections
// stored beside the reference values, the energy comparison of the design and the reference
// building with the saving rate, and the two overall conclusions.
//
// A design or reference energy value that is missing ("-") or was never computed ("未计算") leaves
// the comparison unknown ("未知结论") and the rate "未计算": a building never computed does not pass.
#pragma once

#include "city/SZVerdict.h"

#include <optional>
#include <string>

class CBudProp;
class CEnergyReportSZ;

class CTradReportSZ {
public:
  explicit CTradReportSZ(CEnergyReportSZ* report) : m_pReport(report) {}
  virtual ~CTradReportSZ() = default;
  CTradReportSZ(const CTradReportSZ&) = delete;
  CTradReportSZ& operator=(const CTradReportSZ&) = delete;

  // The values of the building type, then "规定性指标结论" and "性能性指标结论".
  void Run();
  // Returns the verdict of the energy comparison (ANDed into the performance verdict).
  SZVerdict WriteResidential();
  SZVerdict WritePublic();

  // The number of a value text; nothing for "-", "未计算" or a text that is no number.
  static std::optional<double> NumberOf(const std::string& text);
  // Design at most reference (3 decimals), unknown when either is missing.
  static SZVerdict Compare(const std::string& design, const std::string& reference);
  // "%.2f%%" of the saving rate, or "未计算".
  static std::string RateText(const std::string& design, const std::string& reference);

protected:
  // The value of `key` through `prop`; "-" when it cannot be had (errors of the word processor are
  // shown, other errors ignored).
  virtual std::string Value(CBudProp& prop, const std::string& key);

  CEnergyReportSZ* m_pReport; // not owned

private:
  void WriteDesignValues(bool publicBuilding);
};
