// CEnergyResultPage.h - the energy-efficiency result page: an HTML template of the applied standard
// copied line by line, its placeholder lines replaced by the values of the current calculation.
//
// A placeholder is a line that reads "<?--KEY-->" once trimmed; it is replaced, whole, by the value
// of KEY: a plant capacity, a dwelling heating bookmark (energy kind 33), a saving rate, a building
// attribute (energy kind 23), a base ("基础建筑KEY") or reference ("参照建筑KEY") building value, or
// the design building's value of the result type named KEY. A value that cannot be found shows "-"
// (a building attribute "－"). The lines "标识建筑", "比对建筑" and "比对节能率(%)" become the
// buildings' display names. The page is written as UTF-8 (templates are UTF-8; one in code page 936
// is converted).
#pragma once

#include "simulation/CEnergyResultData.h"

#include <string>

class XStringList;

class CEnergyResultPage {
public:
  CEnergyResultPage(SEBuilding* building, CRTradeOffItem* item) : m_data(building, item) {}
  virtual ~CEnergyResultPage() = default;

  // Appends the filled lines of the standard's template; false, nothing appended (after the message
  // on the command line), when the template is missing or cannot be read.
  bool FillTemplate(XStringList& lines);
  // Writes the lines, each followed by "\n", to GetEnergyResultPagePath, whole or not at all; false,
  // after the reason on the command line, when it could not be written.
  bool WritePage(XStringList& lines);

  // The value a placeholder line stands for; `line` as read, `trimmed` without surrounding blanks.
  std::string PlaceholderValue(const std::string& line, const std::string& trimmed, bool kind33, bool kind23,
                               bool allAirHeatPump) const;

  CEnergyResultData& Data() { return m_data; }

private:
  CEnergyResultData m_data;
};

// The result template of the applied standard: its result document's name with ".doc" turned into
// ".htm", in "sys\html\". Empty, after "\n缺少模板文件：" and the name on the command line, when there
// is none.
std::string GetEnergyResultTemplate();
