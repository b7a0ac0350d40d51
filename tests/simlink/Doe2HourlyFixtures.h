// Doe2HourlyFixtures.h - synthetic result-file pieces for the readers of the hourly loads: SS-A
// summaries, the pages of an hourly report and the binary hourly file, laid out from the layouts
// the readers work to (no output of a real run is at hand).
//
// Text layout: an SS-A report starts with its header line (the label from character 47, then
// "WEATHER ..."), its " TOTAL" line holds cooling MWh at (6, 9) and heating MWh at (53, 15), its
// " MAX" line the peaks at (39, 14) and (90, 14). A page of an hourly report is its header line
// (" HR-" + label, "= HOURLY-REPORT" at character 18 for short labels, 85 blanks, "PAGE  1 -  1"),
// 8 header lines, 24 hour lines (7 characters, then three values of 14 characters), a footer line
// and a page break line starting with "1"; after the last page a closing line and a page break.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace hourly {

inline std::string Pad(std::string s, size_t width) {
  if (s.size() < width)
    s.append(width - s.size(), ' ');
  return s;
}

inline std::string Num(double v, int width, int decimals = 1) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

// An SS-A report; `weather` false leaves "WEATHER" out of the header.
inline std::string SsaReport(const std::string& label, double coolMwh, double heatMwh, double coolPeak, double heatPeak,
                             bool weather = true) {
  std::string s = " REPORT- SS-A  SYSTEM MONTHLY LOADS SUMMARY FOR " + label;
  if (weather)
    s += "   WEATHER FILE- BEIJING";
  s += "\n\n  MONTH  COOLING ENERGY  ...\n";
  std::string total = Pad(" TOTAL", 6) + Num(coolMwh, 9, 3);
  total = Pad(total, 53) + Num(heatMwh, 15, 3) + "\n";
  std::string max = Pad(" MAX", 39) + Num(coolPeak, 14, 3);
  max = Pad(max, 90) + Num(heatPeak, 14, 3) + "\n";
  return s + total + max;
}

// The header line of an hourly report page.
inline std::string PageHeader(const std::string& label) {
  return Pad(" HR-" + label, 18) + "= HOURLY-REPORT" + std::string(85, ' ') + "PAGE  1 -  1";
}

// Values of hour h (0 to 8759) of a report: three numbers in W (or the report's units).
using HourValues = std::function<std::vector<double>(int h)>;

// An hourly report of `days` pages; hour line k of day d carries the values of hour d × 24 + k.
inline std::string HourlyReport(const std::string& label, const HourValues& values, int days = 365) {
  std::string s;
  for (int d = 0; d < days; ++d) {
    s += PageHeader(label) + "\n";
    for (int i = 0; i < 8; ++i)
      s += "   MONTH DAY HOUR  HEADER " + std::to_string(i) + "\n";
    for (int k = 0; k < 24; ++k) {
      const int h = d * 24 + k;
      std::string line = Num(d + 1, 3, 0) + Num(k + 1, 4, 0);
      for (double v : values(h))
        line += Num(v, 14);
      s += line + "\n";
    }
    s += "   footer\n1\n";
  }
  // The reader passes over the line after the last page break; a page break after it ends the
  // report before the next one starts.
  return s + " END OF HOURLY REPORT\n1\n";
}

// The binary hourly file: blocks named as given, `count(h)` values per hour, value j of hour h from
// `value(h, j)`, as 32-bit floats in Btu/h.
struct BinFile {
  std::vector<std::string> blocks; // names in code page 936
  std::function<int(int h)> count = [](int) { return 6; };
  std::function<float(int h, int j)> value = [](int, int) { return 0.0f; };
  int listLength = 3;

  static void Int(std::string& s, int32_t v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
      s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  static void Float(std::string& s, float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    Int(s, v);
  }
  std::string Bytes() const {
    std::string s(256, '\x11');
    std::string n;
    Int(n, static_cast<int32_t>(blocks.size()));
    s.replace(4, 4, n);
    for (const std::string& name : blocks) {
      std::string fixed(180, '\x22');
      std::string padded = name;
      padded.resize(16, '\0');
      fixed.replace(4, 16, padded);
      s += fixed;
      Int(s, 7);
      s += std::string(16, '\x33');
      Int(s, 9);
      Int(s, listLength);
      for (int i = 0; i < listLength; ++i)
        Int(s, i);
      Int(s, 5);
    }
    for (int h = 0; h < 8760; ++h) {
      for (int i = 0; i < 5; ++i)
        Int(s, h);
      const int m = count(h);
      Int(s, m);
      for (int j = 0; j < m; ++j)
        Float(s, value(h, j));
      Int(s, 4 + 4 * m);
    }
    s += std::string(32, '\x44');
    return s;
  }
};

} // namespace hourly
