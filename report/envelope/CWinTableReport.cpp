// CWinTableReport.cpp - the openable-area sections: gathering the rooms, judging them and writing
// the four room tables.
#include "envelope/CWinTableReport.h"

#include "draftkernel/Ftoa.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "draftkernel/CSGrid.h"
#include "draftkernel/CSGridRow.h"
#include "draftkernel/CSGridTreeRow.h"

#include "base/PrivateProfile.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "model/CWorkSetAcSystems.h"
#include "model/ModelSetupSettings.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CROpenAreaItem.h"
#include "rules/items/CRWinGrdRatioItem.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRVarableList.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"

#include <algorithm>

namespace {

// Pairs a variable name of the rule file with its VarKind. The kind is held as int because VarKind
// is a protected enum of CWinTableReport and cannot be named out here.
struct SRatioName {
  const char* name;
  int kind;
};

// How much the sections list: 1 keeps each judged room, 2 the failing rooms and the worst one, 0
// writes text instead of tables and stops at the first failure. An item that is not a
// CROpenAreaItem has no mode of its own and gets 2.
int ListMode(const CReportItem& item) {
  const auto* open = dynamic_cast<const CROpenAreaItem*>(&item);
  return open ? open->GetListMode() : 2;
}

// The worst room the item's own validation names: one row whose title holds "最不利" with one
// model object, when the validation passes.
SESpace* FindWorstRoom(CReportItem& item, SEBuilding* building) {
  CRItemCheckList rows;
  // Only a status of exactly 1 goes on. With any other status no room is marked as worst, and mode
  // 2 then lists just the failing rooms and those of unknown kind.
  if (item.Validate(rows, building) != 1)
    return nullptr;
  SESpace* found = nullptr;
  int count = 0;
  for (int i = 0; i < rows.Length(); ++i) {
    if (rows[i].m_sTitle.find("最不利") == std::string::npos)
      continue;
    ++count;
    found = static_cast<SESpace*>(rows[i].m_object.GetObject());
  }
  // Two or more such rows leave the choice ambiguous, so none is taken. With null no room is
  // marked, and in mode 2 an item whose judged rooms pass then lists none of them.
  return count == 1 ? found : nullptr;
}

} // namespace

// Rebuilds m_vars and the display precisions from the item's declared attributes. The precision of
// a known ratio is recorded before the filters below, so the writers have it even for a ratio that
// this pass does not evaluate. It has to run before the Evaluate methods, which read m_vars, and
// before AddColumns, which reads m_precOh.
void CWinTableReport::MakeVariables(const CReportItem& item, bool system) {
  static const SRatioName kRatios[] = {{"og", kOg}, {"ow", kOw}, {"oh", kOh}, {"oc", kOc},
                                       {"wg", kWg}, {"opwall", kOpWall}, {"dog", kDog}};
  m_vars.clear();
  m_precOg = m_precOw = m_precOc = m_precWg = m_precOpWall = m_precDog = 2;
  // Unlike the other precisions, this one starts at 0 as a mark: the writers test it for non-zero
  // to choose between the "oh" and the "ow" column.
  m_precOh = 0;
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    SVariable v;
    // The value table is evaluated with the brief name where there is one, while the building is
    // asked for the value by the key (CalAttrib below). The two must not be swapped.
    v.m_sName = a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief;
    v.m_nPrec = a.m_nPrec;
    // An attribute is taken as a building attribute unless its name matches one of the ratios,
    // upper and lower case alike: "OG" becomes kOg, an unlisted name stays kBuilding.
    v.m_kind = kBuilding;
    for (const SRatioName& r : kRatios)
      if (EqualsNoCase(v.m_sName, r.name))
        v.m_kind = r.kind;
    switch (v.m_kind) {
    case kOg: m_precOg = a.m_nPrec; break;
    case kOw: m_precOw = a.m_nPrec; break;
    case kOh: m_precOh = a.m_nPrec; break;
    case kOc: m_precOc = a.m_nPrec; break;
    case kWg: m_precWg = a.m_nPrec; break;
    case kOpWall: m_precOpWall = a.m_nPrec; break;
    case kDog: m_precDog = a.m_nPrec; break;
    default: break;
    }
    // The dwelling ratio belongs to a system, not to a room, so the room pass leaves it out.
    if (v.m_kind == kDog && !system)
      continue;
    // The reverse for the system pass: of the ratios only the dwelling ratio stays, together with
    // the building attributes.
    if (v.m_kind != kDog && v.m_kind != kBuilding && system)
      continue;
    // Building attributes are the same for each room, so they are calculated once here and stored
    // in the variable. One that the building cannot supply is dropped, and the value table is
    // evaluated without it.
    if (v.m_kind == kBuilding) {
      SEBuilding* b = m_pBuilding;
      if (!b || b->CalAttrib(a.m_sKey, v.m_dValue) != 1)
        continue;
    }
    m_vars.push_back(v);
  }
}

