// XGraphArchiveFuzzer.cpp - curve chart archives: refused with the chart left as it was, or read
// into a chart that paints and saves an archive which reads back and saves again to the same bytes.
#include "FuzzSupport.h"

#include "xgraph/CXGraph.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::WriteInput(fuzz::Text(data, size), "input.xga");
  CXGraph chart;
  if (!chart.Load(input)) {
    fuzz::Require(chart.GetCurveCount() == 0 && chart.GetXAxisCount() == 0 && chart.GetYAxisCount() == 0 &&
                      chart.Objects().size() == 1 && chart.m_crBackColor == 0x00FFFFFFu,
                  "a refused archive leaves the chart as it was");
    return 0;
  }
  Gdiplus::Bitmap picture(200, 150);
  chart.Render(picture); // whatever was read paints without reading outside its points
  const std::string first = fuzz::Folder() + "first.xga";
  const std::string second = fuzz::Folder() + "second.xga";
  fuzz::Require(chart.Save(first, PERSIST_PROPERTIES | PERSIST_DATA | PERSIST_OBJECTS), "a chart read saves");
  CXGraph again;
  fuzz::Require(again.Load(first), "a saved archive reads back");
  fuzz::Require(again.Save(second, PERSIST_PROPERTIES | PERSIST_DATA | PERSIST_OBJECTS), "and saves again");
  std::string a, b;
  fuzz::Require(ReadFileBytes(first, a) && ReadFileBytes(second, b) && a == b, "saving keeps every byte");
  return 0;
}
