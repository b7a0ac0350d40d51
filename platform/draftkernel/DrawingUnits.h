// DrawingUnits.h - conversion between drawing units and millimetres.
//
// Drawings of the suite are drawn in millimetres: one drawing unit is one millimetre in every
// drawing, so both conversions return the value as it is. The drawing is named so that callers
// state which drawing's units they mean; it is not consulted.
#pragma once

class AcDbDatabase;

// Millimetres in `value` drawing units of the drawing `db` (null: the current drawing).
double dbMU2MM(double value, const AcDbDatabase* db = nullptr);
// Drawing units of the drawing `db` in `value` millimetres (null: the current drawing).
double dbMM2MU(double value, const AcDbDatabase* db = nullptr);
// Square metres in `value` square drawing units of the drawing `db` (null: the current drawing).
double dbMU2M_SQ(double value, const AcDbDatabase* db = nullptr);
