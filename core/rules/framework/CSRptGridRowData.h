// CSRptGridRowData.h - what a row of a check result grid is about: a model element, or a check item.
//
// The grid row owns it (CSGridRow::SetRowData); the element and the item are not owned: the building
// model and the rule set outlive the dialog that shows their results.
#pragma once

#include "rules/language/CRItemEObject.h"

#include "draftkernel/CSRowData.h"

class CReportItem;

class CSRptGridRowData : public CSRowData {
public:
  explicit CSRptGridRowData(const CRItemEObject& object) : m_object(object) {}
  explicit CSRptGridRowData(const CReportItem* item) : m_pItem(item) {}
  CSRptGridRowData(const CSRptGridRowData&) = default;
  ~CSRptGridRowData() override = default;

  const CRItemEObject& GetObject() const { return m_object; }
  const CReportItem* GetItem() const { return m_pItem; }
  bool HasObject() const { return m_object.GetObject() != nullptr; }

private:
  CRItemEObject m_object;
  const CReportItem* m_pItem = nullptr;
};
