// CShapeCoefReport.cpp - the shape coefficient table.
#include "envelope/CShapeCoefReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/items/CRShapeCoefItem.h"
#include "settings/CCurEnvSetting.h"

#include "draftkernel/Ftoa.h"

int CShapeCoefReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  const auto* shape = dynamic_cast<const CRShapeCoefItem*>(&item);
  const bool showShape = shape && shape->IsShow();
  const int req = item.GetValidation().m_iReq;
  const int count = 3 + (showShape ? 1 : 0) + (req != 0 ? 3 : 0);
  CWordTable table = m_pReport->m_writer.AddTableWithWidths(count, 2, {125.652, 341.015}, 1);
  table.SetColumnShading(1, 0xE6E6E6);

  double coef = 0.0, area = 0.0, volume = 0.0;
  if (SEBuilding* building = m_pReport->m_pBuilding) {
    building->CalAttrib("体形系数", coef);
    building->CalAttrib("外表面积", area);
    building->CalAttrib("建筑体积", volume);
  }
  // A building has area, volume and coefficient above zero: zero is a figure not worked out yet
  // (the project's statistics not filled), printed as missing.
  const auto figure = [&table](int row, double value) {
    if (value > 0.0)
      table.SetCellDouble(row, 2, value, 2);
    else
      table.SetCellText(row, 2, "－");
  };
  table.SetCellText(1, 1, "外表面积");
  figure(1, area);
  table.SetCellText(2, 1, "建筑体积");
  figure(2, volume);
  // A net volume (the spaces' own, of a gbXML file whose surfaces do not close) makes the coefficient
  // and its verdict overstated: the figure says so where it stands.
  if (volume > 0.0 && m_pReport->m_pBuilding && m_pReport->m_pBuilding->IsVolumeNet())
    table.SetCellText(2, 2, ftoa(volume, 2) + "（" + kNetVolumeText + "）");
  const bool formWord = item.GetChsName().find("体形系数") != std::string::npos;
  table.SetCellText(3, 1, formWord ? "体形系数" : "体型系数");
  figure(3, coef);
  // The coefficient beside its limit reads as its check row prints it (0.574 beside S≤0.57).
  std::string judged;
  if (coef > 0.0 && (item.GetJudgedFigureText("体形系数", 2, judged) || item.GetJudgedFigureText("体型系数", 2, judged)))
    table.SetCellText(3, 2, judged);
  int row = 4;
  if (showShape) {
    table.SetCellText(row, 1, "建筑形状");
    table.SetCellText(row, 2, GetCurEnvSetting().GetBuildingType() == 1 ? "条状" : "点状");
    ++row;
  }
  if (req == 0)
    return 0;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  WriteCheckTrailer(table, row, 2, "标准依据", item, item.GetValidateDesc(), status);
  FillTableFromTabContent(table, item);
  AppendConclusionRow(rows, item, GetCheckStatusText(status, req), status);
  return 0;
}