void CWinTableReport::MakeRoomVariables(const CReportItem& item) { MakeVariables(item, false); }
void CWinTableReport::MakeSystemVariables(const CReportItem& item) { MakeVariables(item, true); }

// Feeds the room's ratios and the building attributes to the item's value table and stores the
// verdict text and pass flag in the room. Needs MakeRoomVariables for the same item first. Returns
// the pass flag, which GetCheckStatusTextEx sets from the status and the item's requirement.
bool CWinTableReport::EvaluateRoom(COpenAreaRoom& room, const CReportItem& item) {
  CRVarableList vars;
  for (const SVariable& v : m_vars) {
    double value = v.m_dValue;
    if (v.m_kind != kBuilding && v.m_kind != kDog) {
      // The order must follow VarKind, whose values kOg = 0 to kOpWall = 5 index this array. kDog
      // and kBuilding lie beyond its end, which is why the condition above excludes them. A ratio
      // added to the enum needs its place here too.
      const double r[] = {room.m_og, room.m_ow, room.m_oh, room.m_oc, room.m_wg, room.m_opwall};
      value = r[v.m_kind];
      // Ratios at or below -1 are marks for "cannot be formed", not figures, and must not reach
      // the table as numbers: -2 would otherwise be compared with the limit like a real share.
      if (value <= -1) {
        // A share of openings the room has none of sets no requirement; a share of a floor or
        // facade without area is not known (no figure: the table concludes nothing), never a pass.
        if (v.m_kind == kOw || v.m_kind == kOh || v.m_kind == kOc)
          vars.Add(v.m_sName, CROperand(CRExpress::kNoRequirement));
        else
          vars.Add(v.m_sName, CROperand());
        continue;
      }
    }
    vars.Add(v.m_sName, CROperand(value, v.m_nPrec));
  }
  // The item's own figures and limits (its climate zone, a limit by zone or given as a fraction),
  // as its check judges the room with them.
  item.AppendParameters(vars);
  // Evaluated last, once the room's own variables and the item's parameters are all in the list.
  const int status = item.GetValidation().m_table.Evaluate(vars);
  bool pass = true;
  room.m_sResult = GetCheckStatusTextEx(status, item.GetValidation().m_iReq, pass);
  // Kept apart from the pass flag, so that HasUndetermined can tell an undetermined room from a
  // judged one.
  if (status == -2)
    m_bUndetermined = true;
  room.m_bPass = pass;
  return pass;
}

// The system counterpart of EvaluateRoom: the only ratio is the dwelling's, the rest are building
// attributes. Needs MakeSystemVariables first, since the room pass drops the dwelling ratio from
// m_vars.
bool CWinTableReport::EvaluateSystem(COpenAreaSystem& system, const CReportItem& item) {
  CRVarableList vars;
  for (const SVariable& v : m_vars) {
    if (v.m_kind == kDog && system.m_dog <= -1)
      continue; // no floor area: the dwelling's share is not known
    vars.Add(v.m_sName, CROperand(v.m_kind == kDog ? system.m_dog : v.m_dValue, v.m_nPrec));
  }
  item.AppendParameters(vars);
  const int status = item.GetValidation().m_table.Evaluate(vars);
  bool pass = true;
  system.m_sResult = GetCheckStatusTextEx(status, item.GetValidation().m_iReq, pass);
  if (status == -2)
    m_bUndetermined = true;
  system.m_bPass = pass;
  return pass;
}

bool CWinTableReport::Gather(CReportItem& item, std::string& text) { return GatherByStorey(item, text, 1, true); }

