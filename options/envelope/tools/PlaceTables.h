// PlaceTables.h - "插入图中" of the envelope tools: the table a dialog shows (a report list or a
// grid) becomes a drawing table of the program's look that the user drags into place.
//
// The table's first row holds the column heads, the rows below the list's lines or the grid's rows
// in order. Widths are paper millimetres: a list's first column 10 mm and the others as the
// program's table look sets them (20 mm); a grid's columns a quarter of their width in pixels.
#pragma once

class CListCtrl;
class CSGrid;
class TDbSheet;

// The table of a list control: header texts (each cut to 511 bytes of code page 936, the size of the
// header buffer), then one row per line, the title given (null or empty: none). Null, nothing made,
// for a list without columns. The caller owns the table.
TDbSheet* SheetFromList(const CListCtrl& list, const char* title);
// The table of a grid: column names as heads, then one row per grid row shown; null for a grid
// without columns.
TDbSheet* SheetFromGrid(const CSGrid& grid, const char* title);

// Builds the table and lets the user place it, `note` (null or empty: none) written above it; a
// cancelled placement deletes the table and leaves the drawing as it was. The caller hides its
// dialog around the call.
void PlaceListAsTable(const CListCtrl& list, const char* title, const char* note);
void PlaceGridAsTable(const CSGrid& grid, const char* title, const char* note);
