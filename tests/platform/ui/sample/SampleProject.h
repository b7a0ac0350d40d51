// SampleProject.h - what the sample settings dialog edits: a small project record, and the ids and
// templates of its pages.
#pragma once

#include <string>
#include <vector>

struct SampleLayer {
  std::string name;
  std::string thickness; // mm
  std::string material;
  bool operator==(const SampleLayer&) const = default;
};

struct SampleProject {
  std::string name = "办公楼";
  double height = 3.0; // storey height (m)
  int kind = 0;        // 0 residential, 1 public
  bool autoCalc = false;
  int orientation = 0; // 0 south, 1 east, 2 west
  std::string weatherFile;
  std::vector<SampleLayer> layers = {{"钢筋混凝土", "200", "混凝土"}, {"抹灰", "20", "砖"}};
  std::vector<std::string> checkedParts;
};

enum SampleIds {
  IDD_SAMPLE_GENERAL = 3001,
  IDC_NAME = 3011,
  IDC_HEIGHT = 3012,
  IDC_KIND = 3013,
  IDC_AUTO = 3014,
  IDC_SOUTH = 3015,
  IDC_EAST = 3016,
  IDC_WEST = 3017,
  IDC_BROWSE = 3018,
  IDC_FILE = 3019,
  IDD_SAMPLE_LAYERS = 3002,
  IDC_PARTS = 3021,
  IDC_LAYERS = 3022,
};

// Registers the page templates under `module`.
void RegisterSampleTemplates(const char* module);
