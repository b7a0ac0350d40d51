// GuangdongBook.cpp - the Guangdong calculation book: a template per building kind whose bookmarks
// take every chapter in a fixed order, each written by the section writer of its rule item in its
// template form, and the template's conclusion table over the chapters' verdicts.
//
// Chapters whose template form is not part of the program yet are not written; their check names
// conclude "未计算", so that the book never reads "满足" over a check it did not make.
#include "report/CEnergyReport.h"

#include "report/CBasicInfoReport.h"
#include "report/CRptOutSetDlg.h"
#include "report/CRptOutSettings.h"
#include "report/ReportCommands.h"
#include "report/ReportSupport.h"
#include "envelope/CAntiHotReport.h"
#include "envelope/CConstructTableReport.h"
#include "envelope/CDoorConstructionReport.h"
#include "envelope/CSkyWinTypeReport.h"
#include "envelope/CWinTableReport.h"
#include "envelope/CWinPerformanceReport.h"
#include "envelope/CWindowSealReport.h"
#include "envelope/CWinRatioReport.h"
#include "energy/CTradeOffReport.h"
#include "writer/CStopException.h"
#include "writer/CWordTable.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "app/ProgressMeter.h"
#include "foundation/CleanClipboard.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/EdPrompts.h"
#include "office/OfficeError.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fills the Guangdong calculation book in Word, from the choice of chapters to the overall
// verdict. ExportGuangdongReport asks for the chapters, evaluates the rule and passes a report to
// WriteGuangdongBook, which opens the template and then calls WriteGuangdong. That method walks
// the chapters in a fixed order, handing the section writers one shared row list. The conclusion
// table comes last because it reads the verdicts gathered in m_conclusions. The chapter titles are
// also the lookup keys of the output list, so both sides must spell them alike.
constexpr const char* kNotCalculated = "未计算";

// Whether a chapter is written: the Guangdong list of the drawing when the output may be chosen.
bool Enabled(bool chosen, const char* title) {
  // With no choice in force a chapter is on without its title being looked up.
  return !chosen || GetRptOutGdItemState(title) == CRptOutItem::kOn;
}

} // namespace

// Moves the meter before testing for the break, so the position shown is that of the chapter about
// to start. The exception has to be caught by the caller; WriteGuangdong does so in its inner try
// block.
void CheckUserBreak(int position) {
  SetProgPos(position);
  if (acedUsrBrk())
    throw CStopException();
}

std::string CEnergyReport::GetGuangdongTemplateName() const {
  return IsProjectType2() ? "广东-公共建筑节能计算书.dot" : "广东-居住建筑节能计算书.dot";
}

