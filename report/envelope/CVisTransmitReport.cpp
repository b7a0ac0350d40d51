// CVisTransmitReport.cpp - the visible transmittance table by facade.
#include "envelope/CVisTransmitReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "rules/items/CRVisTransmitItem.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kLabelGrey = 0xE6E6E6;

struct SFacadeRow {
  const char* name;
  const char* facade; // the elevation's name in the facade form
  int index;          // CRVisTransmitItem::Facade
};
constexpr SFacadeRow kRows[] = {
    {"南向", "立面3", CRVisTransmitItem::kSouthIdx},
    {"北向", "立面4", CRVisTransmitItem::kNorthIdx},
    {"东向", "立面1", CRVisTransmitItem::kEastIdx},
    {"西向", "立面2", CRVisTransmitItem::kWestIdx},
};

} // namespace

int CVisTransmitReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/, bool facadeForm) {
  const auto* vis = dynamic_cast<const CRVisTransmitItem*>(&item);
  const int req = item.GetValidation().m_iReq;
  const int off = facadeForm ? 1 : 0;
  const int cols = 5 + off;
  std::vector<double> widths = facadeForm ? std::vector<double>{45.28, 59.43, 56.6, 104.427, 100.465, 100.465}
                                          : std::vector<double>{65.09, 96.22, 104.427, 100.465, 100.465};
  std::vector<std::string> header{"朝向", "窗墙比", "最不利窗编号", "最不利透射比", "透射比限值"};
  if (facadeForm)
    header.insert(header.begin() + 1, "立面");
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(req != 0 ? 8 : 5, cols, widths, header, 1);
  table.SetColumnShading(1, kLabelGrey);
  for (int i = 0; i < 4; ++i) {
    const SFacadeRow& f = kRows[i];
    const int row = i + 2;
    table.SetCellText(row, 1, f.name);
    if (facadeForm)
      table.SetCellText(row, 2, f.facade);
    if (!vis)
      continue;
    // The facade's ratio as its own check prints it (0.304 beside that check's 0.30).
    table.SetCellText(row, 2 + off, FacadeRatioText(item, m_pReport->FindItem("WinRatio"), f.name, vis->GetWinRatio(f.index), 2));
    // Without windows there is no least favourable one; a window without a transmittance of its own
    // has no figure, shown as missing rather than the 1.0 the building reads for it.
    const bool windows = vis->HasWindows(f.index);
    table.SetCellText(row, 3 + off, windows ? vis->GetWinLabel(f.index) : "无");
    SJudgedFigure judged;
    if (windows && !vis->LacksTransmit(f.index) &&
        item.GetJudgedFigure(std::string("可见光透射比-") + f.name, judged) && judged.failed)
      table.SetCellText(row, 4 + off, judged.Text(2)); // below its limit: apart from it (0.396 beside 0.40)
    else if (windows && !vis->LacksTransmit(f.index))
      table.SetCellDouble(row, 4 + off, vis->GetVisTransmit(f.index), 2);
    else
      table.SetCellText(row, 4 + off, "－");
    if (vis->GetLimit(f.index) > 0.0)
      table.SetCellDouble(row, 5 + off, vis->GetLimit(f.index), 2);
    else
      table.SetCellText(row, 5 + off, "－");
  }
  if (req == 0) {
    table.ApplyMerges();
    return 0;
  }
  // The conclusion as the item's own check row words it ("无" for a building without windows).
  const SCheckConclusion check = ItemCheckConclusion(item, m_pReport->m_pBuilding);
  const int status = check.status;
  const std::string& conclusion = check.text;
  const char* labels[] = {"标准依据", "标准要求", "结论"};
  const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
  for (int k = 0; k < 3; ++k) {
    const int row = 6 + k;
    table.SetCellText(row, 1, labels[k]);
    table.SetCellText(row, 3, texts[k], k == 2 && !IsPassStatus(status));
    table.AddMergeCell(row, 1, row, 2);
    table.AddMergeCell(row, 3, row, cols);
  }
  table.ApplyMerges();
  // Visible transmittance is not traded off: a failure stays a failure.
  rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), conclusion, status == -3 ? -1 : status, req));
  return status;
}