// Fills m_storeys with the rooms to list and returns whether each judged room passed. A room goes
// through the opening test, the item's admission and the repeated-code test before its ratios are
// formed and judged. `text` is set only by failing rooms, each overwriting the one before, so
// after a pass it still holds what the caller put in. Without a building the result is empty and
// counts as passed.
bool CWinTableReport::GatherByStorey(CReportItem& item, std::string& text, int openingMode, bool allWalls) {
  SEBuilding* building = m_pBuilding;
  // Found before the loop because each room is compared with it by address when it is built; a
  // passing room marked this way is the one that mode 2 shows.
  SESpace* worst = FindWorstRoom(item, building);
  MakeRoomVariables(item);
  m_storeys.clear();
  if (!building)
    return true;
  const auto* open = dynamic_cast<const CROpenAreaItem*>(&item);
  const int list = ListMode(item);
  const bool axis = open && open->HasOpAreaFlag(CROpenAreaItem::kAxisArea);
  // The rooms the item's own check judges (CROpenAreaItem::AdmitRoom): the window-to-floor check
  // tells them by kind and names those of unknown kind.
  const bool byKind = dynamic_cast<const CRWinGrdRatioItem*>(&item) != nullptr;
  const int filterMode = IfChkUseSpcUsage();
  const int req = item.GetValidation().m_iReq;
  // Lives across all storeys, so a room code met on one storey is also recognised on the next.
  std::vector<std::string> taken;
  bool pass = true;
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    if (spaces.Length() == 0)
      continue;
    auto group = std::make_unique<COpenAreaStorey>();
    group->m_iStorey = storeys[si].GetStoreyIndex();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      // With mode 1 an exterior door is enough to bring the room in, with mode 0 it takes an
      // exterior window.
      SESpace& space = spaces[pi];
      // As the item's check takes rooms: one without exterior openings only as its opening flags say.
      const bool hasOpening = openingMode == 1 ? space.HasExtOpening() : space.HasExtWin();
      // The flags that bring in a room without openings: kJudgeAlways for any room,
      // kJudgeWithExtWall only for one that has an exterior wall.
      const bool judgedWithout =
          open && (open->HasOpAreaFlag(CROpenAreaItem::kJudgeAlways) ||
                   (space.HasExtWall() && open->HasOpAreaFlag(CROpenAreaItem::kJudgeWithExtWall)));
      if (!hasOpening && !judgedWithout)
        continue;
      std::string byDefault;
      // An item that is not a CROpenAreaItem has no admission rule, so its rooms are all judged.
      // `byDefault` stays empty unless AdmitRoom fills it, and then becomes a note in the room's
      // label.
      const CROpenAreaItem::RoomAdmission admission =
          open ? open->AdmitRoom(space, byKind, filterMode, &byDefault) : CROpenAreaItem::RoomAdmission::kJudged;
      if (admission == CROpenAreaItem::RoomAdmission::kLeftOut)
        continue;
      // A room without a code of its own is a room of its own.
      if (IsRepeatedRoomCode(taken, space.GetCode()))
        continue;
      auto room = std::make_unique<COpenAreaRoom>(space, allWalls, axis, &space == worst);
      // FillRows needs at least one opening per room, as the room's cells are written on its first
      // opening row. A room that reports openings but has none after the gathering is dropped;
      // only one judged without openings gets the placeholder row.
      if (room->m_openings.empty()) {
        if (hasOpening || !judgedWithout)
          continue;
        // Judged without any opening: one row that says so, its ratios those of no opening.
        auto none = std::make_unique<COpenAreaOpening>();
        none->m_kind = COpenAreaOpening::kNone;
        none->m_sLabel = "无";
        room->m_openings.push_back(std::move(none));
      }
      if (!byDefault.empty())
        room->m_sLabel += "(" + CROpenAreaItem::DefaultUsageNote(byDefault) + ")";
      // Such a room is listed in each list mode and leaves `pass` untouched: it is neither a
      // failure nor evidence of a pass, and `text` keeps its value.
      if (admission == CROpenAreaItem::RoomAdmission::kKindUnknown) {
        // Whether the check asks about the room is not known: listed, no verdict.
        room->m_sResult = GetCheckStatusText(-2, req);
        m_bUndetermined = true;
        group->m_rooms.push_back(std::move(room));
        continue;
      }
      const bool ok = EvaluateRoom(*room, item);
      if (!ok) {
        pass = false;
        text = room->m_sResult;
      }
      // Mode 1 takes the room in any case, mode 2 if it fails, and the worst room is taken in each
      // mode. The room is moved away here, so nothing after this line may use it.
      if (list == 1 || (list == 2 && !ok) || room->m_bWorst)
        group->m_rooms.push_back(std::move(room));
      // The text form needs a single failure, so the search ends here; the test after the storey
      // is stored ends the outer loop as well.
      if (list == 0 && !ok)
        break;
    }
    // Storeys without a listed room are dropped, because FillRows would write their number on a
    // row that belongs to the next storey.
    if (!group->m_rooms.empty())
      m_storeys.push_back(std::move(group));
    if (list == 0 && !pass)
      break;
  }
  return pass;
}

