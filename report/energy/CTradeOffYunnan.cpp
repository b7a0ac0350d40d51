// CTradeOffYunnan.cpp - the whole-energy report of the Yunnan standard in the trade-off section:
// the chapters of domestic hot water, lighting, power equipment and the whole-energy composition,
// mostly documents of the installation filled by keyword, with the lighting power density and
// power-equipment tables of the section's own, and the named cells of the result workbook with
// the charts drawn from them.
#include "energy/CTradeOffReport.h"

#include "forms/TemplateFiles.h"

#include "rules/items/CRTradeOffItem.h"

#include "app/CurWorkSet.h"
#include "draftkernel/XStringList.h"
#include "foundation/XList.h"
#include "model/SEBuilding.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CPowerEquipParaMgr.h"
#include "settings/TWorkSet.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"

#include "office/OfficeError.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kStem = "云南省(DBJ 53_T-39-2011)(全能耗)-";
constexpr const char* kResidentialTail = "-居建";

// The document's file name: the residential form for residential projects when it is installed, else
// the plain one.
std::string PartName(const std::string& tail, const char* ext, bool residentialForm) {
  const std::string plain = kStem + tail + ext;
  const TWorkSet* ws = GetCurWorkSet();
  if (!residentialForm || !ws || ws->m_curEnvSetting.GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL)
    return plain;
  const std::string residential = kStem + tail + kResidentialTail + ext;
  std::string path;
  return FindStdTemplate(residential, path) ? residential : plain;
}

} // namespace

bool CTradeOffReport::PasteYunnanDocument(CRTradeOffItem& item, const std::string& tail, bool residentialForm) {
  return FillAndPasteTemplate(item, PartName(tail, ".doc", residentialForm));
}

bool CTradeOffReport::WriteYunnanSourceComposition(CRTradeOffItem& item) {
  return PasteYunnanDocument(item, "冷热源-能耗组成表", true);
}

bool CTradeOffReport::WriteYunnanWholeEnergy(CRTradeOffItem& item, int& counter, int level) {
  CWordWriter& w = m_report.m_writer;
  const char* chapters[] = {"生活热水能耗计算", "照明能耗计算", "动力能耗计算", "全能耗组成"};
  for (int i = 0; i < 4; ++i) {
    w.AppendHeading(chapters[i], level, true);
    ++counter;
    switch (i) {
    case 0:
      WriteYunnanHotWater(item, level + 1);
      break;
    case 1:
      WriteYunnanLighting(item, level + 1);
      break;
    case 2:
      WriteYunnanPower(item, level + 1);
      break;
    default:
      WriteYunnanTotal(item, level + 1);
      break;
    }
  }
  return true;
}

bool CTradeOffReport::WriteYunnanHotWater(CRTradeOffItem& item, int level) {
  CWordWriter& w = m_report.m_writer;
  for (const char* heading : {"依据说明", "计算条件", "计算结果"}) {
    w.AppendHeading(heading, level, true);
    PasteYunnanDocument(item, std::string("生活热水-") + heading, false);
  }
  return true;
}

bool CTradeOffReport::WriteYunnanLighting(CRTradeOffItem& item, int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("依据说明", level, true);
  PasteYunnanDocument(item, "照明-依据说明", false);
  w.AppendHeading("计算条件", level, true);
  PasteYunnanDocument(item, "照明-计算条件", false);
  w.AppendHeading("灯具选型", level, true);
  WriteLightingDensityTable(item);
  w.AppendHeading("计算结果", level, true);
  PasteYunnanDocument(item, "照明-计算结果", false);
  return true;
}

bool CTradeOffReport::WriteYunnanPower(CRTradeOffItem& item, int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("依据说明", level, true);
  PasteYunnanDocument(item, "动力-依据说明", true);
  w.AppendHeading("计算条件", level, true);
  PasteYunnanDocument(item, "动力-计算条件", true);
  w.AppendHeading("动力设备规格参数及节能措施", level, true);
  WritePowerEquipSections(item, level + 1);
  w.AppendHeading("计算结果", level, true);
  PasteYunnanDocument(item, "动力-计算结果", false);
  return true;
}

bool CTradeOffReport::WriteYunnanTotal(CRTradeOffItem& item, int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("全能耗计算结果", level, true);
  PasteYunnanDocument(item, "计算结果", true);
  CExcelApp app;
  app.SetDisplay(false);
  if (!app.Initialize())
    return false;
  const std::string name = PartName("计算结果", ".xls", true);
  std::string path;
  if (!FindStdTemplate(name, path)) {
    adsout << "\n缺少模板文件：" << name;
    app.Quit();
    return false;
  }
  try {
    CExcelBook book = app.AddBook(path.c_str());
    std::vector<std::string> names;
    book.GetNamedCellNames(names);
    for (const std::string& cell : names)
      if (cell.find("图表") == std::string::npos)
        book.SetNamedCellValue(cell, ResolveEnergyKey(item, cell));
    // The three charts of the first sheet, drawn from the cells just filled, one after the other. A
    // chart that cannot be drawn is named on the command line and leaves no picture.
    CExcelSheet sheet = book.GetSheet(1);
    const char* const charts[] = {"图表 1", "图表 2", "图表 3"};
    for (int i = 0; i < 3; ++i) {
      try {
        sheet.ActivateChartObject(charts[i]);
        book.CopyActiveChart();
        w.PasteIntoDocument();
      } catch (const office::OfficeError& e) {
        adsout << "\n" << name << "的" << charts[i] << "未能复制到报告中：" << e.what();
      }
      w.GoToEnd();
      w.GoToStoryEnd();
      if (i > 0)
        w.TypeText("\n");
    }
    book.Close();
  } catch (...) {
    app.Quit();
    throw;
  }
  app.Quit();
  return true;
}

