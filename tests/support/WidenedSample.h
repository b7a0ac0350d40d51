// WidenedSample.h - the residential sample with the windows of its north facade widened: the building
// whose north facade and north bays lie just above the window-to-wall ratio limit (2189 mm: each
// north room of 3.6 m x 3 m with a window 1.5 m high at 0.304, against 0.30), on which the tests
// show that a failing ratio never reads as its limit.
#pragma once

#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <string>

namespace testsupport {

// mm: the sample's north windows (C3N, C4N: 1260 wide, 1500 high).
inline constexpr double kSampleNorthWindowWidth = 1260.0;

// Widens every window of the north facade of the sample's drawing at `path` (the openings turned half
// a turn, C3N and C4N) to `width` mm; false when the drawing does not hold the four the sample has.
inline bool WidenNorthWindows(const std::string& path, double width) {
  std::string text;
  if (!ReadFileBytes(path, text))
    return false;
  const std::string sampleWidth = "<i c=\"41\" v=\"1260\" />";
  int widened = 0;
  for (size_t at = text.find("<object class=\"TDbOpening\""); at != std::string::npos;
       at = text.find("<object class=\"TDbOpening\"", at + 1)) {
    const size_t end = text.find("</object>", at);
    const std::string block = text.substr(at, end - at);
    const bool north = block.find("<i c=\"50\" v=\"3.141592653589793\" />") != std::string::npos &&
                       (block.find("v=\"C3N\"") != std::string::npos || block.find("v=\"C4N\"") != std::string::npos);
    const size_t w = block.find(sampleWidth);
    if (!north || w == std::string::npos)
      continue;
    text.replace(at + w, sampleWidth.size(), StrFormat("<i c=\"41\" v=\"%.0f\" />", width));
    ++widened;
  }
  return widened == 4 && WriteFileAtomic(path, text);
}

} // namespace testsupport