// Fills m_systems with the systems to list, each judged as a whole by its dwelling ratio; the
// rooms below it are gathered for display and not evaluated. Returns true when there is no
// building or no system list. As in the storey pass, `text` changes only when a system fails.
bool CWinTableReport::GatherBySystem(CReportItem& item, std::string& text) {
  MakeSystemVariables(item);
  m_systems.clear();
  SEBuilding* building = m_pBuilding;
  SEAcSystemList* list = building ? CWorkSetAcSystems::Of(building->GetWorkSet()) : nullptr;
  if (!list)
    return true;
  // Has to come before the loop, which reads the systems from this list.
  list->CollectAcSystem(*building);
  const auto* open = dynamic_cast<const CROpenAreaItem*>(&item);
  const bool axis = open && open->HasOpAreaFlag(CROpenAreaItem::kAxisArea);
  const int mode = ListMode(item);
  bool pass = true;
  for (int i = 0; i < list->Length(); ++i) {
    SEAcSystem& sys = *(*list)[i];
    // A system without a name or without spaces is neither judged nor listed.
    if (sys.Label.empty() || sys.GetSpaceCount() == 0)
      continue;
    auto group = std::make_unique<COpenAreaSystem>();
    group->m_sName = sys.Label;
    double openArea = 0.0, floor = 0.0;
    // Without floor area the model gives the share as 0: it is not known (-2, as a room's).
    constexpr double kNoDwellingFloor = 1e-6; // m²
    // The -2 falls under the "<= -1" test in EvaluateSystem, which then leaves the ratio out, and
    // under the "> -1" test of the grid, which shows "－". A floor of 0 m² thus never reads as a
    // real ratio of 0.
    if (!sys.CalOpenRatio2Ground(openArea, floor, group->m_dog) || floor <= kNoDwellingFloor)
      group->m_dog = -2.0;
    DStack<SESpace>& spaces = sys.GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k) {
      if (!spaces[k])
        continue;
      auto room = std::make_unique<COpenAreaRoom>(*spaces[k], true, axis);
      // A room without openings keeps one default opening, so that it still has a row below it in
      // the grid.
      if (room->m_openings.empty())
        room->m_openings.push_back(std::make_unique<COpenAreaOpening>());
      group->m_rooms.push_back(std::move(room));
    }
    const bool ok = EvaluateSystem(*group, item);
    if (!ok) {
      pass = false;
      text = group->m_sResult;
    }
    // A system is judged even if it has no usable room, and its failure counts in the result; only
    // the listing requires rooms. `ok` is held separately because the group may be moved away
    // here.
    if (!group->m_rooms.empty() && (mode == 1 || (mode == 2 && !ok)))
      m_systems.push_back(std::move(group));
    if (mode == 0 && !ok)
      break;
  }
  return pass;
}

// Table rows without the header: one per opening, since rooms and storeys share the rows of their
// openings. Two rooms with 3 openings and 1 opening give 4, and the callers add 1 for the header.
int CWinTableReport::CountRows() const {
  int n = 0;
  for (const auto& s : m_storeys)
    for (const auto& r : s->m_rooms)
      n += static_cast<int>(r->m_openings.size());
  return n;
}

std::string CWinTableReport::RowLimitMessage(int rows) {
  const std::string ini = FindVeskIni();
  // The default applies when no settings file is found and also when the file does not have the
  // key.
  const int limit = ini.empty() ? kDefaultRowLimit : ReadProfileSettingInt("节能报告", kRowLimitKey, kDefaultRowLimit, ini);
  // The limit itself is still allowed. With a limit of 100, 99 openings and the header make 100
  // rows and are written; 100 openings make 101 and only the message appears.
  if (rows <= limit)
    return std::string();
  return StrFormat("  开启面积表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n", rows,
                   limit);
}

// Writes through m_report, so it needs the constructor that takes a report; the grid of the dialog
// does not pass through here.
bool CWinTableReport::CheckRowLimit(int rows) {
  const std::string message = RowLimitMessage(rows);
  if (message.empty())
    return true;
  CWordWriter& writer = m_report->m_writer;
  writer.TypeText(message);
  writer.GoToStoryEnd();
  return false;
}

bool CWinTableReport::CheckRowLimitAtBookmark(int rows) {
  const std::string message = RowLimitMessage(rows);
  if (message.empty())
    return true;
  m_report->m_writer.SetBookmarkText("外窗可开启面积表说明", message);
  return false;
}

namespace {

// The conclusion of an openable-area section: the item's own check row, which judges the rooms the
// table lists and those it leaves out (a room without openings), so that the section never reads
// "满足" where its check says otherwise, nor over rooms it did not judge. Its status carries -3 where
// the item allows trade-off.
SCheckConclusion OpenAreaConclusion(CReportItem& item, SEBuilding* building) {
  SCheckConclusion c = ItemCheckConclusion(item, building);
  if (c.status == -1 && item.IfCanTradeOff())
    c.status = -3;
  return c;
}

} // namespace

void CWinTableReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  std::string text;
  // Reset once before both passes, so the flag covers systems and rooms alike.
  m_bUndetermined = false;
  GatherBySystem(item, text);
  Gather(item, text);
  const SCheckConclusion check = OpenAreaConclusion(item, m_pBuilding);
  // An undetermined status is tested on its own, so that it is marked like a failure whatever
  // IsPassStatus makes of it.
  WriteTemplateTable(item, check.text, IsPassStatus(check.status) && check.status != -2);
  const int req = item.GetValidation().m_iReq;
  // Does not depend on the table: WriteTemplateTable may return early for lack of rows, an
  // exceeded limit or a missing template table, and the conclusion is recorded all the same.
  // Without a requirement neither entry is made.
  if (req != 0) {
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), check.text, check.status, req));
    m_report->m_conclusions["可开启面积"] = check.text;
  }
}

void CWinTableReport::WriteTemplateTable(const CReportItem& item, const std::string& text, bool passed) {
  const int n = CountRows();
  if (n == 0 || !CheckRowLimitAtBookmark(n + 1))
    return;
  CWordTable table;
  if (!FindTemplateTable(m_report->m_writer, "外窗可开启面积表", table))
    return;
  table.ResizeRows(n + 1, 3, 1);
  // One column serves two ratios: "oh" if the item declares it with decimals, otherwise "ow".
  const bool oh = m_precOh != 0;
  FillRows(
      table,
      [&](int r, const COpenAreaRoom& rm) {
        table.SetCellText(r, 2, rm.m_sLabel);
        table.SetCellDouble(r, 3, rm.m_dRoomArea, m_precArea);
        SetRatio(table, r, 8, item, "og", rm.m_og, m_precOg);
        SetRatio(table, r, 9, item, oh ? "oh" : "ow", oh ? rm.m_oh : rm.m_ow, oh ? m_precOh : m_precOw);
        table.SetCellText(r, 10, rm.m_sResult, !rm.m_bPass);
      },
      [&](int r, const COpenAreaOpening& o) {
        table.SetCellText(r, 4, o.m_sLabel);
        table.SetCellDouble(r, 5, o.m_dArea, m_precArea);
        // This template column holds the openable area, not the ratio that the other tables print:
        // an opening of 2.40 m² with a ratio of 0.5 gives 1.20.
        table.SetCellDouble(r, 6, o.m_dArea * o.m_dOpenRatio, m_precArea);
        table.SetCellText(r, 7, o.KindName());
      },
      {2, 3, 8, 9, 10});
  // The data fills rows 2 to n + 1, so n + 2 and n + 3 are the two rows below it, for the
  // requirement and the conclusion.
  if (IsProjectType2()) {
    table.SetCellText(n + 2, 2, item.GetValidateDesc());
    table.SetCellText(n + 3, 2, text, !passed);
  }
  table.ApplyMerges();
}

void CWinTableReport::WriteCheckTable(const CReportItem& item, const std::string& text, bool pass) {
  CWordWriter& writer = m_report->m_writer;
  // The two widths add up to 466.667 points, the same as the columns of the room tables, so both
  // tables line up on the page. A change to one set of widths should keep that sum.
  CWordTable table = writer.AddTableWithWidths(3, 2, {113.2, 353.467}, 1);
  const char* labels[] = {"标准依据", "标准要求", "结论"};
  const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), text};
  for (int r = 0; r < 3; ++r) {
    table.SetCellText(r + 1, 1, labels[r]);
    table.SetCellShading(r + 1, 1, CWordTable::kHeaderShading);
    // Only the conclusion row can be marked as failing; the reference and the requirement stay
    // plain.
    table.SetCellText(r + 1, 2, texts[r], r == 2 && !pass);
  }
  writer.GoToEnd();
}

void CWinTableReport::WriteListNote(const CReportItem& item) {
  if (ListMode(item) == 2)
    m_report->m_writer.TypeText("注：达标时只列出一项，不达标时列出全部不达标项\r\n");
}

// Gather and WriteTable are virtual, so a derived section brings its own rooms and columns while
// the order of the parts stays the same. Gather comes first because WriteTable reads the storeys
// and precisions it leaves. Its return value is ignored: the verdict comes from the item's own
// check.
void CWinTableReport::Write(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_report->m_writer;
  std::string text;
  m_bUndetermined = false;
  Gather(item, text); // the rooms of the table, each with its own result
  const SCheckConclusion check = OpenAreaConclusion(item, m_pBuilding);
  const bool red = !IsPassStatus(check.status) || check.status == -2;
  if (ListMode(item) != 0) {
    // May write nothing, or only the row limit message. The check table follows in any case, so
    // the section keeps its conclusion.
    WriteTable(item);
    WriteCheckTable(item, check.text, !red);
    WriteListNote(item);
    writer.NewParagraph();
    writer.GoToEnd();
  } else {
    writer.TypeText("标准依据：" + item.GetValidation().m_sRef + "\r\n标准要求：" + item.GetValidateDesc() + "\r\n结论：");
    writer.TypeText(check.text, red);
    writer.TypeText("\r\n");
  }
  const int req = item.GetValidation().m_iReq;
  if (req != 0)
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), check.text, check.status, req));
}

