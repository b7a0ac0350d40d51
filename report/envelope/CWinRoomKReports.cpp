// CWinRoomKReports.cpp - the room window K and shading coefficient tables.
#include "envelope/CWinRoomKReports.h"

#include "draftkernel/Ftoa.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "library/CompareFloat.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRWinKRoomItem.h"
#include "rules/items/CRWinKRoomOriItem.h"
#include "rules/items/CRWinRoomBaseItem.h"
#include "rules/items/CRWinSCRoomItem.h"
#include "rules/language/CRItemCheck.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {

// Below this a limit was not given (the items answer 0 without their attribute).
constexpr double kNoLimit = 1e-9;

std::string Fixed(double v, int prec) { return ftoa(v, prec); }

// A value against its upper limit by full value (`prec`: the decimals it is printed with): 1 within, -1 above, -2 without value or limit.
int UpperCheck(bool hasValue, double value, double limit, int /*prec*/) {
  if (!hasValue || !std::isfinite(value) || !std::isfinite(limit) || limit <= kNoLimit)
    return -2;
  return CompareFullValue(value, limit) <= 0 ? 1 : -1;
}

// A figure beside its upper limit: above it (`check` -1) with the decimals that tell it from it.
std::string Beside(double value, double limit, int prec, int check) { return ftoaAgainstLimit(value, limit, prec, check == -1); }

const char* CheckWord(int s) { return s == 1 ? "满足" : s == -1 ? "不满足" : "未知结论"; }

// A limit: "无限值" above 9 (no limit, still compared) unless a window under it fails it, "－" when
// not given.
std::string LimitText(double limit, int prec, bool failed) {
  if (!std::isfinite(limit) || limit <= kNoLimit)
    return CWordTable::kNoFigureText;
  return limit > CRWinRoomBaseItem::kNoLimitAbove && !failed ? std::string("无限值") : Fixed(limit, prec);
}

// Whether a window of the orientation fails `limit` by its K.
bool AnyKFails(const CRWinOriDat& ori, double limit, int prec) {
  for (int w = 0; w < ori.m_wins.Length(); ++w)
    if (UpperCheck(!ori.m_wins[w].m_bNoK, ori.m_wins[w].m_dK, limit, prec) == -1)
      return true;
  return false;
}

// Column 1: the storey number on the storey's first row, merged down over its windows.
void StoreyCell(CWordTable& table, int row, const CRWinOriDat_Storey& storey) {
  table.SetCellText(row, 1, StrFormat("%d", storey.m_iStoreyNo));
  if (storey.WinNum() > 1)
    table.AddMergeCell(row, 1, row + storey.WinNum() - 1, 1);
}

void MergeDown(CWordTable& table, int row, int count, int firstCol, int lastCol) {
  if (count > 1)
    for (int c = firstCol; c <= lastCol; ++c)
      table.AddMergeCell(row, c, row + count - 1, c);
}

} // namespace

int CWinRoomReportBase::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  auto* room = dynamic_cast<CRWinRoomBaseItem*>(&item);
  const int req = item.GetValidation().m_iReq;
  int status = -2;
  CRItemCheckList checks;
  if (room) {
    room->StatDate(m_stat, m_pReport->m_pBuilding);
    status = room->Validate(m_stat, checks);
    // The report lists what the item keeps for it (LIST 2: the failing windows).
    room->Compress(m_stat);
  }
  m_sText = GetCheckStatusText(status, req);
  m_bPass = status == 1;
  m_iStatus = status;
  const int list = room ? room->GetListMode() : 1;
  if (list != 0) {
    if (room && m_stat.WinNum() > 0)
      WriteTable(*room, status);
  } else {
    TypeCheckText(m_pReport->m_writer, item, item.GetValidateDesc(), m_sText, IsPassStatus(status));
  }
  if (req == 0)
    return status;
  // Not needed stays not needed; undetermined stays undetermined.
  const int rowStatus = status == 0 ? 0 : ItemRowStatus(status, m_bPass, item.IfCanTradeOff());
  rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), m_sText, rowStatus, req));
  return rowStatus;
}

void CWinRoomReportBase::WriteTrailer(CWordTable& table, int firstRow, int cols, const CReportItem& item) {
  const char* labels[] = {"标准依据", "标准要求", "结论"};
  const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), m_sText};
  for (int t = 0; t < 3; ++t) {
    const int r = firstRow + t;
    table.SetCellText(r, 1, labels[t]);
    table.SetCellText(r, 4, texts[t], t == 2 && !IsPassStatus(m_iStatus));
    table.SetCellShading(r, 1, CWordTable::kHeaderShading);
    table.AddMergeCell(r, 1, r, 3);
    table.AddMergeCell(r, 4, r, cols);
  }
  table.ApplyMerges();
  CWordWriter& writer = m_pReport->m_writer;
  writer.GoToEnd();
  writer.NewParagraph();
  writer.GoToEnd();
}

