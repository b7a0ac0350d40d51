// SheetFormats.h - values and formats of spreadsheet cells.
//
// Colours are in the spreadsheet's 0x00BBGGRR order; alignments and border styles take the
// spreadsheet object model's constants (horizontal: 1 general, -4131 left, -4108 centre,
// -4152 right; vertical: -4160 top, -4108 centre, -4107 bottom; line style: 1 continuous,
// -4115 dash, -4118 dot, -4119 double, -4142 none; weight: 1 hairline, 2 thin, -4138 medium,
// 4 thick). Sizes are points; column widths are characters of the standard font.
#pragma once

#include <cstdint>
#include <string>

namespace office {

constexpr uint32_t kNoSheetColor = 0xFF000000u;

struct CellValue {
  enum Kind { Empty, Number, Text, Bool };
  Kind kind = Empty;
  double number = 0;
  std::string text;
  bool operator==(const CellValue&) const = default;
};

// One cell border edge.
struct SheetBorder {
  int lineStyle = -4142; // -4142 none
  int weight = 2;        // thin
  bool operator==(const SheetBorder&) const = default;
};

struct CellStyle {
  uint32_t fontColor = kNoSheetColor; // automatic
  bool bold = false;
  bool italic = false;
  double fontSize = 0;                // 0 = the workbook's default (11 pt)
  std::string fontName;               // empty = default
  uint32_t fill = kNoSheetColor;      // no fill
  SheetBorder left, top, right, bottom;
  int hAlign = 1;                     // general
  int vAlign = -4107;                 // bottom
  bool wrap = false;
  std::string numberFormat = "General";
  bool operator==(const CellStyle&) const = default;
};

} // namespace office