// The order fixes the column numbers that WriteTable uses; header and widths must stay equally
// long, here 12. One heading depends on m_precOh, so the variables must have been made before this
// is called.
int CWinTableReport::AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem&) {
  header = {"楼层", "房间编号", "房间面积（m2）", "门窗编号", "门窗面积（m2）", "开启比例", "门窗类型",
            "透光面积/房间面积", "开启面积/房间面积", m_precOh != 0 ? "门窗开启比" : "外窗开启比", "幕墙开启比", "结论"};
  widths = {35.94, 48.11, 36.79, 48.11, 36.79, 33.96, 33.96, 42.45, 42.45, 33.96, 33.96, 40.19};
  return static_cast<int>(header.size());
}

void CWinTableReport::SetRatio(CWordTable& table, int row, int col, const CReportItem& item, const char* name,
                               double value, int prec) {
  // The same bound as in EvaluateRoom: what was judged as a figure is printed as one, and a mark
  // such as -2 shows as a dash.
  if (value > -1)
    table.SetCellText(row, col, LimitFigureText(item, name, value, prec));
  else
    table.SetCellText(row, col, "－");
}

// Walks the storeys, rooms and openings with one running row number. Each room must have an
// opening and each storey a room, which GatherByStorey ensures; otherwise cells of neighbours
// would be overwritten. Example: a storey with rooms of 3 openings and 1 opening takes rows 2 to 4
// and row 5, merges the `merged` columns over 2 to 4 and the storey column over 2 to 5, and the
// next storey starts at row 6.
template <class RoomCells, class OpeningCells>
void CWinTableReport::FillRows(CWordTable& table, RoomCells room, OpeningCells opening, const std::vector<int>& merged) {
  // Row 1 is the header.
  int r = 2;
  for (const auto& s : m_storeys) {
    const int first = r;
    for (const auto& rm : s->m_rooms) {
      const int roomRow = r;
      room(roomRow, *rm);
      for (const auto& o : rm->m_openings)
        opening(r++, *o);
      // A room with a single opening fills just one row and needs no merge.
      if (r - roomRow > 1)
        for (int c : merged)
          table.AddMergeCell(roomRow, c, r - 1, c);
    }
    table.SetCellInt(first, 1, s->m_iStorey);
    if (r - first > 1)
      table.AddMergeCell(first, 1, r - 1, 1);
  }
}

// The merges noted by FillRows are applied only after the last cell is filled, so that the row and
// column numbers used until then are those of the unmerged grid. The cursor is then moved past the
// table, ready for what the caller writes next.
void CWinTableReport::FinishTable(CWordTable& table, const CReportItem& item) {
  CWordWriter& writer = m_report->m_writer;
  FillTableFromTabContent(table, item);
  table.ApplyMerges();
  writer.GoToEnd();
  writer.NewParagraph();
  writer.GoToEnd();
}

void CWinTableReport::WriteTable(CReportItem& item) {
  std::vector<std::string> header;
  std::vector<double> widths;
  const int cols = AddColumns(header, widths, item);
  const int n = CountRows();
  // Nothing is written when no room was listed, as can happen in mode 2 when no room fails and
  // none is marked as worst.
  if (n == 0 || !CheckRowLimit(n + 1))
    return;
  CWordTable table = m_report->m_writer.AddTableWithHeader(n + 1, cols, widths, header, 1);
  const bool oh = m_precOh != 0;
  FillRows(
      table,
      [&](int r, const COpenAreaRoom& rm) {
        table.SetCellText(r, 2, rm.m_sLabel);
        table.SetCellDouble(r, 3, rm.m_dRoomArea, m_precArea);
        SetRatio(table, r, 8, item, "wg", rm.m_wg, m_precWg);
        SetRatio(table, r, 9, item, "og", rm.m_og, m_precOg);
        SetRatio(table, r, 10, item, oh ? "oh" : "ow", oh ? rm.m_oh : rm.m_ow, oh ? m_precOh : m_precOw);
        SetRatio(table, r, 11, item, "oc", rm.m_oc, m_precOc);
        table.SetCellText(r, 12, rm.m_sResult, !rm.m_bPass);
      },
      [&](int r, const COpenAreaOpening& o) {
        table.SetCellText(r, 4, o.m_sLabel);
        table.SetCellDouble(r, 5, o.m_dArea, m_precArea);
        // The ratio of the single opening, printed with the area precision; the room's ratios in
        // the later columns use their own precisions.
        table.SetCellDouble(r, 6, o.m_dOpenRatio, m_precArea);
        table.SetCellText(r, 7, o.KindName());
      },
      {2, 3, 8, 9, 10, 11, 12});
  FinishTable(table, item);
}

