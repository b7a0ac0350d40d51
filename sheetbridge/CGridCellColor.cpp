// CGridCellColor.cpp - default cell colours of a grid export: black on white.
#include "CGridCellColor.h"

CGridCellColor::~CGridCellColor() = default;

unsigned long CGridCellColor::GetTextColor(int, int) { return 0x000000; }

unsigned long CGridCellColor::GetBackColor(int, int) { return 0xFFFFFF; }
