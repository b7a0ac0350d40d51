// CApartmentWinRatioReport.cpp - the dwelling window-to-wall ratio table.
#include "envelope/CApartmentWinRatioReport.h"

#include "envelope/WindowTable.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "foundation/SVeskUtil.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "rules/items/CApartmentWinRatioItm.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

namespace {

// The standard's inner flag: a failing room shows the dwelling's requirement and verdict.
constexpr int kInnerFlagRoomDesc = 32;

} // namespace

int CApartmentWinRatioReport::Write(CApartmentWinRatioItm& item, CConclusionRowList& rows, int level) {
  CModelModeGuard<> areaMode(g_iSpcAreaMode, 1);
  if (veskSet.IsTARN()) {
    WriteLabelTable(item, level);
    return 0;
  }
  CRItemCheckList checks;
  const int status = item.Validate(checks, nullptr);
  const int req = item.GetValidation().m_iReq;
  const std::string text = GetCheckStatusText(status, req);
  m_bPass = status == 1;
  CWordWriter& writer = m_pReport->m_writer;
  if (item.GetList() != 0) {
    if (!WriteDwellingTable(item, text, status) && req)
      TypeCheckText(writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  } else if (req) {
    TypeCheckText(writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  }
  if (req)
    AppendConclusionRow(rows, item, text, ItemRowStatus(status, m_bPass, item.IfCanTradeOff()));
  if (ItemWantsWindowTable(item))
    WriteWindowTable(*m_pReport, level);
  return 0;
}

void CApartmentWinRatioReport::WriteLabelTable(CReportItem& item, int level) {
  const struct {
    const char* key;
    int orient;
  } keys[] = {{"窗墙比-南向", 1}, {"窗墙比-北向", 3}, {"窗墙比-东向", 0}, {"窗墙比-西向", 2}, {"窗墙比-平均", -1}};
  struct SRow {
    std::string label;
    double win, wall, ratio;
  };
  std::vector<SRow> data;
  const SEBuilding* building = m_pReport->m_pBuilding;
  for (const auto& k : keys) {
    if (!item.FindAttribByKey(k.key))
      continue;
    const std::string key = k.key;
    SRow row{key.substr(key.find('-') + 1), 0.0, 0.0, 0.0};
    if (building) {
      row.win = building->CalWinArea(k.orient);
      row.wall = building->CalEnvelopArea(k.orient);
    }
    row.ratio = row.wall > 0.001 ? row.win / row.wall : 0.0;
    data.push_back(row);
  }
  if (data.empty())
    return;
  CWordWriter& writer = m_pReport->m_writer;
  writer.AppendHeading(item.GetTitle(), level);
  CWordTable table = writer.AddTableWithHeader(static_cast<int>(data.size()) + 1, 4, {110.087, 118.86, 118.86, 118.86},
                                               {"朝向", "窗面积(㎡)", "墙面积(㎡)", "窗墙比"}, 1);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  int r = 2;
  for (const SRow& row : data) {
    table.SetCellText(r, 1, row.label);
    table.SetCellDouble(r, 2, row.win, 2);
    table.SetCellDouble(r, 3, row.wall, 2);
    table.SetCellDouble(r, 4, row.ratio, 2);
    ++r;
  }
  writer.GoToEnd();
}

bool CApartmentWinRatioReport::WriteDwellingTable(CApartmentWinRatioItm& item, const std::string& conclusion,
                                                  int status) {
  const CSpcWinRatioDat_Bld& bld = item.GetDwellingRecords();
  const int req = item.GetValidation().m_iReq;
  const int n = req ? bld.GetListLine2(1) : bld.GetListLine2_NoChk(1);
  if (n == 0)
    return false;
  std::vector<std::string> header = {"户型", "房间编号", "朝向", "窗墙比"};
  std::vector<double> widths = {79.806, 79.523, 70.75, 70.75};
  if (req) {
    header.insert(header.end(), {"窗墙比限值", "结论"});
    widths.insert(widths.end(), {82.919, 82.919});
  } else {
    for (double& w : widths)
      w += 41.4595;
  }
  const int cols = static_cast<int>(header.size());
  CWordWriter& writer = m_pReport->m_writer;
  CWordTable table = writer.AddTableWithHeader(1 + n + (req ? 3 : 0), cols, widths, header, 1);
  const bool roomDesc = CVesStdSetting::g_stdSet.HasInnerFlag(kInnerFlagRoomDesc);
  const bool tradeOff = item.IfCanTradeOff();
  int r = 2;
  for (int t = 0; t < bld.m_storeys.Length(); ++t) {
    const CSpcWinRatioDat_Storey& type = bld.m_storeys[t];
    if ((req ? type.GetListLine2(1) : type.GetListLine2_NoChk(1)) == 0)
      continue;
    const auto* aprt = dynamic_cast<const CSpcWinRatioDat_Aprt*>(&type);
    const int typeStatus = aprt ? static_cast<int>(aprt->m_status) : 1;
    const int first = r;
    const int last = first + type.GetListLine2_NoChk(1) - 1; // the type's last room row
    table.SetCellText(r, 1, type.m_sName);
    bool firstFailing = true;
    for (const bool passing : {true, false}) {
      for (int k = 0; k < type.m_spaces.Length(); ++k) {
        const CSpcWinRatioDat_Space& room = type.m_spaces[k];
        const int roomFirst = r;
        for (int i = 0; i < room.m_orients.Length(); ++i) {
          const CSpcWinRatioDat_Orient& o = room.m_orients[i];
          if (o.m_bOK != passing)
            break;
          if (!o.IfList(1))
            continue;
          table.SetCellText(r, 2, room.m_sCode);
          table.SetCellText(r, 3, o.OrtStr());
          table.SetCellText(r, 4, o.RatioText());
          if (req && !roomDesc) {
            table.SetCellDouble(r, 5, o.m_dLimit, o.m_nPrec);
            if (!o.m_bOK && room.m_bInLimit2)
              table.SetCellText(r, 6, "超限值", true);
            else
              table.SetCellText(r, 6, GetCheckStatusText(o.m_bOK ? 1 : (tradeOff ? -3 : -1), req), !o.m_bOK);
          } else if (req && o.m_bOK) {
            table.SetCellDouble(r, 5, o.m_dLimit, o.m_nPrec);
            table.SetCellText(r, 6, GetCheckStatusText(1, req));
          } else if (req && firstFailing) {
            // The dwelling's requirement and verdict stand once for all its failing rooms.
            firstFailing = false;
            table.SetCellText(r, 5, room.m_sDesc);
            table.SetCellText(r, 6, GetCheckStatusText(typeStatus, 2), !IsPassStatus(typeStatus));
            table.AddMergeCell(r, 5, last, 5);
            table.AddMergeCell(r, 6, last, 6);
          }
          ++r;
        }
        if (r - 1 > roomFirst)
          table.AddMergeCell(roomFirst, 2, r - 1, 2);
      }
    }
    if (req) {
      table.SetCellText(r, 2, "户型");
      table.AddMergeCell(r, 3, r, 5);
      table.SetCellText(r, 6, SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(typeStatus)),
                        !IsPassStatus(typeStatus));
      ++r;
    }
    if (r - 1 > first)
      table.AddMergeCell(first, 1, r - 1, 1);
  }
  if (req) {
    const char* labels[3] = {"标准依据", "标准要求", "结论"};
    const std::string texts[3] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    for (int k = 0; k < 3; ++k) {
      table.SetCellShading(r + k, 1, CWordTable::kHeaderShading);
      table.SetCellText(r + k, 1, labels[k]);
      table.SetCellText(r + k, 2, texts[k], k == 2 && !IsPassStatus(status));
      table.AddMergeCell(r + k, 2, r + k, cols);
    }
  }
  table.ApplyMerges();
  writer.GoToEnd();
  return true;
}
