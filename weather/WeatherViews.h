// WeatherViews.h - the panes of the annual weather dialog working together: a tree node shown in
// the table and the chart, and the switch between SI and inch-pound units, which reads the weather
// file again, rebuilds the tree and shows the node of the same text.
#pragma once

#include "ui/CTreeCtrl.h"

#include <string>

class CComboBox;
class CGraphObject;
class CShowQNFHRstGrid;

struct SWeatherViews {
  CTreeCtrl& tree;
  CShowQNFHRstGrid& grid;
  CGraphObject& chart;
  CComboBox& displayList; // "折线图", "柱状图"
  int quantity = 0;       // the chart's quantity code
  int level = 3;          // the table's fold level (0 all)
};

// Fills the table for `item` under its text, sets the display-type list (a day or a month: line,
// disabled; the year: bars and disabled for radiation, else enabled as it is), folds the table to
// the level and refills the chart.
void ShowWeatherNode(SWeatherViews& views, HTREEITEM item);

// Reads `fmtPath` again in `mode` (0 SI, 1 inch-pound) into the weather year, rebuilds the tree,
// stores the mode in the table and shows the first node whose text is that of the node selected
// before (the root's when none was). On failure writes the message on the command line and returns
// false; a missing file or a bad mode leaves the views unchanged.
bool SwitchWeatherUnit(SWeatherViews& views, const std::string& fmtPath, int mode);
