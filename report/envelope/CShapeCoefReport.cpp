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

  SEBuilding* building = m_pReport->m_pBuilding;
  double coef = 0.0, area = 0.0, volume = 0.0;
  if (building) {
    building->CalAttrib("体形系数", coef);
    building->CalAttrib("外表面积", area);
    building->CalAttrib("建筑体积", volume);
  }
  // A building has area, volume and coefficient above zero: a figure of the building data that were
  // never stored (or stored without it) prints as missing with the reason, zero otherwise as missing.
  const auto figure = [&table, building](int row, const char* key, double value) {
    if (const char* why = CRShapeCoefItem::StoredFigureMissing(building, key))
      table.SetCellText(row, 2, MissingStoredFigureText(why));
    else if (value > 0.0)
      table.SetCellDouble(row, 2, value, 2);
    else
      table.SetCellText(row, 2, "－");
  };
  table.SetCellText(1, 1, "外表面积");
  figure(1, "外表面积", area);
  table.SetCellText(2, 1, "建筑体积");
  figure(2, "建筑体积", volume);
  // A net volume (the spaces' own, of a gbXML file whose surfaces do not close) makes the coefficient
  // and its verdict overstated: the figure says so where it stands.
  if (volume > 0.0 && building && building->IsVolumeNet() && !CRShapeCoefItem::StoredFigureMissing(building, "建筑体积"))
    table.SetCellText(2, 2, ftoa(volume, 2) + "（" + kNetVolumeText + "）");
  const bool formWord = item.GetChsName().find("体形系数") != std::string::npos;
  table.SetCellText(3, 1, formWord ? "体形系数" : "体型系数");
  figure(3, "体形系数", coef);
  // The coefficient beside its limit reads as its check row prints it (0.574 beside S≤0.57).
  std::string judged;
  if (coef > 0.0 && !CRShapeCoefItem::StoredFigureMissing(building, "体形系数") &&
      (item.GetJudgedFigureText("体形系数", 2, judged) || item.GetJudgedFigureText("体型系数", 2, judged)))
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
