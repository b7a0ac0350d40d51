// ColorIndex.h - the RGB colour of an index of the host's 256-colour table, as the grids draw
// colour swatches.
#pragma once

#include "ui/UiDefs.h"

// Our own table: 1 to 7 are red, yellow, green, cyan, blue, magenta and black (drawn on white);
// 8 and 9 dark and light grey; 10 to 249 are 24 hues 15 degrees apart from red, each in ten steps
// (even steps full colour, odd steps half saturated; brightness 100, 80, 60, 50, 30 % by pairs);
// 250 to 255 greys from dark to white. 0 (by block) and 256 (by layer) and anything else outside
// 1 to 255 draw black.
COLORREF ColorToRGB(int index);
