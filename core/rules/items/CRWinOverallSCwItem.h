// CRWinOverallSCwItem.h - the external-shading coefficient of the windows, facade by facade
// ("WinOverallSCw"): one window per space (the first met), sorted from the greatest coefficient
// down, the worst ones listed against the facade's limit "限值-外窗SCw-<facade>".
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/DList.h"

#include "VeskOrient.h"

#include <string>

class SEWindow;

// One window of the check: the first window of its space.
class CSCwItem {
public:
  std::string m_sSpcCode;
  std::string m_sWinName; // the window's name in the model (its handle)
  double m_dSCw = 0.0;    // external-shading coefficient
  SEWindow* m_pWindow = nullptr; // borrowed from the building model
};

// The windows of one facade, greatest coefficient first after sorting.
class COriSCwItem {
public:
  explicit COriSCwItem(Vesk::OrientType o = Vesk::kOrientUndetermined) : m_orient(o) {}
  // Some window's coefficient is above the limit at the precision, or unknown (NaN: no figure, no
  // conclusion); either is listed beyond the worst window.
  bool HasFailItem() const;

  Vesk::OrientType m_orient;
  DList<CSCwItem> m_windows{1};
  double m_dLimit = 0.0;
  int m_nPrec = 2;
};

class LstOriSCwItm : public DList<COriSCwItem> {
public:
  LstOriSCwItm() : DList<COriSCwItem>(1) {}
  // The first record of that orientation; null when none.
  COriSCwItem* FindItem(Vesk::OrientType o);
  // Appends the window (the list takes it) to the record of that orientation, made first when
  // missing (limit 0, precision 2).
  void SmartAppend(CSCwItem* window, Vesk::OrientType o);
  // Windows of every record from the greatest coefficient down, then the records by orientation.
  void QuickSortPreItem();
};

class CRWinOverallSCwItem : public CReportItem {
  DECLARE_DYNAMIC(CRWinOverallSCwItem)

public:
  CRWinOverallSCwItem() = default;
  ~CRWinOverallSCwItem() override = default;

  // "NUMBER" (an integer) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base's evaluation, then the windows of the facades whose limit the item declares. False,
  // and the previous records kept, when the base's evaluation fails.
  bool EvaluateAttrib(SEBuilding& building) override;
  // Header row, then per facade its row and its window rows. The building is not read.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // Each record's limit and precision from its given (state 4) limit attribute.
  void SetSCwLimitValue();
  // Window lines of the report: per record the worst window and the failing ones after it.
  int GetReportRowNum() const;

  const LstOriSCwItm& GetOriItems() const { return m_oriItems; }
  int GetRowCount() const { return m_iRowCount; }

private:
  int m_iRowCount = 10;
  LstOriSCwItm m_oriItems;
  // East, south, west, north: whether the item declares the facade's limit (kept once set).
  unsigned char m_limitDeclared[4] = {0, 0, 0, 0};
};
