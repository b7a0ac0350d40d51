// CShadeRatioRow.h - the rows of the window section's shading-ratio table ("遮阳率"): one row per
// group of like windows of one orientation, windows of the same label, area, external shading and
// ratio (areas and ratios compared at 2 decimals) merged into one row with their storeys joined.
#pragma once

#include "model/CFloorCodeRange.h"

#include <memory>
#include <string>
#include <vector>

class SCalItem;

class CShadeRatioRow {
public:
  CShadeRatioRow() = default;
  CShadeRatioRow(const CShadeRatioRow&) = delete;
  CShadeRatioRow& operator=(const CShadeRatioRow&) = delete;

  // The same window group: labels and shading labels equal (bytes), areas and ratios equal at 2
  // decimals.
  bool IsSameGroup(const CShadeRatioRow& other) const;

  std::string m_sLabel;      // the window's label
  std::string m_sShadeLabel; // its external shading's label
  CFloorCodeRange m_storeys; // storey numbers
  int m_nCount = 0;          // windows: the repeat counts of their storeys added up
  double m_dArea = 0.0;      // one window, m²
  double m_dRatio = 0.0;     // shading ratio
};

class CShadeRatioRowList {
public:
  // A row made from a weighted-mean item: for a window item its label, shading label, storey (with
  // its repeat count), area and the window's shading ratio; another item gives a row of empty labels
  // and ratio 0. The row joins an existing row of the same group, else it is appended.
  void Add(const SCalItem& item);
  // The row joins the first row of the same group (storeys and count added), else it is appended.
  void AddRow(std::unique_ptr<CShadeRatioRow> row);

  int Length() const { return static_cast<int>(m_rows.size()); }
  const CShadeRatioRow& operator[](int i) const { return *m_rows[i]; }
  // Σ counts; Σ count × area (m²).
  int TotalCount() const;
  double TotalArea() const;

  double m_dMeanRatio = 0.0; // the orientation's mean shading ratio

private:
  std::vector<std::unique_ptr<CShadeRatioRow>> m_rows;
};
