// WeatherViews.cpp - node display and unit switch of the annual weather dialog's panes.
#include "weather/WeatherViews.h"

#include "weather/CGraphObject.h"
#include "weather/CShowQNFHRstGrid.h"
#include "weather/WeatherChartFill.h"
#include "weather/WeatherFmt.h"
#include "weather/WeatherTree.h"

#include "base/AdsOut.h"
#include "ui/CComboBox.h"

#include <filesystem>

void ShowWeatherNode(SWeatherViews& views, HTREEITEM item) {
  const SBaseLoad* record = WeatherTreeRecord(views.tree, item);
  if (!record)
    return;
  const int type = record->GetType();
  if (type == 6 || type == 7) {
    views.displayList.SetCurSel(0);
    views.displayList.EnableWindow(false);
    views.chart.SetGraphType(CGraphObject::kLine);
  } else if (type == 8) {
    if (views.quantity == 4 || views.quantity == 5) {
      views.displayList.SetCurSel(1);
      views.displayList.EnableWindow(false);
    } else {
      views.displayList.EnableWindow(true);
    }
  }
  views.grid.FillFor(record, views.tree.GetItemText(item));
  views.grid.ApplyLevel(views.level);
  RefreshWeatherChart(views.chart, views.displayList, record, views.quantity, views.grid.GetUnit());
}

bool SwitchWeatherUnit(SWeatherViews& views, const std::string& fmtPath, int mode) {
  std::error_code ec;
  if (!std::filesystem::exists(fmtPath, ec)) {
    adsout << "\n单位转换失败,未找到气象数据文本文件WEATHER.FMT!\n";
    return false;
  }
  if ((mode != 0 && mode != 1) || !FillYearWeather(fmtPath, mode == 0)) {
    adsout << "\n单位转换失败!\n";
    return false;
  }
  HTREEITEM selected = views.tree.GetSelectedItem();
  if (!selected)
    selected = views.tree.GetRootItem();
  const std::string text = selected ? views.tree.GetItemText(selected) : std::string();
  FillWeatherTree(views.tree, g_yearPubLoad);
  views.grid.SetUnit(mode);
  HTREEITEM found = FindWeatherTreeItem(views.tree, text);
  if (!found) {
    adsout << "\n单位转换失败!\n";
    return false;
  }
  views.tree.SelectItem(found);
  ShowWeatherNode(views, found);
  return true;
}
