// CRoomTypeWriter.cpp - the room table and the schedule tables.
#include "energy/CRoomTypeWriter.h"

#include "forms/TemplateFiles.h"

#include "energy/CBudResultWriter.h"
#include "energy/CTradeOffReport.h"

#include "report/CEnergyReport.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "office/WordDocument.h"
#include "CScheduleMgr.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <optional>
#include <cstdlib>

namespace {

// "%g" of a value.
std::string G(double v) { return StrFormat("%g", v); }

const char* FreshAirUnit(int unit) {
  switch (unit) {
  case 0: return "(m^3/h)";
  case 1: return "(m^3/h.人)";
  case 2: return "(m^3/h.m^2)";
  case 3: return "(次/h)";
  default: return "";
  }
}

const char* PersonUnit(int unit) {
  switch (unit) {
  case 0: return "(人)";
  case 1: return "(m^2/人)";
  case 2: return "(人/m^2)";
  default: return "";
  }
}

const char* PowerUnit(int unit) {
  switch (unit) {
  case 0: return "(W)";
  case 1: return "(W/人)";
  case 2: return "(W/m^2)";
  default: return "";
  }
}

CPrRoomType* FindRoomType(const std::string& name) {
  CRoomTypeList* list = CWorkSetRoomTypes::Of(GetCurWorkSet());
  return list ? list->GetRoomType(name.c_str()) : nullptr;
}

// The workday and holiday day texts of a schedule kind.
void ScheduleTexts(const CPrRoomType& rt, int kind, std::string& work, std::string& holiday) {
  switch (kind) {
  case 1: work = rt.GetPersonSch(0); holiday = rt.GetPersonSchWEH(0); break;
  case 2: work = rt.GetLightSch(0); holiday = rt.GetLightSchWEH(0); break;
  case 3: work = rt.GetEquipSch(0); holiday = rt.GetEquipSchWEH(0); break;
  case 4: work = rt.GetWorkHighTSch(0); holiday = rt.GetWorkHighTSchWEH(0); break;
  case 5: work = rt.GetWorkLowTSch(0); holiday = rt.GetWorkLowTSchWEH(0); break;
  default: work.clear(); holiday.clear(); break;
  }
}

void RoomTypeSameAs(CWordWriter& w) {
  w.GoToStoryEnd();
  w.TypeText(SameAsDesignText() + "\n");
  w.GoToStoryEnd();
}

} // namespace

std::vector<std::string> CRoomTypeWriter::ExpandDaySchedule(const std::string& text) {
  // The schedules' own reading of a day text; a count from a damaged file stops after one day.
  std::vector<std::string> values;
  CScheduleMgr::ExpandDayText(text.c_str(), values, CDaySchedule::kHours);
  if (values.size() > CDaySchedule::kHours)
    values.resize(CDaySchedule::kHours);
  return values;
}

std::vector<std::string> CRoomTypeWriter::GetUsageNames() const {
  std::vector<std::string> names;
  const SEBuilding* building = m_owner.GetReport().m_pBuilding;
  if (!building)
    return names;
  const XList<SEStorey>& storeys = building->GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    const XList<SESpace>& spaces = storeys[s].GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      const std::string& usage = spaces[i].GetUsage();
      if (std::find(names.begin(), names.end(), usage) == names.end())
        names.push_back(usage);
    }
  }
  std::stable_sort(names.begin(), names.end(), Cp936Less());
  return names;
}

int CRoomTypeWriter::Write(CReportItem& item, int& counter, int level) {
  WriteRoomTable(item, counter, level);
  WriteSchedules(item, counter, level, true);
  return 1;
}

void CRoomTypeWriter::WriteRoomTable(CReportItem& /*item*/, int& /*counter*/, int level) {
  CWordWriter& w = m_owner.GetReport().m_writer;
  w.AppendHeading("房间表", level, true);
  if (!m_owner.IsDesign() && m_owner.GetSection().GetRefWorkSet() && IsRefBudSpaceParaFromDesigned()) {
    RoomTypeSameAs(w);
    return;
  }
  const bool design = m_owner.IsDesign();
  const std::vector<std::string> names = GetUsageNames();
  const std::vector<double> widths = {93.11, 39.05, 39.05, 80.94, 68.49, 68.49, 77.54};
  const std::vector<std::string> header = {"房间类型", "空调温度\r\n℃", "供暖温度\r\n℃", "新风量",
                                           "人员密度", "照明功率\r\n密度", "电器设备\r\n功率"};
  CWordTable t = w.AddTableWithHeader(static_cast<int>(names.size()) + 1, 7, widths, header, 1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  for (int c = 2; c <= 7; ++c)
    t.SetColumnAlign(c, 1);
  const bool loads = IsCalSpaceNR() != 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const CPrRoomType* rt = FindRoomType(names[i]);
    if (!rt)
      continue;
    const int row = static_cast<int>(i) + 2;
    t.SetCellText(row, 1, names[i]);
    // A value the room type's space file left empty reads "－", not the record's default.
    const auto given = [rt, design](CPrRoomType::SpaceField f) { return rt->HasFieldValue(f, design); };
    t.SetCellText(row, 2, rt->eZoneType != 0 || !given(CPrRoomType::kFieldSummerTemp) ? std::string("－")
                                                                                       : G(rt->GetSummerTemp2(design)));
    t.SetCellText(row, 3, (rt->eZoneType != 0 && rt->GetHeating() == 0) || !given(CPrRoomType::kFieldWinterTemp)
                              ? std::string("－")
                              : G(rt->GetWinterTemp2(design)));
    if (loads) {
      t.SetCellText(row, 4, G(rt->GetFreshAirFlow2(design)) + FreshAirUnit(rt->FAFUnit));
      t.SetCellText(row, 5, G(rt->GetPeopleNum2(design)) + PersonUnit(rt->PersonUnit));
      t.SetCellText(row, 6, given(CPrRoomType::kFieldLight) ? G(rt->GetLightQ(design)) + PowerUnit(rt->LightUnit)
                                                            : std::string("－"));
      t.SetCellText(row, 7, given(CPrRoomType::kFieldEquip) ? G(rt->GetEquipQ2(design)) + PowerUnit(rt->EquipUnit)
                                                            : std::string("－"));
    } else {
      for (int c = 4; c <= 7; ++c)
        t.SetCellText(row, c, "－");
    }
  }
  t.ApplyMerges();
  w.GoToStoryEnd();
  w.NewParagraph();
  w.GoToStoryEnd();
}

