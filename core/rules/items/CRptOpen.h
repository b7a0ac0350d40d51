// CRptOpen.h - one row of the report's window tables: windows of one type (label, construction,
// shading device, size and coefficients) with their number and the storeys where they occur.
//
// A row is made from a window entry of a weighted mean (the statistics of the building's windows)
// or from a window element (the average-shading-coefficient tool). Like rows are merged by
// AddCount. Areas in m², K in W/(m²·K); SHGC is taken as 0.87 × the composite shading coefficient.
#pragma once

#include "foundation/XIntList.h"
#include "model/SEOpening.h"

#include <string>

class SCalWinSC;
class SEWindow;

class CRptOpen {
public:
  // SHGC per unit of shading coefficient.
  static constexpr double kShgcPerSc = SEOpening::kShgcPerSc;
  // The global calculation flags' bit that makes rows take the simplified-method SCw.
  static constexpr int kFlagSCJSw = 32;
  // Orientation of a row made from a window element (it has none of its own).
  static constexpr int kNoOrient = -1;

  // From a window entry: its label, shading device name, area (weight), K, construction and
  // coefficients; the storey of the entry and that storey's repetition count as the row's count (1
  // and no storey for an entry without storey); the entry's first orientation.
  explicit CRptOpen(const SCalWinSC& entry);
  // From a window element standing `count` times on storey `storey`, with the shading name given.
  CRptOpen(const SEWindow& win, int count, int storey, const std::string& shadingName);
  CRptOpen(const CRptOpen&) = default;
  CRptOpen& operator=(const CRptOpen&) = default;
  ~CRptOpen() = default;

  // count × area (m²).
  double TotalArea() const { return m_nCount * m_dArea; }
  // SCw × SCz.
  double ComplexSc() const { return m_dSCw * m_dSCz; }
  // Winter external SC × SCz.
  double ComplexScWinter() const { return m_dScExtWin * m_dSCz; }
  // Summer external SC × SCz. A south row counts the summer external SC alone while the standard's
  // other-flag bit 16 is set: set beforehand, or set for this call only when the standard shows the
  // active-building envelope series and the current working set is a passive building.
  double ComplexScSummer() const;
  double GetExtSummerSC() const { return m_dScExtSum; }
  double GetExtWinterSC() const { return m_dScExtWin; }

  // 1 when both rows stand for windows of one type: labels and shading names equal (case
  // ignored), constructions equal, and area, SCz, SCw and both external SCs within 1e-6; else 0.
  // K and the orientation are not compared.
  int IsSameType(const CRptOpen& other) const;
  // When `other` is of the same type: its count is added and its storeys this row lacks are
  // appended; 1. Otherwise nothing changes; 0.
  int AddCount(const CRptOpen& other);
  // Adds `count` openings on storey `storey` (appended when absent).
  void AddCount(int storey, int count);
  // The order of rows: labels compared with case ignored.
  static int CompByLbl(const CRptOpen* a, const CRptOpen* b);

  std::string m_sLabel;      // the window's label (its type number in the drawing)
  std::string m_sStoreyDesc; // the storeys as text ("1,3~5"); empty until the statistics set it
  std::string m_sShadeName;  // the external shading device's name; empty without one
  std::string m_sSizeDesc;   // "width×height" in metres with two decimals; empty when unknown
  double m_dArea = 0.0;      // m², one opening
  double m_dSCz = 1.0;       // the window's own shading coefficient
  double m_dSCw = 1.0;       // the external (or environment) shading coefficient of the season asked
  double m_dScExtSum = 1.0;  // external shading coefficient, summer
  double m_dScExtWin = 1.0;  // external shading coefficient, winter
  double m_dSHGC = 0.0;      // 0.87 × ComplexSc when the row was made
  double m_dK = 0.0;         // W/(m²·K)
  XIntList m_storeys;        // storey numbers, without repeats
  int m_iStructId = 0;       // the window's construction
  int m_nCount = 0;          // openings the row stands for
  int m_iOrient = kNoOrient; // Vesk::OrientType of the entry; kNoOrient from a window element

private:
  friend class CRptOpenTestPeer;
  // The size text from the opening entity of the drawing handle: "%.2f×%.2f" of its width and
  // height in metres; emptied when the handle names no opening.
  void GetSizeDesc(const std::string& handle);
};
