// CSpcVisTransmitReport.cpp - the visible transmittance table by room.
#include "envelope/CSpcVisTransmitReport.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"

#include "rules/framework/CReportItem.h"
#include "rules/items/CRVisTransmitItem.h"
#include "rules/language/CRItemCheck.h"

#include <string>
#include <vector>

int CSpcVisTransmitReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  CWordWriter& writer = m_pReport->m_writer;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  const int req = item.GetValidation().m_iReq;
  const auto* spc = dynamic_cast<const CRSpcVisTransmitItem*>(&item);
  const int lines = spc ? spc->GetReportRowNum() : 0;
  CWordTable table = writer.AddTableWithHeader(1 + lines + (req ? 3 : 0), 5, {113.2, 48.11, 104.427, 100.465, 100.465},
                                               {"房间编号", "窗地比", "最不利窗编号", "最不利透射比", "透射比限值"}, 1);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  if (spc) {
    const LstSpcVsTrnmtItm& rooms = spc->GetRooms();
    const bool failing = rooms.HasFailItem();
    int r = 2;
    for (int i = 0; i < rooms.Length() && r - 2 < lines; ++i, ++r) {
      const CSpcVsTrnsmtItm& room = rooms[i];
      table.SetCellText(r, 1, failing ? room.m_sCode : room.m_sCode + "(最不利房间)");
      table.SetCellText(r, 2, room.m_sWinGrdRatio);
      table.SetCellText(r, 3, room.m_sWinLabel);
      table.SetCellText(r, 4, room.m_sVisTrans);
      table.SetCellText(r, 5, room.m_sLimit);
      if (!failing)
        break;
    }
  }
  if (req != 0) {
    const std::string conclusion = GetCheckStatusText(status, req);
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    for (int t = 0; t < 3; ++t) {
      const int at = lines + 2 + t;
      table.SetCellText(at, 1, labels[t]);
      table.SetCellText(at, 2, texts[t], t == 2 && !IsPassStatus(status));
      table.AddMergeCell(at, 2, at, 5);
    }
    table.ApplyMerges();
    // Visible transmittance is not traded off: a failure stays a failure.
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), conclusion, status == -3 ? -1 : status, req));
  } else {
    table.ApplyMerges();
  }
  writer.GoToEnd();
  return status;
}