void CWinKRoomOriReport::WriteTable(CRWinRoomBaseItem& base, int /*status*/) {
  auto& item = static_cast<CRWinKRoomOriItem&>(base);
  const int total = m_stat.WinNum();
  const int cols = 13;
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(
      1 + total + 3, cols,
      {24.621, 38.771, 37.922, 37.356, 37.356, 33.677, 32.262, 43.865, 38.205, 38.771, 29.998, 29.998, 43.865},
      {"楼层", "房间编号", "朝向", "外墙面积", "外窗面积", "窗墙比", "窗墙比限值", "结论", "外窗K限值", "外窗编号", "构造编号",
       "外窗K", "窗墙K结论"},
      1);
  const int ratioPrec = item.GetWinRatioPrec(), kPrec = item.GetWinKPrec();
  int r = 2;
  for (int s = 0; s < m_stat.Length(); ++s) {
    const CRWinOriDat_Storey& storey = *m_stat[s];
    if (storey.WinNum() == 0)
      continue;
    StoreyCell(table, r, storey);
    for (int p = 0; p < storey.Length(); ++p) {
      const CRWinOriDat_Space& space = storey[p];
      if (space.WinNum() == 0)
        continue;
      table.SetCellText(r, 2, space.m_sCode);
      MergeDown(table, r, space.WinNum(), 2, 2);
      for (int o = 0; o < space.Length(); ++o) {
        const CRWinOriDat& ori = space[o];
        const int n = ori.m_wins.Length();
        if (n == 0)
          continue;
        const double ratio = ori.CalWinRatio();
        const double ratioLimit = item.GetWinRatioLimit(ori.m_orient);
        const double kLimit = item.GetWinKLimit(ratio);
        const int ratioCheck = UpperCheck(true, ratio, ratioLimit, ratioPrec);
        table.SetCellText(r, 3, ori.GetOriDesc());
        table.SetCellDouble(r, 4, ori.m_dEnvelopArea, 2);
        table.SetCellDouble(r, 5, ori.m_dWinArea, 2);
        table.SetCellText(r, 6, Beside(ratio, ratioLimit, ratioPrec, ratioCheck), ratioCheck == -1);
        table.SetCellText(r, 7, ratioLimit > kNoLimit ? Fixed(ratioLimit, ratioPrec) : std::string(CWordTable::kNoFigureText));
        table.SetCellText(r, 8, ratioCheck == 1 ? "适宜" : ratioCheck == -1 ? "不适宜" : "未知结论", ratioCheck == -1);
        table.SetCellText(r, 9, LimitText(kLimit, kPrec, AnyKFails(ori, kLimit, kPrec)));
        MergeDown(table, r, n, 3, 9);
        for (int w = 0; w < n; ++w, ++r) {
          const CRWinDat& win = ori.m_wins[w];
          const int check = UpperCheck(!win.m_bNoK, win.m_dK, kLimit, kPrec);
          table.SetCellText(r, 10, win.m_sName);
          table.SetCellText(r, 11, StrFormat("%d", win.m_iStructId));
          table.SetCellText(r, 12, win.m_bNoK ? std::string(CWordTable::kNoFigureText) : Beside(win.m_dK, kLimit, kPrec, check), check == -1);
          table.SetCellText(r, 13, CheckWord(check), check == -1);
        }
      }
    }
  }
  WriteTrailer(table, r, cols, item);
}