// Two nested try blocks separate two endings. A user break leaves only the inner one, so the
// partly filled document is still shown and the result stays true. Any other standard exception
// that reaches the outer block closes Word and returns false.
bool CEnergyReport::WriteGuangdong() {
  const bool pub = IsProjectType2();
  // The chapters follow the Guangdong list of the drawing when the output may be chosen (the check
  // dialog switches that off for its report: every chapter is written).
  CRptOutDoc* record = veskSet.IfCanSetRptOut() ? GetCurRptOutDoc() : nullptr;
  // An empty list counts as no choice at all, so a drawing whose list was never filled gets every
  // chapter instead of none.
  const bool useList = record && !record->m_gdItems.List().empty();
  auto on = [useList](const char* title) { return Enabled(useList, title); };
  // Verdicts and the construction mark live in the report object, so they are reset here;
  // otherwise a second run on the same object would list verdicts of the first.
  m_conclusions.clear();
  m_nConstructMark = 0;
  CConclusionRowList rows;
  bool ok = true;
  // The meter length is one more than the last position: 0 to 15 gives 16 steps for a public
  // building, 0 to 13 gives 14 for a residential one. Adding a chapter means changing the length,
  // finalPos and the positions passed to CheckUserBreak together.
  SetProgPosMeter(pub ? "输出广东公建节能计算书" : "输出广东居建节能计算书", 0, pub ? 16 : 14);
  const int finalPos = pub ? 15 : 13;
  try {
    adsout << "\n 开始输出...\n" << " 正在输出基本信息，请稍候...\n";
    try {
      CheckUserBreak(0);
      if (on("建筑信息")) {
        CBasicInfoReport basic(*this);
        basic.WriteGuangdong();
      }
      CheckUserBreak(1);
      if (on("建筑模型")) {
        m_writer.GoToBookmark("建筑模型");
        WriteModelPictures(false);
        WriteModelViewPicture(1);
      }
      CheckUserBreak(2);
      if (on("窗墙比"))
        if (CReportItem* item = FindItem("WinRatio")) {
          CWinRatioReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(3);
      if (on("屋顶"))
        if (CReportItem* item = FindItemByChsKey("屋顶构造")) {
          CRoofConstructTableReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(4);
      if (on("外墙"))
        if (CReportItem* item = FindItemByChsKey("外墙构造")) {
          CWallConstructTableReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(5);
      if (on("阳台门外门"))
        if (CReportItem* item = FindItem("DoorConstruction")) {
          CDoorConstructionReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(6);
      if (on("可开启面积"))
        if (CReportItem* item = FindItem("OpenArea")) {
          CWinTableReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(7);
      // The chapter needs exactly two children with "SkyWinType" as the second, and the writer
      // receives that child, not the skylight item itself. Any other shape skips the chapter.
      if (on("天窗"))
        if (CReportItem* sky = FindItem("SkyWindow"); sky && sky->GetChildren().Length() == 2 &&
                                                      EqualsNoCase(sky->GetChildren()[1].GetEnKey(), "SkyWinType")) {
          CSkyWinTypeReport writer(this);
          writer.WriteToTemplate(sky->GetChildren()[1], rows);
        }
      CheckUserBreak(8);
      if (on("隔热验算"))
        if (CReportItem* item = FindItem("AntiHot")) {
          CAntiHotReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(9);
      if (on("外窗热工"))
        if (CReportItem* item = FindItem("WinPerformance")) {
          CWinPerformanceReport writer(this);
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(10);
      // The bay-window slab table has no title of its own in the output list and follows the
      // switch of the exterior walls. Its position must be set before WriteToTemplate is called.
      if (on("外墙"))
        if (CReportItem* item = FindItemByChsKey("凸窗顶板2")) {
          CConstructTableReport writer(this);
          writer.SetTemplatePosition("凸窗板构造表位置");
          writer.WriteToTemplate(*item, rows);
        }
      CheckUserBreak(11);
      // From here the building kinds differ: public books have the overhanging floor and separate
      // window and curtain-wall airtightness items, while residential books have one "WindowSeal"
      // item written to bookmarks.
      if (pub) {
        if (on("挑空楼板"))
          if (CReportItem* item = FindItemByChsKey("挑空楼板构造")) {
            CConstructTableReport writer(this);
            writer.WriteToTemplate(*item, rows);
          }
        CheckUserBreak(12);
        if (on("外窗气密性"))
          if (CReportItem* item = FindItemByChsKey("外窗气密性")) {
            CWindowSealReport writer(this);
            writer.WriteToTemplate(*item, rows);
          }
        CheckUserBreak(13);
        // Curtain-wall airtightness shares the switch of window airtightness, so turning that
        // title off removes both tables.
        if (on("外窗气密性"))
          if (CReportItem* item = FindItemByChsKey("幕墙气密性")) {
            CWindowSealReport writer(this);
            writer.WriteToTemplate(*item, rows);
          }
        CheckUserBreak(14);
      } else {
        if (on("外窗气密性"))
          if (CReportItem* item = FindItem("WindowSeal")) {
            CWindowSealReport writer(this);
            writer.WriteToBookmarks(*item, rows);
          }
        CheckUserBreak(12);
      }
      if (on("综合评价"))
        if (auto* item = dynamic_cast<CRTradeOffItem*>(FindItem("TradeOff"))) {
          CTradeOffReport section(*this);
          section.WriteTradeOffCompareTable(*item, rows);
        }
      // A prescriptive book has no trade-off chapter: its title is blanked and the conclusion
      // heading takes the number "五".
      if (!m_bPerformance) {
        m_writer.SetBookmarkText("综合评价表标题", "");
        m_writer.SetBookmarkText("结论表标题序", "五");
      }
      CheckUserBreak(finalPos);
      // Must stay after the chapters, since the table lists only verdicts already in
      // m_conclusions. A user break jumps past it, so an interrupted book gets no overall verdict
      // from here.
      if (!veskSet.DoNotGiveResult() && on("结论"))
        WriteGuangdongConclusionTable("结论");
    } catch (const CStopException&) {
      adsout << "\n 用户中断!";
    }
    ResetProgPos();
    // A failure to set the default path is reported on its own and does not fail the run; without
    // this inner catch the outer handler would close the finished document.
    try {
      if (TWorkSet* ws = GetCurWorkSet())
        m_writer.SetDefaultFilePath(ws->GetFilePath());
    } catch (const office::OfficeError& e) {
      ShowOfficeErrorBox(e);
    }
    CleanClipboard();
    m_writer.SetVisible(true);
    adsout << "\n 输出完成.";
  } catch (const std::exception& e) {
    ok = false;
    ResetProgPos();
    // An Office error has its own message box; other exceptions show their plain text. The general
    // message follows in both cases.
    if (const auto* office = dynamic_cast<const office::OfficeError*>(&e))
      ShowOfficeErrorBox(*office);
    else
      AfxMessageBox(e.what(), MB_OK);
    AfxMessageBox("节能报告输出过程出现异常", MB_OK);
    if (m_writer.App())
      m_writer.Quit();
  }
  return ok;
}

// Works in two passes: it first collects the checks that have a real verdict, because the table
// must be sized before it is filled, then writes one row per check and the overall row. Without
// the bookmarked table it prints a message and writes no verdict.
void CEnergyReport::WriteGuangdongConclusionTable(const std::string& /*heading*/) {
  CWordTable table;
  if (!m_writer.GetBookmarkTable("结论表", table)) {
    adsout << " 找不到" << "结论表";
    return;
  }
  adsout << " 正在输出" << "结论表" << "，请稍候...\n";
  const bool pub = IsProjectType2();
  // These names are the keys of m_conclusions and set the row order. "综合评定" has to stay last in
  // both lists, because the prescriptive case removes it with pop_back.
  std::vector<std::string> names =
      pub ? std::vector<std::string>{"窗墙比", "屋顶", "外墙", "综合遮阳系数", "可开启面积", "外窗气密性",
                                     "幕墙气密性", "凸窗板", "天窗", "挑空楼板", "隔热验算", "综合评定"}
          : std::vector<std::string>{"窗墙比", "屋顶", "外墙", "综合遮阳系数", "可开启面积", "外窗气密性",
                                     "凸窗板", "天窗", "隔热验算", "综合评定"};
  if (!m_bPerformance)
    names.pop_back();
  std::vector<std::pair<std::string, std::string>> listed;
  for (const std::string& name : names) {
    const auto found = m_conclusions.find(name);
    // A check with no entry is treated like one whose text says "无": it gets no row and has no
    // effect on the overall verdict.
    const std::string text = found == m_conclusions.end() ? std::string() : found->second;
    if (!IsNoneText(text))
      listed.emplace_back(name, text);
  }
  // The template's table holds a header, one check row and the overall row: one row per listed check
  // between the two (n - k + 1 rows would let the overall row overwrite the last check).
  table.ResizeRows(static_cast<int>(listed.size()) + 2, 3, 1);
  // "满足" only when checks were listed and every one was met; a book that lists none judged nothing.
  bool satisfied = !listed.empty();
  // Row 1 is the header. With three listed checks the table has 5 rows, the checks fill rows 2 to
  // 4, and row ends at 5, the overall row.
  int row = 2;
  for (std::size_t i = 0; i < listed.size(); ++i, ++row) {
    const auto& [name, text] = listed[i];
    // An undetermined check is no pass: it reads as not calculated.
    const bool red = text.find("不满足") != std::string::npos || text.find(kNotCalculated) != std::string::npos ||
                     text.find("未知结论") != std::string::npos;
    if (red)
      satisfied = false;
    table.SetCellInt(row, 1, static_cast<int>(i) + 1);
    // Only the displayed name changes for public buildings; the lookup above has already used the
    // original key.
    table.SetCellText(row, 2, pub && name == "综合评定" ? std::string("围护结构热工性能权衡判断") : name);
    table.SetCellText(row, 3, text, red);
  }
  table.SetCellText(row, 2, listed.empty() ? "未知结论" : satisfied ? "满足" : "不满足", !satisfied);
  // Leaves the table before typing, so the closing result text lands at the end of the document.
  m_writer.GoToStoryEnd();
  m_writer.TypeText("\r\n");
  WriteResultText(satisfied ? 1 : listed.empty() ? -2 : -3);
}

// Settles the chapter choice before any model is built, so cancelling costs no calculation.
bool ExportGuangdongReport(bool performance) {
  const int canSet = veskSet.IfCanSetRptOut();
  if (canSet) {
    veskSet.SetOtherExtFlag(CEGlobalSetting::OEF_RPT_OUT_DIALOG, 0);
    // Each title must match one tested in WriteGuangdong, or the user's choice would not reach its
    // chapter.
    std::vector<std::string> titles{"建筑信息", "建筑模型", "窗墙比", "屋顶", "外墙", "阳台门外门", "可开启面积",
                                    "天窗", "隔热验算", "外窗热工"};
    if (IsProjectType2())
      titles.push_back("挑空楼板");
    titles.push_back("外窗气密性");
    if (performance)
      titles.push_back("综合评价");
    titles.push_back("结论");
    // Starts as cancel, so a drawing without an output record ends the command just as a cancelled
    // dialog does.
    int answer = IDCANCEL;
    if (CRptOutDoc* record = GetCurRptOutDoc()) {
      record->m_gdItems.SetItems(titles);
      CAcModuleResourceOverride resources;
      CRptOutSetDlg dlg(2);
      answer = dlg.DoModal();
    }
    // The flag is set back before the answer is tested, so the cancel path restores it too.
    veskSet.SetOtherExtFlag(CEGlobalSetting::OEF_RPT_OUT_DIALOG, 1);
    if (answer != IDOK)
      return false;
  }
  // The rule and building are declared before the report, which receives raw pointers to them, so
  // they are destroyed after it.
  auto rule = std::make_unique<CReportRule>();
  auto building = std::make_unique<SEBuilding>();
  if (!InitRuleAndBud(*building))
    return false;
  if (!InitReportRule(performance))
    return false;
  rule->Evaluate(*building);
  CEnergyReport report(building.get(), rule.get(), performance ? 1 : 0);
  return WriteGuangdongBook(report);
}

// Starting Word has its own handler because WriteGuangdong's handlers cover only the writing. A
// missing template returns false before Word is started.
bool WriteGuangdongBook(CEnergyReport& report) {
  const std::string path = report.FindTemplatePath(report.GetGuangdongTemplateName());
  if (path.empty())
    return false;
  try {
    if (!report.StartWord(path))
      return false;
  } catch (const std::exception& e) {
    if (const auto* office = dynamic_cast<const office::OfficeError*>(&e))
      ShowOfficeErrorBox(*office);
    else
      AfxMessageBox(e.what(), MB_OK);
    AfxMessageBox("节能报告输出过程出现异常", MB_OK);
    return false;
  }
  return report.WriteGuangdong();
}
