// CDoe2.cpp - the input file of the DOE-2 engine: its sections in their order.
#include "simlink/CDoe2.h"

#include "simlink/CDlgDoe2JjOpt.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/IWorkSetSimDocs.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"

#include "CScheduleMgr.h"

#include "draftkernel/SGlobalSetting.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

std::string CDoe2::GetInputFilePath() const { return GetProjectPath() + GetProjectName() + ".inp"; }

std::string CDoe2::GetCity() const {
  const CCurEnvSetting* env = GetEnvSetting();
  return env ? env->GetCity() : std::string();
}

double CDoe2::GetNorthAngle() const { return m_pBuilding ? m_pBuilding->GetNorthAngle() : 0.0; }

bool CDoe2::IsPublicBuilding() const {
  const CCurEnvSetting* env = GetEnvSetting();
  return env && env->GetProjectType() == CCurEnvSetting::PT_PUBLIC;
}

bool CDoe2::CheckRoomTypeFields() {
  if (!m_pBuilding)
    return true;
  // A space of a room type defined nowhere would name SPACE-CONDITIONS the file never writes.
  const std::vector<std::string> undefined = UndefinedRoomTypes(*m_pBuilding);
  if (!undefined.empty()) {
    std::string names;
    for (const std::string& name : undefined)
      names += (names.empty() ? "" : "、") + (name.empty() ? std::string("（未指定）") : "“" + name + "”");
    adsout << "\n输出DOE2输入文件失败：房间的房间类型" << names
           << "没有定义，请在房间类型中添加它，或为这些房间改选已有的房间类型。";
    return false;
  }
  const std::string missing = MissingRoomTypeFields(*m_pBuilding, this);
  if (missing.empty())
    return true;
  const long count = std::count(missing.begin(), missing.end(), '\n');
  adsout << missing << "\n输出DOE2输入文件失败：房间类型有" << count << "项数值为空。";
  return false;
}

bool CDoe2::CreateInputFile(const std::string& path) {
  if (!CheckRoomTypeFields())
    return false;
  CDoe2File file(this);
  if (m_clock)
    file.SetClock(m_clock);
  file.m_strCity = GetCity();
  file.m_strWeaFile = m_strWeaFile;
  const bool written = WriteInputFile(file);
  // An element without a construction would name one that the file never defines, and DOE-2 stops
  // there: each is named, and no file is written.
  for (const std::string& element : file.m_lstNoConstruction)
    adsout << "\n没有构造：" << element;
  if (!file.m_lstNoConstruction.empty()) {
    adsout << "\n输出DOE2输入文件失败：" << file.m_lstNoConstruction.size() << "个围护结构没有构造，请先为它们指定构造。";
    return false;
  }
  // A section that could not be written said why, unless the writer kept the reason.
  if (!written && !file.Failed())
    return false;
  if (!written || !file.Save(path)) {
    adsout << "\n输出DOE2输入文件失败：" << file.Error();
    return false;
  }
  return true;
}

bool CDoe2::WriteInputFile(CDoe2File& file) {
  TWorkSet* ws = GetWorkSet();
  if (!m_pBuilding || !ws) {
    adsout << "\n输出DOE2输入文件失败：没有建筑模型或工作集。";
    return false;
  }
  // 1. LOADS head.
  file.WriteTitle();
  file.WriteLoadsHeader();
  file.WriteDiagnostics();
  file.WriteRunPeriod();
  CQxcsItemEx& climate = ws->GetQXCS();
  file.WriteLocation(GetNorthAngle(), climate.m_dValue[CQxcsItem::V3], climate.m_dValue[CQxcsItem::V4],
                     climate.GetH());
  file.WriteHolidays();
  file.WriteLoadsReport();
  // 2. Libraries.
  file.WriteLibrary(*ws);
  // 3. Schedules of the room types and the infiltration schedule (air changes per hour: winter
  // January to March and November to December, summer April to October).
  CScheduleMgr schedules;
  AddRoomTypeSchedules(*m_pBuilding, schedules);
  double winter = m_dAirChange, summer = m_dAirChange2;
  if (const std::optional<CDlgDoe2JjOpt::SNumbers> jj = g_pDoe2JjOpt ? g_pDoe2JjOpt->Numbers() : std::nullopt) {
    winter = jj->winterAch;
    summer = jj->summerAch;
  }
  file.m_strInfSch.clear();
  if (winter >= 0.0001 && summer >= 0.0001)
    file.m_strInfSch = schedules.appendSchedule2(file.Fmt("24*%.1f", winter).c_str(),
                                                 file.Fmt("24*%.1f", summer).c_str(), 2);
  // 4. and 5. All schedules, then the all-year schedule of the hourly reports.
  file.WriteSchedules(schedules);
  file.WriteLine("YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
  file.WriteBlankLine();
  // 6. Space conditions.
  file.WriteAllSpaceConditions(*m_pBuilding);
  // 7. The spaces with their surfaces, windows, doors and shades.
  file.WriteStoreys(*m_pBuilding);
  // 8. and 9.
  file.WriteEnd();
  file.WriteComputeLoads();
  file.WriteInputSystems();
  file.WriteDiagnostics();
  // 10. The own SYSTEMS text: the air-conditioning schedules, the system schedules, the zones,
  // the systems and their plant assignment.
  SEAcSystemList* systems = CWorkSetAcSystems::Of(ws);
  if (!ws->DoDoeCalcToltalEnergy()) {
    CScheduleMgr acSchedules;
    file.m_mapAcSchNames = AddAcSchedules(*m_pBuilding, acSchedules);
    file.WriteSchedules(acSchedules);
    WriteSystemSchedules(file);
    file.WriteZones(*m_pBuilding);
    if (systems) {
      file.WriteSystems(*systems);
      if (archSet.GetProductKind() == 4)
        file.WriteSystemReportBlocks(*systems);
    }
  } else {
    // 11. The working set's system document, as it prints itself.
    IWorkSetSimDocs* docs = ws->GetSimDocs();
    if (!docs) {
      adsout << "\n输出DOE2输入文件失败：工作集没有系统文档。";
      return false;
    }
    std::string text;
    docs->SystemDoc(m_iBldgKind == kDesign ? IWorkSetSimDocs::kDesign : IWorkSetSimDocs::kReference).AppendBDL(text);
    file.WriteRaw(text);
    if (systems && (veskSet.IsTARN() || archSet.GetProductKind() == 4 || ws->GetEnType() == 35)) {
      // The hourly reports name the all-year schedule, which the document does not define.
      if (!file.m_bSystemsYearSch) {
        file.WriteLine("YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
        file.WriteBlankLine();
        file.m_bSystemsYearSch = true;
      }
      file.WriteSystemReportBlocks(*systems);
    }
    file.WriteDocPlantAssignment(text);
  }
  // 12. The systems report, the PLANT section and the closing keywords.
  file.WriteSystemsReport();
  file.WriteEnd();
  file.WriteComputeSystems();
  file.WriteInputPlant();
  file.WritePlant();
  file.WritePlantReport();
  file.WriteEnd();
  file.WriteComputePlant();
  file.WriteStop();
  return !file.Failed();
}
