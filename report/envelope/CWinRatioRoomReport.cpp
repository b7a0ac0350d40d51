// CWinRatioRoomReport.cpp - the room window-to-wall ratio listing.
#include "envelope/CWinRatioRoomReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "rules/items/CRWinRatioRoomItem.h"
#include "settings/CCurEnvSetting.h"

namespace {

// Whether a room of `status` is listed under the item's LIST: 1 every judged room, 2 the rooms that
// fail or stay undetermined; any other value none.
bool ListsRoom(int list, int status) {
  return list == 1 || (list == 2 && (status == -1 || status == -3 || status == -2));
}

} // namespace

int CWinRatioRoomReport::Collect(CRWinRatioRoomItem& item) {
  m_storeys.clear();
  m_bPass = true;
  m_status = 0; // nothing judged yet: no room judged is no pass
  SEBuilding* building = m_pReport->m_pBuilding;
  if (!building)
    return m_status;
  const std::string defaultUsage = GetCurEnvSetting().GetRoomUsing();
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SStorey storey;
    storey.index = storeys[i].GetStoreyIndex();
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      const SESpace& space = spaces[j];
      if (!space.HasExtOpening())
        continue;
      std::string usage = space.GetDesc();
      if (usage.empty() || usage == "房间")
        usage = defaultUsage;
      if (!item.Filter(usage.c_str()))
        continue;
      CRItemCheckList checks;
      XList<CRWinRatioDat> records(1);
      const int status = item.ValidateRoomSubItems(space, checks, records);
      // A room with nothing to judge is left out. The item keeps only the rows its listing shows,
      // so a room judged but not listed (LIST 0) still counts by its status.
      if (checks.Length() == 0 && status == 0)
        continue;
      m_status = MergeCheckStatus(m_status, status);
      if (!IsPassStatus(status))
        m_bPass = false;
      if (!ListsRoom(item.GetList(), status))
        continue;
      SRoom room;
      room.code = space.GetCode();
      room.pass = IsPassStatus(status);
      for (int k = 0; k < records.Length(); ++k)
        room.rows.push_back(records[k]);
      storey.rooms.push_back(std::move(room));
    }
    if (!storey.rooms.empty())
      m_storeys.push_back(std::move(storey));
  }
  return m_status;
}

int CWinRatioRoomReport::Write(CRWinRatioRoomItem& item, CConclusionRowList& rows, int /*level*/) {
  Collect(item);
  const int req = item.GetValidation().m_iReq;
  m_sConclusion = GetCheckStatusText(m_status, req);
  CWordWriter& writer = m_pReport->m_writer;
  const int list = item.GetList();
  if (list != 0) {
    int count = 0;
    for (const SStorey& s : m_storeys)
      for (const SRoom& r : s.rooms)
        count += static_cast<int>(r.rows.size());
    if (count > 0) {
      const std::vector<double> widths = {45.28, 93.107, 45.28, 55.185, 55.185, 45.28, 72.165, 55.185};
      const std::vector<std::string> header = {"楼层", "房间编号", "朝向", "外墙面积", "外窗面积", "窗墙比", "窗墙比限值", "结论"};
      CWordTable table = writer.AddTableWithHeader(count + 4, 8, widths, header, 1);
      int r = 2;
      for (const SStorey& s : m_storeys) {
        const int first = r;
        for (const SRoom& room : s.rooms) {
          if (room.rows.empty())
            continue;
          const int roomFirst = r;
          table.SetCellText(r, 2, room.code);
          for (const CRWinRatioDat& d : room.rows) {
            table.SetCellText(r, 3, d.m_sName);
            table.SetCellDouble(r, 4, d.m_dEnvelopArea, d.m_nPrec);
            table.SetCellDouble(r, 5, d.m_dWinArea, d.m_nPrec);
            table.SetCellText(r, 6, d.RatioText());
            table.SetCellText(r, 7, d.m_sLimit);
            table.SetCellText(r, 8, d.m_sResult, !room.pass);
            ++r;
          }
          table.AddMergeCell(roomFirst, 2, r - 1, 2);
        }
        if (r == first)
          continue;
        table.SetCellInt(first, 1, s.index);
        table.AddMergeCell(first, 1, r - 1, 1);
      }
      const char* labels[3] = {"标准依据", "标准要求", "结论"};
      const std::string texts[3] = {item.GetValidation().m_sRef, item.GetValidateDesc(), m_sConclusion};
      for (int k = 0; k < 3; ++k) {
        table.SetCellShading(r + k, 1, CWordTable::kHeaderShading);
        table.SetCellText(r + k, 1, labels[k]);
        table.SetCellText(r + k, 4, texts[k], k == 2 && !IsPassStatus(m_status));
        table.AddMergeCell(r + k, 1, r + k, 3);
        table.AddMergeCell(r + k, 4, r + k, 8);
      }
      table.ApplyMerges();
      writer.GoToEnd();
      writer.NewParagraph();
      writer.GoToEnd();
    }
  } else {
    TypeCheckText(writer, item, item.GetValidateDesc(), m_sConclusion, IsPassStatus(m_status));
  }
  if (req != 0)
    AppendConclusionRow(rows, item, m_sConclusion, ItemRowStatus(m_status, m_bPass, item.IfCanTradeOff()));
  return 0;
}
