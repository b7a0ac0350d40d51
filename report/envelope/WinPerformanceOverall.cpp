// WinPerformanceOverall.cpp - the window section's check tables by orientation: the external shading
// coefficient of the windows of each orientation against its limit ("WinOverallSCw") and one row per
// tested window quantity ("WinOverall2"), and the calculation book's evaluation of the whole-window
// checks.
#include "envelope/CWinPerformanceReport.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"

#include "foundation/DStack.h"
#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"
#include "model/SEBuilding.h"
#include "model/SEWindow.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRWinOverall2Item.h"
#include "rules/items/CRWinOverallSCwItem.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRVarableList.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/Ftoa.h"

#include <cmath>
#include <vector>

namespace {

// Checks the windows by orientation and reports the result. The methods validate the item against
// the building first and word the status according to the requirement. Two of them then build a
// table, with a row per listed window or per tested quantity, and close it with a shared three-row
// trailer when there is a requirement. The third writes no table and leaves its wording in the
// report's m_conclusions map. Statuses -1 and -3 both count as failing wherever a cell is flagged.
bool OverallFailing(int status) { return status == -1 || status == -3; }

// The three trailer rows "标准依据", "标准要求", "结论" from `row`, each text in column 2 merged to the
// last column; column 1 shaded when `shade`.
void WriteTrailer(CWordTable& table, int row, int cols, const CReportItem& item, const std::string& conclusion,
                  int status, bool shade) {
  // The item's parameters are collected first because the requirement text is built from them. The
  // caller must have created the table with three rows from row on, and must call ApplyMerges
  // afterwards for the merges noted here to take effect.
  CRVarableList vars;
  item.AppendParameters(vars);
  const char* labels[] = {"标准依据", "标准要求", "结论"};
  const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(vars), conclusion};
  for (int t = 0; t < 3; ++t) {
    table.SetCellText(row + t, 1, labels[t]);
    table.SetCellText(row + t, 2, texts[t], t == 2 && OverallFailing(status));
    if (shade)
      table.SetCellShading(row + t, 1, CWordTable::kHeaderShading);
    table.AddMergeCell(row + t, 2, row + t, cols);
  }
}

// `text` without its leading characters that occur in `set`.
std::string TrimLeading(const std::string& text, const std::string& set) {
  // set is a collection of characters, not a prefix: "SD≤0.5" with "SD" gives "≤0.5", and so would
  // "DS≤0.5". A text made up entirely of such characters becomes empty, and an empty set changes
  // nothing.
  const size_t at = text.find_first_not_of(set);
  return at == std::string::npos ? std::string() : text.substr(at);
}

} // namespace

