// AcedColorDialog.h - the host's colour dialog, headless: the colour index is asked at a prompt.
#pragma once

// Offers `color` (an index of the host's 256-colour table) for change. The answer is a number
// from 1 to 255, or 0 (by block) and 256 (by layer) when `allowMetaColor`; Enter keeps the colour
// and an answer out of range is asked again. `curLayerColor` is the colour shown for "by layer".
// True with `color` set when a colour was chosen; false (colour unchanged) on Enter or cancel.
bool acedSetColorDialog(int& color, bool allowMetaColor, int curLayerColor);