int COpenWallRatioReport::AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem&) {
  header = {"楼层", "房间编号", "房间面积（m2）", "立面面积（m2）", "门窗编号", "门窗面积（m2）", "开启比例", "门窗类型",
            "开启面积/房间面积", "开启立面比", "结论"};
  // The 11 widths again add up to 466.67 points; the extra facade column moves the opening columns
  // one place to the right of those in the base table.
  widths = {35.94, 48.11, 36.79, 36.79, 48.11, 36.79, 33.96, 33.96, 53.77, 50.94, 51.51};
  return static_cast<int>(header.size());
}

void COpenWallRatioReport::WriteTable(CReportItem& item) {
  std::vector<std::string> header;
  std::vector<double> widths;
  const int cols = AddColumns(header, widths, item);
  const int n = CountRows();
  if (n == 0 || !CheckRowLimit(n + 1))
    return;
  CWordTable table = m_report->m_writer.AddTableWithHeader(n + 1, cols, widths, header, 1);
  FillRows(
      table,
      [&](int r, const COpenAreaRoom& rm) {
        table.SetCellText(r, 2, rm.m_sLabel);
        table.SetCellDouble(r, 3, rm.m_dRoomArea, m_precArea);
        // The facade area is shown beside the floor area because the two ratios of this table
        // refer to different areas.
        table.SetCellDouble(r, 4, rm.m_dFacadeArea, m_precArea);
        SetRatio(table, r, 9, item, "og", rm.m_og, m_precOg);
        SetRatio(table, r, 10, item, "opwall", rm.m_opwall, m_precOpWall);
        table.SetCellText(r, 11, rm.m_sResult, !rm.m_bPass);
      },
      [&](int r, const COpenAreaOpening& o) {
        table.SetCellText(r, 5, o.m_sLabel);
        table.SetCellDouble(r, 6, o.m_dArea, m_precArea);
        table.SetCellDouble(r, 7, o.m_dOpenRatio, m_precArea);
        table.SetCellText(r, 8, o.KindName());
      },
      {2, 3, 4, 9, 10, 11});
  FinishTable(table, item);
}

int CWinGrdRatioReport::AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem&) {
  header = {"楼层", "房间编号", "房间面积", "窗编号", "窗面积", "窗类型", "窗地比", "结论"};
  widths = {44.43, 65.09, 53.77, 56.6, 70.75, 62.26, 56.6, 57.17};
  return static_cast<int>(header.size());
}

// Narrows the rooms to those with an exterior window and asks for the filtered walls. Write and
// FillGrid call Gather virtually, so document and dialog show the same selection.
bool CWinGrdRatioReport::Gather(CReportItem& item, std::string& text) { return GatherByStorey(item, text, 0, false); }

// Has no column for the opening ratio: this section compares the window area with the floor, so an
// opening shows only its label, area and type.
void CWinGrdRatioReport::WriteTable(CReportItem& item) {
  std::vector<std::string> header;
  std::vector<double> widths;
  const int cols = AddColumns(header, widths, item);
  const int n = CountRows();
  if (n == 0 || !CheckRowLimit(n + 1))
    return;
  CWordTable table = m_report->m_writer.AddTableWithHeader(n + 1, cols, widths, header, 1);
  FillRows(
      table,
      [&](int r, const COpenAreaRoom& rm) {
        table.SetCellText(r, 2, rm.m_sLabel);
        table.SetCellDouble(r, 3, rm.m_dRoomArea, m_precArea);
        SetRatio(table, r, 7, item, "wg", rm.m_wg, m_precWg);
        table.SetCellText(r, 8, rm.m_sResult, !rm.m_bPass);
      },
      [&](int r, const COpenAreaOpening& o) {
        table.SetCellText(r, 4, o.m_sLabel);
        table.SetCellDouble(r, 5, o.m_dArea, m_precArea);
        table.SetCellText(r, 6, o.KindName());
      },
      {2, 3, 7, 8});
  FinishTable(table, item);
}

int COpGrdOpWinRatioReport::AddColumns(std::vector<std::string>& header, std::vector<double>& widths, const CReportItem&) {
  header = {"楼层", "房间编号", "房间面积（m2）", "门窗编号", "门窗面积（m2）", "开启比例", "门窗类型",
            "通风开口面积/房间面积", "通风开口面积/外窗面积", "结论"};
  widths = {35.94, 42.45, 36.79, 48.11, 36.79, 33.96, 33.96, 76.41, 67.92, 54.34};
  return static_cast<int>(header.size());
}