// Lists the windows under their orientation. A passing orientation shows one window, a failing one
// its failing windows; the requirement decides whether the limit, verdict and trailer are present.
int CWinPerformanceReport::WriteWinOverallSCw(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  auto* scw = dynamic_cast<CRWinOverallSCwItem*>(&item);
  const int req = item.GetValidation().m_iReq;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  // This count sizes the table and places the trailer, so it has to equal the number of rows the
  // loop below writes. An item of another type gives 0 lines.
  const int lines = scw ? scw->GetReportRowNum() : 0;
  std::vector<double> widths = {62.26, 107.54, 118.86, 121.407, 56.6};
  std::vector<std::string> header = {"朝向", "窗编号", "外遮阳系数", "标准要求", "结论"};
  // The two dropped columns measure 121.407 + 56.6 = 178.007; a third of that, about 59.3357, goes
  // to each remaining column and keeps the table at its full width.
  if (req == 0) {
    header.resize(3);
    widths.resize(3);
    for (double& w : widths)
      w += 59.335667;
  }
  const int cols = static_cast<int>(header.size());
  CWordTable table = writer.AddTableWithHeader(lines + 1 + (req ? 3 : 0), cols, widths, header, 1);
  table.SetAllowAutoFit(false);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  int r = 2;
  if (scw) {
    const LstOriSCwItm& list = scw->GetOriItems();
    for (int e = 0; e < list.Length(); ++e) {
      const COriSCwItem& entry = list[e];
      if (entry.m_windows.Length() == 0)
        continue;
      const int first = r;
      const char* ori = SVeskUtil::GetOriDesc(entry.m_orient);
      // Decides the form of the whole group: with no failing window only the first is shown,
      // marked as the least favourable.
      const bool anyFailing = entry.HasFailItem();
      for (int j = 0; j < entry.m_windows.Length(); ++j) {
        const CSCwItem& w = entry.m_windows[j];
        // A window whose coefficient is unknown is listed with "－" and no conclusion.
        const bool unknown = !std::isfinite(w.m_dSCw);
        int ws = unknown ? Vesk::kCheckUnknown : 1;
        // A coefficient equal to the limit passes; only a greater one fails. The failure is -3
        // when the item may be traded off and -1 otherwise.
        if (!unknown && CompareFullValue(w.m_dSCw, entry.m_dLimit) > 0)
          ws = item.IfCanTradeOff() ? -3 : -1;
        // Leaves the group at its first passing window after the start, so the windows must be
        // ordered with the highest coefficients first. Against a limit of 0.5, the values 0.7,
        // 0.6, 0.4 give two rows; 0.4, 0.3 give one.
        if ((!anyFailing && j == 1) || (j > 0 && ws == 1))
          break;
        // An entry without a window object is labelled by its stored name.
        std::string label = w.m_pWindow ? w.m_pWindow->GetLabel() : w.m_sWinName;
        if (!anyFailing)
          label += "(最不利窗)";
        // Orientation and limit are written once per group, because their cells are merged over
        // its rows below.
        if (r == first) {
          table.SetCellText(r, 1, std::string(ori ? ori : "") + "向");
          if (req != 0)
            table.SetCellText(r, 4, "SD≤" + ftoa(entry.m_dLimit, entry.m_nPrec));
        }
        table.SetCellText(r, 2, label);
        table.SetCellText(r, 3, unknown ? std::string(CWordTable::kNoFigureText)
                                        : ftoaAgainstLimit(w.m_dSCw, entry.m_dLimit, entry.m_nPrec, ws == -1 || ws == -3));
        if (req != 0) {
          std::string text = SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(ws));
          // The whole text is compared, so "不满足" keeps its wording at requirement 1.
          if (req == 1 && text == "满足")
            text = "适宜";
          table.SetCellText(r, 5, text, OverallFailing(ws));
        }
        ++r;
      }
      // r is already one past the group. A group that began at row 2 and left r at 4 merges rows 2
      // and 3; a single row needs no merge.
      if (r - 1 > first) {
        table.AddMergeCell(first, 1, r - 1, 1);
        if (req != 0)
          table.AddMergeCell(first, 4, r - 1, 4);
      }
    }
  }
  if (req != 0) {
    conclusion = GetCheckStatusText(status, req);
    // The header takes row 1 and the windows the next rows. With 4 lines the trailer fills rows 6
    // to 8, the last of the 4 + 1 + 3 created.
    WriteTrailer(table, lines + 2, cols, item, conclusion, status, false);
  }
  table.ApplyMerges();
  writer.GoToEnd();
  // Moving to the end first puts the note below the table and not into a cell.
  writer.TypeText("注：达标朝向只列出一项，不达标朝向列出全部不达标项\r\n");
  writer.NewParagraph();
  writer.GoToEnd();
  return status;
}

