// AcedColorDialog.cpp - the colour index at a prompt.
#include "cad/AcedColorDialog.h"

#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

bool acedSetColorDialog(int& color, bool allowMetaColor, int curLayerColor) {
  const int low = allowMetaColor ? 0 : 1;
  const int high = allowMetaColor ? 256 : 255;
  const std::string prompt = StrFormat("\n颜色号 (%d-%d, 随层为 %d) <%d>: ", low, high, curLayerColor, color);
  for (;;) {
    int value = 0;
    const int rc = acedGetInt(prompt.c_str(), &value);
    if (rc != RTNORM)
      return false;
    if (value >= low && value <= high) {
      color = value;
      return true;
    }
    adsout << StrFormat("\n颜色号须在 %d 到 %d 之间。", low, high);
  }
}
