// COpeningTbl.h - the table of the building's external windows (外窗表) as a drawing table: one
// block of rows per facade (东向, 西向, 南向, 北向), one row per window type with its size, storeys,
// count, area of one window and total area (m²).
//
// Row 0 of the table is its column head; the blocks follow from row 1. A block's first column holds
// the facade's name and total window area on two lines, merged over the block's rows.
#pragma once

class SEBuilding;
class TDbSheet;

class COpeningTbl {
public:
  // The other-option bit of the standard that the window statistics run without.
  static constexpr int kStatOffFlag = 4096;
  static constexpr int kColumns = 7;

  // `building`: a model prepared for the tools (metres, north turned); not owned.
  explicit COpeningTbl(SEBuilding* building) : m_pBuilding(building) {}
  COpeningTbl(const COpeningTbl&) = delete;
  COpeningTbl& operator=(const COpeningTbl&) = delete;
  virtual ~COpeningTbl() = default;

  // A new table owned by the caller, or null when the building has no external window. The
  // standard's other-option bit 4096 is off while the windows are counted and as it was afterwards.
  TDbSheet* BuildSheet();

private:
  SEBuilding* m_pBuilding;
};
