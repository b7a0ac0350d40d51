// CFilterItem.h - an element filter written in a rule text: an element name with the orientations
// in brackets, such as "外墙（东，西）".
//
// Orientations are Vesk::OrientType codes: 0 east, 1 south, 2 west, 3 north, 4 up, 5 down. Without
// bracketed orientations, or when none of the bracketed pieces names one, the element's defaults
// apply (CustomOrient).
#pragma once

#include <string>
#include <vector>

class CFilterItem {
public:
  // A null or empty text gives an empty name and no orientations. Otherwise the trimmed text is cut
  // at "(", "（", ")" and "）" into its non-empty pieces: the first is the name; the second is cut at
  // "," and "，", and each piece beginning with 东, 南, 西, 北, 上 or 下 adds its orientation.
  explicit CFilterItem(const char* text);

  // The defaults of the name: "外墙" east, west, south, north; "屋顶" and "凸窗顶板" up; any other
  // name all six, east, west, south, north, up, down.
  void CustomOrient();

  const std::string& GetName() const { return m_sName; }
  const std::vector<int>& GetOrients() const { return m_orients; }

private:
  std::string m_sName;
  std::vector<int> m_orients;
};