// The overall verdict comes from Validate, the table rows from ValidateSubItems, which gives a
// check and its attribute at the same index. An item of another type gets a table with no quantity
// rows, yet keeps its status and conclusion.
int CWinPerformanceReport::WriteWinOverall2(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  const int req = item.GetValidation().m_iReq;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  conclusion = GetCheckStatusText(status, req);
  auto* overall = dynamic_cast<CRWinOverall2Item*>(&item);
  CRItemCheckList rows;
  DStack<const CRItemAttrib> used;
  if (overall)
    overall->ValidateSubItems(rows, used);
  const bool extended = CVesStdSetting::g_stdSet.HasOtherExtFlag(2);
  std::vector<std::string> header;
  std::vector<double> widths;
  if (extended) {
    header = {"检查项", "玻璃\n遮阳", "整窗\n遮阳", "外遮阳", "综合\n遮阳", "标准要求", "结论"};
    widths = {133.576, 50.94, 50.94, 50.94, 50.94, 69.052, 60.279};
  } else {
    header = {"检查项", "计算值", "标准要求", "结论"};
    widths = {176.026, 84.9, 145.462, 60.279};
  }
  const int cols = static_cast<int>(header.size());
  // The two lists are read in step, so the shorter one sets the number of rows.
  const int n = std::min(rows.Length(), used.Length());
  CWordTable table = writer.AddTableWithHeader(n + 1 + (req ? 3 : 0), cols, widths, header, 1);
  table.SetAllowAutoFit(false);
  for (int i = 0; i < n; ++i) {
    const CRItemCheck& row = rows[i];
    const CRItemAttrib& attrib = *used[i];
    const int r = i + 2;
    std::string name;
    CRWinOverall2Item::CoverKeyName(attrib.m_sKey, name);
    table.SetCellText(r, 1, name);
    // The four-column form takes the texts of the check as they are; the rest of the loop serves
    // the extended form with its separate shading columns.
    if (!extended) {
      table.SetCellText(r, 2, row.m_sValue);
      table.SetCellText(r, 3, row.m_sRequire);
      table.SetCellText(r, 4, row.m_sResult, OverallFailing(row.m_status));
      continue;
    }
    // The orientation and season are read from the displayed name, and the first match in each
    // list is used. They become parts of the building attribute keys below; a name without them
    // leaves the part out.
    std::string orient, season;
    for (const char* o : {"东向", "南向", "西向", "北向"})
      if (name.find(o) != std::string::npos) {
        orient = o;
        break;
      }
    for (const char* s : {"夏季", "冬季"})
      if (name.find(s) != std::string::npos) {
        season = s;
        break;
      }
    const std::string suffix = orient.empty() ? "" : "-" + orient;
    const std::string seasonSuffix = season.empty() ? "" : "-" + season;
    // The season goes into the third key only, ahead of the orientation. "东向" with "夏季" gives
    // "外窗SCg-东向", "外窗SCz-东向" and "外窗SCw-夏季-东向".
    const std::string keys[] = {"外窗SCg" + suffix, "外窗SCz" + suffix, "外窗SCw" + seasonSuffix + suffix};
    for (int k = 0; k < 3; ++k) {
      // Reset for every key, so a figure cannot carry over from the previous column; without a
      // building the cells show 0.
      double v = 0.0;
      if (m_pReport->m_pBuilding)
        m_pReport->m_pBuilding->CalAttrib(keys[k], v);
      table.SetCellDouble(r, 2 + k, v, 2);
    }
    std::string value = row.m_sValue;
    std::string require = row.m_sRequire;
    // overall cannot be null here, because rows exist only when ValidateSubItems was called on it.
    // The column heading already names the quantity, so its short name is cut off: with the short
    // name "SD", "SD=0.45" becomes "0.45" and "SD≤0.50" becomes "≤0.50".
    if (const CTmpRWin2Itm* sub = overall->GetSubItems().FindByShowName(name.c_str())) {
      value = TrimLeading(TrimLeading(value, sub->m_sBrief), "=");
      require = TrimLeading(require, sub->m_sBrief);
    }
    table.SetCellText(r, 5, value);
    table.SetCellText(r, 6, require);
    table.SetCellText(r, 7, row.m_sResult, OverallFailing(row.m_status));
  }
  if (req != 0)
    WriteTrailer(table, n + 2, cols, item, conclusion, status, true);
  table.ApplyMerges();
  writer.GoToEnd();
  return status;
}

// Without a requirement it returns 0 before validating and leaves both the conclusion and the map
// as they were.
int CWinPerformanceReport::EvaluateWinOverall(CReportItem& item, std::string& conclusion) {
  const int req = item.GetValidation().m_iReq;
  if (req == 0)
    return 0;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  conclusion = GetCheckStatusText(status, req);
  auto& names = m_pReport->m_conclusions;
  // Several items can share this entry, and a failure sticks: once it reads "不满足" a later pass
  // does not replace it, while a pass is replaced by a later failure. The conclusion handed back
  // is still this item's own.
  const auto it = names.find("综合遮阳系数");
  if (it == names.end() || it->second != "不满足")
    names["综合遮阳系数"] = conclusion;
  return status;
}
