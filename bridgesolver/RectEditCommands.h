// RectEditCommands.h - the commands that change existing material rectangles (CPBH numbers them,
// SXBL sets their output scale, RQBJ sets the kind of the sides picked, KQCS writes the air values into their air sides) and JWDC1, the
// field and linear heat transfer of rectangles with plain lines on the baseline layer.
#pragma once

// The numbering counter of CPBH (0 at load) and the output scale of SXBL (-1 at load: read again).
int GetRectNumberCounter();
double GetRectOutputScale();
// Both back to their values at load.
void ResetRectEditCommands();

void CmdCPBH();
void CmdSXBL();
void CmdKQCS();
void CmdRQBJ();
void CmdJWDC1();
