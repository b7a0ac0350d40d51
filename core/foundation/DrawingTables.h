// DrawingTables.h - drawing tables of the program's look, placed with the pointer.
//
// A table (TDbSheet) is made with InitQelTable and placed with PlaceDbSheet, which drags its outline
// (CSheetJig) until the user picks the insertion point; its title, when it has one, is written as a
// text 1.5 drawing-scale units above the table.
#pragma once

class TDbSheet;

// The table's look: rows x cols cells 8 mm high and 20 mm wide (paper mm), grid colour 255, line
// type 1, centred text in the program's standard text style (kind 7, made in the working drawing
// when the table is placed there), flag 0, margin 0.2 mm, text height 3.5 mm; no column heads; the extra text cell
// "256"; the title shown with its text when one is given (null or empty: no title). False, the table
// left as it was, for a count below 1.
bool InitQelTable(TDbSheet& sheet, int rows, int cols, const char* title);

// Drags the table's outline with the prompt "\n指定数据表插入点:". Picked: the table goes into the
// current space with its insertion point at the picked point (z 0), and the title, when given (not
// null, not empty), as a text of height 3.5 in the standard text style at the insertion point raised
// by 1.5 x DrawingOutputScale(); returns 5100. Otherwise returns the drag's answer (5000 Enter,
// -5002 cancelled ...) and, when deleteOnCancel is set, deletes the table; without the flag the
// table stays the caller's. A drawing that cannot take the table gives -5001 (the table deleted as on
// a cancel when the flag is set). A null table, or one that is in a drawing already, gives -5001 and
// nothing else happens.
int PlaceDbSheet(TDbSheet* sheet, const char* title, int deleteOnCancel);

// The drawing scale of the working drawing (drawing units per paper unit). In a layout's paper space
// (TILEMODE 0 and CVPORT 1) it is 1, or the real value of the drawing variable that the library's
// settings name (archSet.m_sScaleVar) when the drawing has it, 1 again when that is below 1e-6.
// Otherwise the scale the drawing's configuration record keeps (TDbConfig::GetScale, read and
// closed again), or the library's default scale (archSet.m_dDefaultScale) when the drawing keeps
// none.
double DrawingOutputScale();
