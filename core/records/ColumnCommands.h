// ColumnCommands.h - the commands that prepare columns for the thermal analysis: marking columns as
// thermal-bridge columns ("ZRQZ2") and turning columns into concrete pieces of the walls they stand
// in ("ZFQD"), with the wall splitting they use.
#pragma once

class PickSet;
class TDbColumn;
class TDbWall;
class XPoly2D;

// "ZRQZ2": the selected columns become thermal-bridge columns on the layer of "节能-热桥柱".
void MarkThermalBridgeColumnsCmd();
// "ZFQD": the walls at the selected columns are split at the columns' outlines, the pieces inside
// becoming concrete (material code 60); the columns used are erased and the concrete pieces are
// left as the pick-first selection.
void SplitWallsAtColumnsCmd();

// Splits the walls at one column (open for read). A thermal-bridge column splits every wall that
// meets its outline's bounding rectangle; another column the walls of its own list, a wall whose
// two end columns are one and the same column becoming concrete as a whole. Concrete pieces are
// added to `material`. True when any wall changed.
bool SplitWallsAtColumn(const TDbColumn* column, PickSet& material);
// Splits one wall (open for write) at a column outline: the pieces outside, then those inside,
// replace the wall - the first piece as the wall's own base line, each later one as a clone added
// to the current space with a copy of the wall's record - and the inside pieces become concrete and
// join `material`. False, the wall unchanged, when no part of it lies inside.
bool SplitWallByColumn(TDbWall* wall, const XPoly2D& outline, PickSet& material);