void CWinKRoomReport::WriteTable(CRWinRoomBaseItem& base, int /*status*/) {
  auto& item = static_cast<CRWinKRoomItem&>(base);
  const int total = m_stat.WinNum();
  const int cols = 10;
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(
      1 + total + 3, cols, {33.111, 44.997, 63.109, 44.997, 38.771, 80.938, 38.771, 38.771, 38.771, 44.431},
      {"楼层", "房间编号", "房间功能", "外窗K限值", "朝向", "外窗编号", "外窗面积", "构造编号", "外窗K", "窗墙K结论"}, 1);
  table.SetAllowAutoFit(false);
  const int kPrec = item.GetRoomWinKPrec();
  int r = 2;
  for (int s = 0; s < m_stat.Length(); ++s) {
    const CRWinOriDat_Storey& storey = *m_stat[s];
    if (storey.WinNum() == 0)
      continue;
    StoreyCell(table, r, storey);
    for (int p = 0; p < storey.Length(); ++p) {
      const CRWinOriDat_Space& space = storey[p];
      if (space.WinNum() == 0)
        continue;
      const double limit = item.GetRoomWinKLimit(space);
      table.SetCellText(r, 2, space.m_sCode);
      table.SetCellText(r, 3, space.m_sUsage);
      bool failed = false;
      for (int o = 0; o < space.Length(); ++o)
        failed = failed || AnyKFails(space[o], limit, kPrec);
      table.SetCellText(r, 4, LimitText(limit, kPrec, failed));
      MergeDown(table, r, space.WinNum(), 2, 4);
      for (int o = 0; o < space.Length(); ++o) {
        const CRWinOriDat& ori = space[o];
        const int n = ori.m_wins.Length();
        if (n == 0)
          continue;
        table.SetCellText(r, 5, ori.GetOriDesc());
        MergeDown(table, r, n, 5, 5);
        for (int w = 0; w < n; ++w, ++r) {
          const CRWinDat& win = ori.m_wins[w];
          const int check = UpperCheck(!win.m_bNoK, win.m_dK, limit, kPrec);
          table.SetCellText(r, 6, win.m_sName);
          table.SetCellDouble(r, 7, win.m_dArea, 2);
          table.SetCellText(r, 8, StrFormat("%d", win.m_iStructId));
          table.SetCellText(r, 9, win.m_bNoK ? std::string(CWordTable::kNoFigureText) : Beside(win.m_dK, limit, kPrec, check), check == -1);
          table.SetCellText(r, 10, CheckWord(check), check == -1);
        }
      }
    }
  }
  WriteTrailer(table, r, cols, item);
}

void CWinScRoomReport::WriteTable(CRWinRoomBaseItem& base, int /*status*/) {
  auto& item = static_cast<CRWinSCRoomItem&>(base);
  const int total = m_stat.WinNum();
  const int cols = 12;
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(
      1 + total + 3, cols,
      {26.036, 41.601, 36.224, 35.941, 53.77, 35.941, 35.941, 35.941, 48.393, 35.941, 35.941, 44.997},
      {"楼层", "房间编号", "朝向", "SC限值", "外窗编号", "外窗面积", "构造编号", "自遮阳系数", "外遮阳编号", "外遮阳系数",
       "综合遮阳系数", "遮阳系数结论"},
      1);
  table.SetAllowAutoFit(false);
  const int prec = item.GetRoomWinSCPrec();
  int r = 2;
  for (int s = 0; s < m_stat.Length(); ++s) {
    const CRWinOriDat_Storey& storey = *m_stat[s];
    if (storey.WinNum() == 0)
      continue;
    StoreyCell(table, r, storey);
    for (int p = 0; p < storey.Length(); ++p) {
      const CRWinOriDat_Space& space = storey[p];
      if (space.WinNum() == 0)
        continue;
      table.SetCellText(r, 2, space.m_sCode);
      MergeDown(table, r, space.WinNum(), 2, 2);
      for (int o = 0; o < space.Length(); ++o) {
        const CRWinOriDat& ori = space[o];
        const int n = ori.m_wins.Length();
        if (n == 0)
          continue;
        const double limit = item.GetRoomWinSCLimit(space, ori);
        table.SetCellText(r, 3, ori.GetOriDesc());
        bool failed = false;
        for (int w = 0; w < n; ++w)
          failed = failed || UpperCheck(ori.m_wins[w].HasSC(), ori.m_wins[w].CalcSC(), limit, prec) == -1;
        table.SetCellText(r, 4, LimitText(limit, prec, failed));
        MergeDown(table, r, n, 3, 4);
        for (int w = 0; w < n; ++w, ++r) {
          const CRWinDat& win = ori.m_wins[w];
          const int check = UpperCheck(win.HasSC(), win.CalcSC(), limit, prec);
          table.SetCellText(r, 5, win.m_sName);
          table.SetCellDouble(r, 6, win.m_dArea, 2);
          table.SetCellText(r, 7, StrFormat("%d", win.m_iStructId));
          table.SetCellText(r, 8, win.m_bNoSC ? std::string(CWordTable::kNoFigureText) : Fixed(win.m_dSelfSC, prec));
          table.SetCellText(r, 9, win.m_sShadingName);
          table.SetCellDouble(r, 10, win.m_dExtSC, prec);
          table.SetCellText(r, 11, !win.HasSC() ? std::string(CWordTable::kNoFigureText) : Beside(win.CalcSC(), limit, prec, check), check == -1);
          table.SetCellText(r, 12, CheckWord(check), check == -1);
        }
      }
    }
  }
  WriteTrailer(table, r, cols, item);
}