// Eight of its ten columns match the base table; the light-transmitting share and the curtain wall
// ratio are left out, so the room ratios stand in columns 8 and 9 and the verdict in 10.
void COpGrdOpWinRatioReport::WriteTable(CReportItem& item) {
  std::vector<std::string> header;
  std::vector<double> widths;
  const int cols = AddColumns(header, widths, item);
  const int n = CountRows();
  if (n == 0 || !CheckRowLimit(n + 1))
    return;
  CWordTable table = m_report->m_writer.AddTableWithHeader(n + 1, cols, widths, header, 1);
  const bool oh = m_precOh != 0;
  FillRows(
      table,
      [&](int r, const COpenAreaRoom& rm) {
        table.SetCellText(r, 2, rm.m_sLabel);
        table.SetCellDouble(r, 3, rm.m_dRoomArea, m_precArea);
        SetRatio(table, r, 8, item, "og", rm.m_og, m_precOg);
        SetRatio(table, r, 9, item, oh ? "oh" : "ow", oh ? rm.m_oh : rm.m_ow, oh ? m_precOh : m_precOw);
        table.SetCellText(r, 10, rm.m_sResult, !rm.m_bPass);
      },
      [&](int r, const COpenAreaOpening& o) {
        table.SetCellText(r, 4, o.m_sLabel);
        table.SetCellDouble(r, 5, o.m_dArea, m_precArea);
        table.SetCellDouble(r, 6, o.m_dOpenRatio, m_precArea);
        table.SetCellText(r, 7, o.KindName());
      },
      {2, 3, 8, 9, 10});
  FinishTable(table, item);
}

namespace {

std::string Fixed(double value, int prec) { return ftoa(value, prec); }
// The grid's counterpart of SetRatio, with the same bound and dash but always at the fixed
// precision, without the added decimals near a limit.
std::string RatioText(double value, int prec) { return value > -1 ? Fixed(value, prec) : std::string("－"); }

} // namespace

// Gathers afresh and builds a three-level tree without touching m_report, so it also works for an
// object made from a building alone. The row limit of the document tables does not apply here.
void CWinTableReport::FillGrid(CReportItem& item, CSGrid& grid, int grouping) {
  std::string text = "满足";
  auto roomRows = [&](CSGridRow* parent, const COpenAreaRoom& rm, bool ratios) {
    CSGridTreeRow* row = grid.AppendChildRow(parent);
    row->SetText(0, rm.m_sLabel);
    row->SetText(1, Fixed(rm.m_dRoomArea, m_precArea));
    // Off for the system grouping, where the rooms were not evaluated: ratio and verdict then
    // stand on the system's row only.
    if (ratios) {
      row->SetText(4, RatioText(rm.m_wg, m_precWg));
      row->SetText(5, RatioText(rm.m_og, m_precOg));
      row->SetText(6, RatioText(rm.m_ow, m_precOw));
      // Here "oh" has a column of its own beside "ow", so it is shown even if the item does not
      // declare it; the 0 that marks this is replaced by 2 decimals.
      row->SetText(7, RatioText(rm.m_oh, m_precOh != 0 ? m_precOh : 2));
      row->SetText(8, RatioText(rm.m_oc, m_precOc));
      row->SetText(10, rm.m_sResult);
    }
    for (const auto& o : rm.m_openings) {
      CSGridTreeRow* op = grid.AppendChildRow(row);
      op->SetText(0, o->m_sLabel);
      op->SetText(1, Fixed(o->m_dArea, m_precArea));
      op->SetText(2, Fixed(o->m_dOpenRatio, m_precArea));
      op->SetText(3, o->KindName());
    }
  };
  if (grouping == 1) {
    GatherBySystem(item, text);
    for (const auto& sys : m_systems) {
      CSGridRow* top = grid.AppendRow();
      top->SetText(0, sys->m_sName);
      top->SetText(9, RatioText(sys->m_dog, m_precDog));
      top->SetText(10, sys->m_sResult);
      for (const auto& rm : sys->m_rooms)
        roomRows(top, *rm, false);
    }
    return;
  }
  // The virtual Gather, so the grid of a derived section lists the rooms of that section.
  Gather(item, text);
  for (const auto& st : m_storeys) {
    CSGridRow* top = grid.AppendRow();
    top->SetText(0, StrFormat("%d层", st->m_iStorey));
    for (const auto& rm : st->m_rooms)
      roomRows(top, *rm, true);
  }
}
