// COpeningTbl.cpp - the external window table from the window statistics of the model.
#include "openings/COpeningTbl.h"

#include "foundation/DrawingTables.h"
#include "rules/items/CWinScStat.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/TDbSheet.h"

#include "base/StrFormat.h"

#include <memory>

namespace {

// Takes the standard's other-option bit off for its lifetime and puts it back as it was.
class COtherFlagOff {
public:
  // The initialiser reads the bit before the body clears it. g_stdSet is global, so every other
  // reader of the bit sees it off while this object lives; keep that scope short.
  explicit COtherFlagOff(int bit) : m_bit(bit), m_was(CVesStdSetting::g_stdSet.HasOtherFlag(bit)) {
    CVesStdSetting::g_stdSet.SetOtherFlag(m_bit, 0);
  }
  ~COtherFlagOff() { CVesStdSetting::g_stdSet.SetOtherFlag(m_bit, m_was ? 1 : 0); }
  COtherFlagOff(const COtherFlagOff&) = delete;
  COtherFlagOff& operator=(const COtherFlagOff&) = delete;

private:
  int m_bit;
  bool m_was;
};

constexpr const char* kHeads[COpeningTbl::kColumns] = {"朝向", "编号", "尺寸", "楼层", "数量", "单个面积", "合计面积"};

} // namespace

TDbSheet* COpeningTbl::BuildSheet() {
  CWinScStat stat;
  {
    // The inner block ends right after the count, so the bit is back before any early return below
    // and also if the statistics throw.
    const COtherFlagOff off(kStatOffFlag);
    stat.StatWinInfo(m_pBuilding, 1, -1);
  }
  const struct {
    const char* name;
    const CRptOpenList& rows;
  } blocks[] = {
      {"东向", stat.m_eastWins},
      {"西向", stat.m_westWins},
      {"南向", stat.m_southWins},
      {"北向", stat.m_northWins},
  };
  // Only facades with windows take rows, and the sheet needs its full row count up front.
  int n = 0;
  for (const auto& b : blocks)
    n += b.rows.Length();
  if (n == 0)
    return nullptr;
  // Owned here until release() at the end, so a failed InitQelTable frees the sheet.
  auto sheet = std::make_unique<TDbSheet>();
  if (!InitQelTable(*sheet, n + 1, kColumns, "外窗表"))
    return nullptr;
  sheet->SetColHead(1);
  for (int c = 0; c < kColumns; ++c)
    sheet->SetText(0, c, kHeads[c]);
  // Runs on across the blocks: with 3 types east and 2 west, east fills and merges rows 1 to 3,
  // west rows 4 and 5.
  int row = 1;
  for (const auto& b : blocks) {
    const int k = b.rows.Length();
    if (k == 0)
      continue;
    sheet->SetText(row, 0, StrFormat("%s\n%.2f", b.name, b.rows.m_dTotalArea));
    if (k > 1)
      sheet->MergeCells(row, 0, row + k - 1, 0);
    for (int i = 0; i < k; ++i, ++row) {
      const CRptOpen& r = b.rows[i];
      sheet->SetText(row, 1, r.m_sLabel);
      sheet->SetText(row, 2, r.m_sSizeDesc);
      sheet->SetText(row, 3, r.m_sStoreyDesc);
      sheet->SetText(row, 4, StrFormat("%d", r.m_nCount));
      sheet->SetText(row, 5, StrFormat("%.2f", r.m_dArea));
      sheet->SetText(row, 6, StrFormat("%.2f", r.TotalArea()));
    }
  }
  return sheet.release();
}
