// CGridCellColor.h - the colours a grid export gives each cell.
//
// Derived classes colour by row and column (the row counted from 0 at the first row below the
// header). Colours are 0x00BBGGRR values; the base gives black text on white.
#pragma once

class CGridCellColor {
public:
  virtual ~CGridCellColor();
  virtual unsigned long GetTextColor(int row, int col);
  virtual unsigned long GetBackColor(int row, int col);
};
