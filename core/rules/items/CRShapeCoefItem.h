// CRShapeCoefItem.h - the shape-coefficient check ("ShapeCoef"): the generic check of the item base,
// with the coefficient shown at the precision the rule file declares for it.
#pragma once

#include "rules/framework/CReportItem.h"

// What a shape-coefficient row says while the project's figures were never computed.
inline constexpr const char* kNoShapeCoefText = "建筑面积为零，请先用[数据提取]命令计算体形系数";

class CRShapeCoefItem : public CReportItem {
public:
  // "ShapeShow" (an integer; non-zero shows the coefficient in the report) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base validation; a single row of a judged item shows the attribute "体型系数" (or "体形系数")
  // at its precision. The coefficient is the project's stored figure: while the project's stored
  // building area is zero it was never computed, and the row reads "－" with kNoShapeCoefText before
  // its requirement, status -2 ("未知结论").
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // Whether the project settings of the building (its working set's, else the current ones) hold a
  // computed building area, and with it a computed shape coefficient.
  static bool HasStoredFigures(const SEBuilding* building);

  bool IsShow() const { return m_bShow; }

private:
  bool m_bShow = false; // read by the report writer only
};