bool CTradeOffReport::WriteLightingDensityTable(CRTradeOffItem& /*item*/) {
  SEBuilding* building = m_report.m_pBuilding;
  TWorkSet* ws = building ? building->GetWorkSet() : nullptr;
  if (!ws)
    return false;
  XStringList names;
  XList<double> areas(1);
  building->GetSpaceUsages(names, areas);
  if (names.Length() == 0 || names.Length() != areas.Length())
    return false;
  CWordWriter& w = m_report.m_writer;
  const std::vector<double> widths = {169.8, 41.88, 133.86, 133.86};
  const std::vector<std::string> header = {"房间类型名称", "面积(㎡)", "设计建筑\r\n照明功率密度\r\n(W/m2)",
                                           "参照建筑\r\n照明功率密度\r\n(W/m2)"};
  CWordTable table = w.AddTableWithHeader(names.Length() + 1, 4, widths, header, 1);
  table.SetColumnAlign(2, 1);
  const CRoomTypeList* list = CWorkSetRoomTypes::Of(ws);
  for (int i = 0; i < names.Length(); ++i) {
    const int row = i + 2;
    const std::string name = names[i];
    table.SetCellText(row, 1, name);
    table.SetCellDouble(row, 2, areas[i], 2);
    const CPrRoomType* rt = list ? list->GetRoomType(name.c_str()) : nullptr;
    if (!rt)
      continue;
    // A lighting density the room type's space file left empty reads "－", not the record's default.
    for (const bool design : {true, false})
      table.SetCellText(row, design ? 3 : 4,
                        rt->HasFieldValue(CPrRoomType::kFieldLight, design) ? StrFormat("%.2f", rt->GetLightQ(design))
                                                                            : std::string("－"));
  }
  w.GoToStoryEnd();
  w.TypeText("\n");
  return true;
}

bool CTradeOffReport::WritePowerEquipSections(CRTradeOffItem& /*item*/, int level) {
  SEBuilding* building = m_report.m_pBuilding;
  TWorkSet* ws = building ? building->GetWorkSet() : nullptr;
  if (!ws)
    return false;
  CWordWriter& w = m_report.m_writer;
  const CDornParaOther& p = ws->m_dornOptions.ParaOther;
  const struct {
    const char* title;
    const CPowerEquipParaMgr* list;
  } sections[] = {{"曳引式电梯", &p.TraTypeEle},
                  {"液压式电梯", &p.HydrLift},
                  {"自动扶梯", &p.Escalator},
                  {"水泵", &p.Pump},
                  {"风机", &p.Fan}};
  for (const auto& s : sections) {
    w.AppendHeading(s.title, level, true);
    WritePowerEquipTable(*s.list);
  }
  return true;
}

bool CTradeOffReport::WritePowerEquipTable(const CPowerEquipParaMgr& list) {
  SEBuilding* building = m_report.m_pBuilding;
  if (!building || !building->GetWorkSet() || list.Length() == 0)
    return false;
  std::vector<double> widths = {113.2, 48.96, 51.51, 48.96};
  std::vector<std::string> header = {"名称", "额定功率(kW)", "数量", "总功率(kW)"};
  // The measures that have a title (by the first entry), in the order A to E.
  const CPowerEquipPara& first = list[0];
  const std::string titles[5] = {first.GetEnergySavingMethodNameA(), first.GetEnergySavingMethodNameB(),
                                 first.GetEnergySavingMethodNameC(), first.GetEnergySavingMethodNameD(),
                                 first.GetEnergySavingMethodNameE()};
  std::vector<int> measures;
  for (int m = 0; m < 5; ++m)
    if (!titles[m].empty()) {
      measures.push_back(m);
      widths.push_back(48.96);
      header.push_back(titles[m]);
    }
  CWordWriter& w = m_report.m_writer;
  const int cols = static_cast<int>(header.size());
  CWordTable table = w.AddTableWithHeader(list.Length() + 1, cols, widths, header, 1);
  table.SetColumnAlign(2, 1);
  for (int i = 0; i < list.Length(); ++i) {
    const CPowerEquipPara& e = list[i];
    const int row = i + 2;
    const int has[5] = {e.bHas_a, e.bHas_b, e.bHas_c, e.bHas_d, e.bHas_e};
    table.SetCellText(row, 1, e.Name);
    table.SetCellDouble(row, 2, e.nPower, 2);
    table.SetCellText(row, 3, StrFormat("%d", e.nCount));
    table.SetCellDouble(row, 4, static_cast<double>(e.nCount) * e.nPower, 2);
    for (size_t c = 0; c < measures.size(); ++c)
      table.SetCellText(row, 5 + static_cast<int>(c), has[measures[c]] ? "有" : "无");
  }
  w.GoToStoryEnd();
  w.TypeText("\n");
  return true;
}