int CRoomTypeWriter::WriteSchedules(CReportItem& /*item*/, int& /*counter*/, int level, bool fromSection) {
  if (!IsCalSpaceNR())
    return 0;
  CWordWriter& w = m_owner.GetReport().m_writer;
  w.AppendHeading("作息时间表", level, true);
  const int kind = GetEnergyKindInForce();
  if (!fromSection || kind == 35 || kind == 24) {
    const SEAcSystemList* systems = CWorkSetAcSystems::Of(GetCurWorkSet());
    if (systems && systems->IsHasVacationSys()) {
      const ACPeriodSetting v = CVesStdSetting::GetVacationPeriodFromIni();
      auto period = [](const ACPeriod& p) {
        return StrFormat("%d.%d~%d.%d", p.m_start.m_month, p.m_start.m_day, p.m_end.m_month, p.m_end.m_day);
      };
      w.GoToStoryEnd();
      w.TypeText("暑假:" + period(v.m_p2) + "; 寒假：" + period(v.m_p1) + "\r\n");
    }
    struct SSch {
      const char* heading;
      int kind;
    };
    std::vector<SSch> tables;
    if (kind == 24) {
      tables.push_back({"工作日/节假日室内空调温度时间表(℃)", 4});
      tables.push_back({"工作日/节假日室内供暖温度时间表(℃)", 5});
    }
    tables.push_back({"工作日/节假日人员逐时在室率(%)", 1});
    tables.push_back({"工作日/节假日照明开关时间表(%)", 2});
    tables.push_back({"工作日/节假日设备逐时使用率(%)", 3});
    for (const SSch& s : tables) {
      w.AppendHeading(s.heading, level, false);
      if (m_owner.IsDesign())
        WriteScheduleTable(s.kind);
      else
        RoomTypeSameAs(w);
    }
  } else if (m_owner.IsDesign()) {
    w.GoToStoryEnd();
    w.TypeText("详见附录\n");
    w.GoToStoryEnd();
  } else {
    RoomTypeSameAs(w);
  }
  return 1;
}

int CRoomTypeWriter::WriteScheduleTable(int kind) {
  // The template is an office package: its legacy ".dot" name or the package beside it.
  std::string path;
  if (!FindStdTemplate(kScheduleTemplate, path)) {
    adsout << "\n缺少模板文件：" << kScheduleTemplate;
    return 0;
  }
  CWordWriter& w = m_owner.GetReport().m_writer;
  const std::vector<std::string> names = GetUsageNames();
  const int n = static_cast<int>(names.size());
  std::shared_ptr<office::Document> report = w.NewFromTemplate(path);
  int copied = 0;
  try {
    office::Document& side = *w.GetDocument();
    if (side.TableCount() > 0) {
      CWordTable t(side.TableItem(1), w.GetDocument());
      t.ResizeRows(2 * n + 1, 2, 1);
      const double f = (kind == 4 || kind == 5) ? 1.0 : 100.0;
      for (int i = 0; i < n; ++i) {
        const CPrRoomType* rt = FindRoomType(names[i]);
        if (!rt)
          continue;
        const int h = 2 * i + 2;
        t.AddMergeCell(h, 1, h + 1, 1);
        t.SetCellText(h, 1, names[i]);
        std::string workText, holidayText;
        ScheduleTexts(*rt, kind, workText, holidayText);
        const std::vector<std::string> work = ExpandDaySchedule(workText);
        const std::vector<std::string> holiday = ExpandDaySchedule(holidayText);
        // A value read whole; one that is no number prints "－" and is named, never 0.
        auto put = [&](int row, size_t j, const char* day, const std::string& text) {
          std::string refusal;
          const std::optional<double> v =
              ReadFieldNumber(StrFormat("%s%s时间表第%d项", names[i], day, static_cast<int>(j) + 1), text, &refusal);
          if (v) {
            t.SetCellDouble(row, static_cast<int>(j) + 2, *v * f, 0);
          } else {
            t.SetCellText(row, static_cast<int>(j) + 2, CWordTable::kNoFigureText);
            adsout << "\n" << refusal << "，表中记为“" << CWordTable::kNoFigureText << "”";
          }
        };
        // Columns by the workday values; a holiday cell without a value stays empty.
        for (size_t j = 0; j < work.size(); ++j) {
          put(h, j, "工作日", work[j]);
          if (j < holiday.size())
            put(h + 1, j, "节假日", holiday[j]);
        }
      }
      t.ApplyMerges();
    }
    copied = w.CopyFirstTable();
  } catch (...) {
    w.CloseDocument();
    w.SetDocument(report);
    throw;
  }
  w.CloseDocument();
  w.SetDocument(report);
  if (copied) {
    w.PasteIntoDocument();
    w.GoToStoryEnd();
    w.TypeText("注：上行：工作日；下行：节假日\r\n");
    w.GoToStoryEnd();
  }
  return copied;
}
