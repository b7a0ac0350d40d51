// CDewChkReport.cpp - the inner-surface dew-point check.
#include "envelope/CDewChkReport.h"

#include "draftkernel/Ftoa.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CDewChkRpt.h"
#include "rules/items/CRDewChkItem.h"
#include "rules/items/DewPointCalc.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"

namespace {

// The verdict of an entry as a check status: the entry's text says "结露!" (condensation: fails) or
// "不结露!" (passes); anything else has no verdict.
int EntryStatus(const CDewChkStructData& e, bool canTradeOff) {
  if (!e.HasVerdict())
    return -2;
  if (e.m_sConclusion.find("不") != std::string::npos)
    return 1;
  return canTradeOff ? -3 : -1;
}

} // namespace

int CDewChkReport::Write(CReportItem& item, CConclusionRowList& rows, int level) {
  CWordWriter& writer = m_pReport->m_writer;
  auto* dew = dynamic_cast<CRDewChkItem*>(&item);
  std::string p, te, ti, faOut, fa;
  GetJLJCPara(p, te, ti, faOut, fa);
  CDewChkRpt rpt(dew);
  if (dew)
    rpt.GetData(m_pReport->m_pBuilding);

  writer.AppendHeading("环境参数", level);
  {
    CWordTable table = writer.AddTableWithWidths(6, 2, {210.552, 256.115}, 1);
    const char* labels[] = {"计算地点", "室外相对湿度(%)", "Ti 室内计算温度(℃)", "室内相对湿度(%)", "Te 室外计算温度(℃)",
                            "Ri内表面换热阻((㎡·K)/W)"};
    const std::string values[] = {GetCurEnvSetting().GetCity(), faOut, ti, fa, te, ftoa(0.11, 2)};
    for (int r = 0; r < 6; ++r) {
      table.SetCellText(r + 1, 1, labels[r]);
      table.SetCellText(r + 1, 2, values[r].empty() ? std::string(CWordTable::kNoFigureText) : values[r]);
      table.SetCellAlign(r + 1, 2, 1);
    }
    table.SetColumnShading(1, CWordTable::kHeaderShading);
    writer.GoToEnd();
    writer.NewParagraph();
  }

  writer.AppendHeading(dew ? dew->GetItemName() : std::string("检查项"), level);
  TWorkSet* ws = GetCurWorkSet();
  std::string picture;
  const bool hasPicture = FindFile("pic\\结露验算公式.bmp", &picture);
  const std::string ref = item.GetValidation().m_sRef.empty() ? std::string("《标准1》第3.3.8条") : item.GetValidation().m_sRef;
  std::vector<double> widths;
  std::vector<std::string> header, header2;
  GetLayerTableHeader(widths, header, header2);
  for (int g = 0; g < rpt.GetCount(); ++g)
    for (const CDewChkStructData& e : rpt.GetAt(g).m_items) {
      TMatStruct* st = ws ? ws->m_structLib.GetStruct(e.m_iStructId, nullptr) : nullptr;
      if (!st)
        continue;
      writer.AppendHeading(e.m_sGroupKey + "：" + st->GetName(), level + 1);
      TMultiMat& layers = st->GetLayers();
      const int nLayers = static_cast<int>(layers.GetLength());
      CWordTable table = writer.AddTableWithMergedHeader(nLayers + 10, 5, widths, header, header2, 1);
      int row = 3;
      int thick = 0;
      double sumR = 0.0;
      for (TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l), ++row) {
        const TMaterial* mat = l->GetMaterial();
        table.SetCellText(row, 1, mat ? mat->GetName() : l->GetMatId());
        table.SetCellInt(row, 2, l->GetThick());
        if (!mat || mat->IsIgnored()) {
          table.SetCellText(row, 3, CWordTable::kNoFigureText);
          table.SetCellText(row, 4, CWordTable::kNoFigureText);
        } else {
          table.SetCellDouble(row, 3, mat->GetConductivity(), 3);
          table.SetCellDouble(row, 4, l->GetAdjust(), 2);
        }
        const double r = l->CalcR();
        table.SetCellDouble(row, 5, r, 3);
        thick += l->GetThick();
        sumR += r;
      }
      table.SetCellText(row, 1, "各层之和∑");
      table.SetCellInt(row, 2, thick);
      table.SetCellText(row, 3, CWordTable::kNoFigureText);
      table.SetCellText(row, 4, CWordTable::kNoFigureText);
      table.SetCellDouble(row, 5, sumR, 3);
      ++row;
      const int status = EntryStatus(e, item.IfCanTradeOff());
      const int first = row;
      const std::string labels[] = {e.m_sRZX.empty() ? std::string("热阻Ro") : e.m_sRZX,
                                    "结露验算公式",
                                    "室内露点温度(℃)",
                                    "内表面温度(℃)",
                                    "标准依据",
                                    "标准要求",
                                    "结论"};
      const std::string values[] = {e.m_sRZ.empty() ? std::string(CWordTable::kNoFigureText) : e.m_sRZ,
                                    "",
                                    e.m_sTl.empty() ? std::string(CWordTable::kNoFigureText) : e.m_sTl,
                                    e.m_sTSurIn.empty() ? std::string(CWordTable::kNoFigureText) : e.m_sTSurIn,
                                    ref,
                                    "围护结构内表面温度不应低于室内空气露点温度",
                                    GetCheckStatusText(status, 2)};
      for (int t = 0; t < 7; ++t, ++row) {
        table.SetCellText(row, 1, labels[t]);
        table.SetCellText(row, 2, values[t], t == 6 && !IsPassStatus(status));
        table.SetCellShading(row, 1, CWordTable::kHeaderShading);
        table.AddMergeCell(row, 2, row, 5);
        if (t < 4)
          table.SetCellAlign(row, 2, 1);
      }
      table.ApplyMerges();
      if (hasPicture) {
        // The formula picture in its value cell (row "结露验算公式").
        table.GetTable().SelectCell(first + 1, 2);
        writer.InsertPicture(picture);
      }
      writer.GoToEnd();
      writer.NewParagraph();
    }

  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  m_bPass = status == 1;
  m_sText = GetCheckStatusText(status, item.GetValidation().m_iReq);
  if (item.GetValidation().m_iReq != 0)
    return AppendConclusionRow(rows, item, m_sText, status);
  return status;
}
