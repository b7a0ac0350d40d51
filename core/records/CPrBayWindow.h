// CPrBayWindow.h - the bay-window record: construction ids of the bay's bottom, side and top slabs
// on top of the window record.
//
// The ids are items 8 (bottom), 6 (side) and 7 (top) of the opening xrecord (COpeningXrecData.h),
// decimal text, -1 for none.
#pragma once

#include "records/CPrWindow.h"

// Data part of the bay-window record.
struct tagPrBayWindow {
  tagPrBayWindow() { ClearData(); }
  void ClearData() { m_lBottomSlabStructID = m_lSideSlabStructID = m_lTopSlabStructID = -1; }
  // A failed read of the opening xrecord keeps the ids.
  void _GetDataFrom(const AcDbEntity* entity);
  // Writes the whole opening xrecord (its other items read back first).
  void _SetDataTo(AcDbEntity* entity) const;

  long m_lBottomSlabStructID;
  long m_lSideSlabStructID;
  long m_lTopSlabStructID;
};

class CPrBayWindow : public CPrWindow, public tagPrBayWindow {
public:
  CPrBayWindow() = default;
  CPrBayWindow(const CPrBayWindow&) = default;
  CPrBayWindow& operator=(const CPrBayWindow&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  static long GetBottomSlabStructID(const AcDbEntity* entity);
  static long GetSideSlabStructID(const AcDbEntity* entity);
  static long GetTopSlabStructID(const AcDbEntity* entity);
  static void SetBottomSlabStructID(AcDbEntity* entity, long id);
  static void SetSideSlabStructID(AcDbEntity* entity, long id);
  static void SetTopSlabStructID(AcDbEntity* entity, long id);
};
