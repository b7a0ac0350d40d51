// CImportDayScheduleDlg.cpp - the import dialog of day-schedule files.
#include "rooms/CImportDayScheduleDlg.h"

#include "rooms/CPageRoomSchedule.h"

namespace {
// The entries follow the kSch order, in step with kCheckIds and g_bImportDaySch, because one index
// k reads all three.
constexpr const char* kTexts[kSchCount] = {"空调时间表", "人员作息表", "照明作息表", "设备作息表", "工作最高温度",
                                           "工作最低温度"};
} // namespace

CImportDayScheduleDlg::CImportDayScheduleDlg(CWnd* parent)
    : CFileDialog(true, "dsch", nullptr, OFN_HIDEREADONLY, "房间作息时间表(*.dsch)|*.dsch||", parent) {}

int CImportDayScheduleDlg::DoModal() {
  // The boxes must be added before the base dialog runs, and they open with the choices left by
  // the previous import.
  for (int k = 0; k < kSchCount; ++k)
    AddCheck(kCheckIds[k], kTexts[k], g_bImportDaySch[static_cast<size_t>(k)], k == kSchAC);
  const int result = CFileDialog::DoModal();
  for (int k = 0; k < kSchCount; ++k)
    g_bImportDaySch[static_cast<size_t>(k)] = GetCheck(kCheckIds[k]);
  return result;
}
