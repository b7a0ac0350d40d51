// CRShapeCoefItem.cpp - the shape-coefficient check item.
#include "rules/items/CRShapeCoefItem.h"

#include "base/Text.h"

bool CRShapeCoefItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v || !EqualsNoCase(v->GetName(), "ShapeShow"))
      continue;
    if (v->GetKind() == CROperand::kInt)
      m_bShow = v->GetInt() != 0;
    else
      ok = false;
  }
  return ok;
}

Vesk::CheckStatus CRShapeCoefItem::Validate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  const Vesk::CheckStatus status = CReportItem::Validate(own, building);
  if (status != Vesk::kCheckNotNeeded && own.Length() == 1) {
    // Both spellings of the coefficient occur in the standards' rule files.
    const CRItemAttrib* a = FindAttribByKey("体型系数");
    if (!a)
      a = FindAttribByKey("体形系数");
    if (a)
      a->GetValueStr(own[0].m_sValue);
  }
  rows << own;
  return status;
}
