// CEnergyReport.cpp - the compliance report object, its pass over the rule items and the dispatch of
// report keys to the section writers.
#include "report/CEnergyReport.h"
#include "forms/CRptEnergyData.h"

#include "report/CBasicInfoReport.h"
#include "report/CRptOutSettings.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "energy/CTradeOffReport.h"
#include "envelope/CAntiHotReport.h"
#include "envelope/CCheckingMoistureCondensationReport.h"
#include "envelope/CClosedBalcPerformReport.h"
#include "envelope/CConstructTableReport.h"
#include "envelope/CDewChkReport.h"
#include "envelope/CDoorConstructionReport.h"
#include "envelope/CFloorTableReport.h"
#include "envelope/CIfHasBayWinReport.h"
#include "envelope/CMaterialReport.h"
#include "envelope/CRemarkReport.h"
#include "envelope/CShapeCoefReport.h"
#include "envelope/CSkyRatioReport.h"
#include "envelope/CStructSummaryReport.h"
#include "envelope/CValidateItemReport.h"
#include "envelope/CSkyWinTypeReport.h"
#include "envelope/CSpcVisTransmitReport.h"
#include "envelope/CStairWinKReport.h"
#include "envelope/CWinTableReport.h"
#include "envelope/CWinPerformanceReport.h"
#include "envelope/CWinRoomKReports.h"
#include "envelope/CVisTransmitReport.h"
#include "envelope/WinRatioSections.h"
#include "envelope/CWallOverallItemReport.h"
#include "envelope/CWindowSealReport.h"

#include "app/CurWorkSet.h"
#include "model/StdPredicates.h"
#include "rules/framework/CCopyRelNoteItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CSideBayWinOriMode1.h"
#include "rules/framework/CTextNoteItem.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"
#include "foundation/CAuditStatusBar.h"
#include "foundation/CleanClipboard.h"
#include "foundation/ReportQrStamp.h"
#include "foundation/SVeskUtil.h"

#include "writer/CWordTable.h"
#include "writer/OfficeErrorBox.h"

#include "office/OfficeError.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"

#include "cad/EdPrompts.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/FindFiles.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

// Builds the compliance report as a word-processor document from the building and the evaluated
// rule. Write finds the template, opens it through m_writer and hands over to WriteBody, which
// puts out basic information, pictures, one or two passes of checks, notes and contents. Each pass
// (WriteChecks) walks the rule's top-level items, and WriteItem looks up the section writer by the
// item's key or descends into a group. The sections add to a shared list of conclusion rows, which
// WriteConclusionTable merges into one status; in mode 3 that status can decide whether the
// performance pass follows. m_bPerformance, the standard's bay-glass switch and the door flag
// below are shared state that is changed during output and put back.
int g_bCountDoorsInOpenArea = 1;

namespace {

// Serves both as the chapter heading in WriteChecks and as the parent name in its
// IsDornRptItemExported queries, so the two stay in step.
constexpr const char* kEnvelopeChapter = "围护结构";
// The word processor's red, as an RGB value (red in the lowest byte).
constexpr uint32_t kRed = 255;

// Compares the whole string, not a prefix: "WinRatioRoom" does not match "WinRatio".
bool EqualNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The item's REQ of its VALIDATE block.
int RequirementOf(const CReportItem& item) { return item.GetValidation().m_iReq; }

// A numeric attribute of an item; `fallback` when it is absent.
double AttribNumber(const CReportItem& item, const char* key, double fallback) {
  // The lookup order is the attribute's extended value if it converts to a number, then its plain
  // m_dValue. The fallback applies only when the attribute is missing, so an attribute that is
  // present with value 0 gives 0.
  const CRItemAttrib* a = item.FindAttribByKey(key);
  if (!a)
    return fallback;
  if (const CROperand* v = a->GetExtVal()) {
    double value = 0.0;
    if (v->AsNumberic(value))
      return value;
  }
  return a->m_dValue;
}

// A text attribute named `word` or `code` (by key or short name); empty when none.
bool AttribText(const CReportItem& item, const std::string& word, const std::string& code, std::string& text) {
  // Both names are tried against both the key and the short name, so a rule may write an attribute
  // as "满足" or as "OK". A match that holds no text operand does not end the search; a later
  // attribute of the same name can still supply the text.
  for (int i = 0; i < item.GetAttribs().Length(); ++i) {
    const CRItemAttrib& a = item.GetAttribs()[i];
    if (a.m_sBrief != word && a.m_sKey != code && a.m_sKey != word && a.m_sBrief != code)
      continue;
    if (const CROperand* v = a.GetExtVal(); v && v->GetKind() == CROperand::kText) {
      text = v->GetText();
      return true;
    }
  }
  return false;
}

// "r,g,b" (quotes removed) to an RGB value with red in the lowest byte; black for anything else.
uint32_t ParseRgb(std::string text) {
  // Quotes go first because sscanf would stop at a leading one. "255,0,0" gives 255, the same
  // value as kRed, and "0,128,0" gives 128 << 8 = 32768. Each part is cut to its low 8 bits, so
  // 256 counts as 0.
  std::erase(text, '"');
  int r = 0, g = 0, b = 0;
  if (std::sscanf(text.c_str(), " %d , %d , %d", &r, &g, &b) != 3)
    return 0;
  return static_cast<uint32_t>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}

// Searches depth first and tests an item before its children, so with duplicate names the first in
// rule order wins. `chinese` selects the name that is compared. The pointer leads into the rule's
// own list; the caller must not free it.
CReportItem* FindInTree(XList<CReportItem>& items, const std::string& text, bool chinese) {
  for (int i = 0; i < items.Length(); ++i) {
    CReportItem& item = items[i];
    if (strcasecmp((chinese ? item.GetChsName() : item.GetEnKey()).c_str(), text.c_str()) == 0)
      return &item;
    if (CReportItem* found = FindInTree(item.GetChildren(), text, chinese))
      return found;
  }
  return nullptr;
}

std::string FileTitle(const std::string& path) {
  std::string name = PathFileName(path);
  // Cuts at the last dot only: "a.b.bmp" gives "a.b", and a name without a dot comes back whole.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Puts the standard's bay-window-glass switch and the door counting back on every way out.
class CSharedSettingsGuard {
public:
  // The values are taken at construction, so a guard must be created before the switches are
  // touched. Guards nest: Write holds one for the whole report and WriteItem one for each section,
  // which returns to what was set when that section began.
  CSharedSettingsGuard() : m_bayGlass(CVesStdSetting::g_stdSet.IsBayGlass()), m_doors(g_bCountDoorsInOpenArea) {}
  ~CSharedSettingsGuard() {
    CVesStdSetting::g_stdSet.SetBayGlass(m_bayGlass);
    g_bCountDoorsInOpenArea = m_doors;
  }
  // Not copyable, since a copy would restore the same old values a second time, at a moment of its
  // own.
  CSharedSettingsGuard(const CSharedSettingsGuard&) = delete;
  CSharedSettingsGuard& operator=(const CSharedSettingsGuard&) = delete;

private:
  bool m_bayGlass;
  int m_doors;
};

// The trade-off section writer (its own file, energy/CTradeOffReport.h).
void WriteTradeOff(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CTradeOffReport writer(report);
  writer.Write(item, rows, depth);
}

// This and the adapters around it give the section classes the one signature that SSectionWriter
// stores. Each call builds a new writer on the report, so a section keeps nothing in its writer
// object for the next one; what must outlast it goes into the rows or the report.
void WriteShapeCoef(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CShapeCoefReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteWinPerformance(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CWinPerformanceReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteSkyRatio(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CSkyRatioReport writer(&report);
  writer.Write(item, rows, depth);
}

// Shares its class with WriteSkyRatio but enters through WriteAtriumRatio, so a change to
// CSkyRatioReport can affect two report keys.
void WriteSkyAtriumRatio(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CSkyRatioReport writer(&report);
  writer.WriteAtriumRatio(item, rows, depth);
}

// Serves two keys in the table, "WindowSeal" and "CurtainSeal"; the item passed in is what tells
// the writer which one it has.
void WriteWindowSeal(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CWindowSealReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteIfHasBayWin(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CIfHasBayWinReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteWallOverall(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CWallOverallItemReport writer(&report);
  writer.Write(item, rows, depth);
}

// The result of the standard test is read at each call, so the section follows the standard in
// force when it is written.
void WriteVisTransmit(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CVisTransmitReport writer(&report);
  writer.Write(item, rows, depth, IsPublic2015GB_LMTmp() != 0);
}

void WriteSkyWinType(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CSkyWinTypeReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteStairWinK(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CStairWinKReport writer(&report);
  writer.Write(item, rows, depth);
}

// This writer takes no depth, so the heading level stops here; the parameter stays only to fit the
// common signature.
void WriteOpenArea(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  CWinTableReport writer(&report);
  writer.Write(item, rows);
}

void WriteOpenWallRatio(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  COpenWallRatioReport writer(&report);
  writer.Write(item, rows);
}

void WriteWinGrdRatio(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  CWinGrdRatioReport writer(&report);
  writer.Write(item, rows);
}

void WriteOpGrdOpWinRatio(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  COpGrdOpWinRatioReport writer(&report);
  writer.Write(item, rows);
}

void WriteSpcVisTransmit(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CSpcVisTransmitReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteFloorTable(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CFloorTableReport writer(&report);
  writer.Write(item, rows, depth);
}

// "Remark" is called with the item only: it gives no verdict.
void WriteRemark(CEnergyReport& report, CReportItem& item, CConclusionRowList& /*rows*/, int /*depth*/) {
  CRemarkReport writer(&report);
  writer.Write(item);
}

void WriteValidateItem(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  CValidateItemReport writer(&report);
  writer.Write(item, rows);
}

void WriteWinKRoomOri(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CWinKRoomOriReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteClosedBalcPerform(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CClosedBalcPerformReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteAntiHot(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  CAntiHotReport writer(&report);
  writer.Write(item, rows);
}

void WriteMoistureCondensation(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CCheckingMoistureCondensationReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteDewChk(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CDewChkReport writer(&report);
  writer.Write(item, rows, depth);
}

} // namespace

// The table is built on the first call and returned by reference afterwards. WriteItem takes the
// first row whose key equals the item's, ignoring case, so keys must differ by more than case. To
// add a section, write an adapter with the common signature and add its row here; a key without a
// row is treated as a group.
const std::vector<SSectionWriter>& SectionWriters() {
  // In the order of matching. A writer that is not part of the program yet has no function: its
  // section says so (WriteMissingSection).
  static const std::vector<SSectionWriter> table = {
      {"SturctSimple", "CStructSimpleReport", WriteStructSimpleSection},
      {"StructHeatIns", "CStructHeatInsReport", WriteStructHeatInsSection},
      {"Remark", "CRemarkReport", WriteRemark},
      {"Material", "CMaterialReport", WriteMaterialSection},
      {"ShapeCoef", "CShapeCoefReport", WriteShapeCoef},
      {"WinRatioRoom", "CWinRatioRoomReport", WriteWinRatioRoomSection},
      {"WinKRoomOri", "CWinKRoomOriReport", WriteWinKRoomOri},
      {"WinRatio", "CWinRatioReport", WriteWinRatioSection},
      {"OriOpenAreaRatio", "COriOpenAreaRatioReport", WriteOriOpenAreaRatioSection},
      {"IfHasBayWin", "CIfHasBayWinReport", WriteIfHasBayWin},
      {"OriDoorConstruction", "COriDoorConstructionReport", WriteOriDoorConstructionSection},
      {"GrdFloor1GlsWinRatio", "CGrdFloor1GlsWinRatioReport", WriteGrdFloor1GlsWinRatioSection},
      {"MaxWinRatio", "CMaxWinRatioReport", WriteMaxWinRatioSection},
      {"WinRatioDepart", "CWinRatioDepartReport", WriteWinRatioDepartSection},
      {"SpaceWinRatio", "CSpaceWinRatioReport", WriteSpaceWinRatioSection},
      {"ApartmentOriWinRatio", "CApartmentOriWinRatioReport", WriteApartmentOriWinRatioSection},
      {"StairWinK", "CStairWinKReport", WriteStairWinK},
      {"ApartmentWinRatio", "CApartmentWinRatioReport", WriteApartmentWinRatioSection},
      {"SkyRatio", "CSkyRatioReport", WriteSkyRatio},
      {"SkyAtriumRatio", "CSkyRatioReport", WriteSkyAtriumRatio},
      {"SkyWinType", "CSkyWinTypeReport", WriteSkyWinType},
      {"DoorConstruction", "CDoorConstructionReport", WriteDoorConstructionSection},
      {"Construction", "CConstructTableReport", WriteConstructionSection},
      {"WallOverallItem", "CWallOverallItemReport", WriteWallOverall},
      {"WinPerformance", "CWinPerformanceReport", WriteWinPerformance},
      {"OpenArea", "CWinTableReport", WriteOpenArea},
      {"OpenWallRatio", "COpenWallRatioReport", WriteOpenWallRatio},
      {"WinGrdRatio", "CWinGrdRatioReport", WriteWinGrdRatio},
      {"OpGrdOpWinRatio", "COpGrdOpWinRatioReport", WriteOpGrdOpWinRatio},
      {"WindowSeal", "CWindowSealReport", WriteWindowSeal},
      {"CurtainSeal", "CWindowSealReport", WriteWindowSeal},
      {"AntiHot", "CAntiHotReport", WriteAntiHot},
      {"FloorTable", "CFloorTableReport", WriteFloorTable},
      {"TradeOff", "CTradeOffReport", WriteTradeOff},
      {"VisTransmit", "CVisTransmitReport", WriteVisTransmit},
      {"SpcVisTransmit", "CSpcVisTransmitReport", WriteSpcVisTransmit},
      {"ValidateItem", "CValidateItemReport", WriteValidateItem},
      {"CheckingMoistureCondensation", "CCheckingMoistureCondensationReport", WriteMoistureCondensation},
      {"DewChk", "CDewChkReport", WriteDewChk},
      {"ClosedBalcPerform", "CClosedBalcPerformReport", WriteClosedBalcPerform},
  };
  return table;
}

CEnergyReport::CEnergyReport(SEBuilding* building, CReportRule* rule, int performance)
    : CReportBase(building, rule, performance) {}

// Searches the whole tree by English key, nested items included, and gives null when there is no
// rule or no match. Callers such as WriteResultText test for that.
CReportItem* CEnergyReport::FindItem(const std::string& key) const {
  return m_pRule ? FindInTree(m_pRule->m_items, key, false) : nullptr;
}

CReportItem* CEnergyReport::FindItemByChsKey(const std::string& name) const {
  return m_pRule ? FindInTree(m_pRule->m_items, name, true) : nullptr;
}

// The rule's own template name holds unless the label report is on. There the calculation goal is
// tested last and replaces whatever name came before it, even one that was just exchanged.
std::string CEnergyReport::GetTemplateName() const {
  std::string name = m_pRule ? Trim(m_pRule->m_sTemplate) : std::string();
  if (veskSet.IsTARN()) {
    if (name == "建筑节能计算报告.dot")
      name = "建筑能效计算报告书.dot";
    const auto goal = GetDornCalGoal();
    if (goal == CDornCalcOpt::EnvelopeSavingGoal)
      name = "建筑围护结构节能率报告书.dot";
    else if (goal == CDornCalcOpt::AcSysSavingGoal)
      name = "建筑空调系统节能率报告书.dot";
  }
  return name;
}

namespace {

// The template `name` in the folder `folder` ("std" or "ste"), else where the standard's sub-folder
// places it (CareOtherFileStdSubPath with `useSte`); empty when neither has it.
std::string FindTemplateIn(const std::string& folder, const std::string& name, int useSte) {
  // The direct folder is tried first, so a file there hides one of the same name in the standard's
  // sub-folder. The sub-folder path is accepted if it exists as resolved or if FindOfficeFile
  // locates it.
  std::string path;
  if (FindOfficeFile(folder + "\\" + name, path))
    return path;
  std::string sub;
  CareOtherFileStdSubPath(sub, name.c_str(), useSte);
  if (!sub.empty() && (FileExists(ResolvePath(sub)) || FindOfficeFile(sub, sub)))
    return ResolvePath(sub);
  return {};
}

} // namespace

std::string CEnergyReport::FindTemplatePath(const std::string& name) const {
  // `inside` only receives the result of the containment test; the search below works from the
  // name itself. An unusable name skips both searches, leaves `path` empty and ends in the same
  // message as a file that was not found.
  std::string inside, path;
  // The name comes from the rule file: it must stay inside the template folders.
  const bool usable = !Trim(name).empty() && ResolveInside("/std", name, inside);
  // The label report looks in "ste" first and falls back to "std" only when that gave nothing, so
  // a shared template need not exist in both folders.
  if (usable && veskSet.IsTARN())
    path = FindTemplateIn("ste", name, 1);
  if (usable && path.empty())
    path = FindTemplateIn("std", name, 0);
  if (path.empty())
    adsout << "\n找不到模板文件：std\\" << name;
  return path;
}

bool CEnergyReport::StartWord(const std::string& templatePath) {
  adsout << "\n 启动Word...\n";
  const std::string title = FileTitle(templatePath);
  // The title is compared without its extension, so these names must match the ones
  // GetTemplateName sets, less ".dot". For example "建筑空调系统节能率报告书.dot" is opened directly, while
  // any other template of the label report goes through a temporary copy.
  const bool plain = !veskSet.IsTARN() || EqualNoCase(title, "建筑能效计算报告书") ||
                     EqualNoCase(title, "建筑空调系统节能率报告书") || EqualNoCase(title, "建筑围护结构节能率报告书");
  if (plain)
    return m_writer.Open(templatePath);
  // A titled copy of the template, removed when the plug-in is unloaded.
  const std::string save = MakeTempFile(kTemplateCopyPrefix, ".dotx");
  // Thrown rather than returned as false, so that Write shows the error box and closes the word
  // processor instead of ending without a word.
  if (save.empty())
    throw office::OfficeError("cannot make a temporary copy of " + templatePath);
  return m_writer.Open(templatePath, save);
}

// Returns true only when the body was written to its end. The template is looked up before
// anything is started, so a missing one costs no word-processor session.
bool CEnergyReport::Write(int mode) {
  const std::string path = FindTemplatePath(GetTemplateName());
  if (path.empty())
    return false;
  CSharedSettingsGuard settings;
  // WriteBody sets m_bPerformance to 1 for its second pass. The entry value is kept here and put
  // back after success and after an exception, so the report object can be used again in its first
  // mode.
  const int performance = m_bPerformance;
  try {
    if (!StartWord(path))
      return false;
    const bool ok = WriteBody(mode);
    m_bPerformance = performance;
    return ok;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    AfxMessageBox("节能报告输出过程出现异常", MB_OK);
  } catch (const std::exception& e) {
    AfxMessageBox(e.what(), MB_OK);
    AfxMessageBox("节能报告输出过程出现异常", MB_OK);
    if (m_writer.App())
      m_writer.SetVisible(true);
  }
  // Reached only after an exception. The reference document is closed before the word processor
  // quits, and the App test covers a failure that came before the application existed.
  m_bPerformance = performance;
  m_writer.CloseReferenceDocument();
  if (m_writer.App())
    m_writer.Quit();
  return false;
}

bool CEnergyReport::WriteBody(int mode) {
  // Notes collect in a member during the passes, so the list is emptied here; otherwise a second
  // Write on the same object would repeat the notes of the first.
  m_notes.clear();
  adsout << "\n 开始输出...\n" << " 正在输出基本信息，请稍候...\n";
  {
    CBasicInfoReport basic(*this);
    basic.Write();
  }
  WritePictures();
  // Any mode but 3 is a single pass with top-level headings. Mode 3 makes the prescriptive pass
  // and then the performance pass, each from its own evaluation of the rule.
  if (mode != 3) {
    WriteChecks(1);
  } else if (veskSet.IsTARN()) {
    WriteChecks(1);
    if (m_pRule) {
      // The order matters: the first pass must be fully written before Reset, because its sections
      // read the rule's evaluated state. InitReportRule(true) then sets the rule up for the
      // performance pass and Evaluate fills it from the building. m_bPerformance is raised before
      // WriteChecks, which reads it.
      m_pRule->Reset();
      InitReportRule(true);
      if (m_pBuilding)
        m_pRule->Evaluate(*m_pBuilding);
    }
    m_bPerformance = 1;
    WriteChecks(1);
  } else {
    // Outside the label report the two passes are chapters of their own, so their items start at
    // level 2.
    m_writer.AppendHeading("规定性指标检查", 1, true);
    const int s = WriteChecks(2);
    // The performance pass is left out only when the standard has other-flag 4 and the first pass
    // did not end in -3. With the flag and status 1 the report stops here; with the flag and -3 it
    // goes on; without the flag it goes on whatever the status.
    if (!(CVesStdSetting::g_stdSet.HasOtherExtFlag(4) && s != -3)) {
      if (m_pRule) {
        m_pRule->Reset();
        InitReportRule(true);
        if (m_pBuilding)
          m_pRule->Evaluate(*m_pBuilding);
      }
      m_bPerformance = 1;
      m_writer.AppendHeading("热工性能权衡判断", 1, true);
      // The explanation claims that the prescriptive check failed, so it is printed only for -3,
      // not when the second pass runs merely because the flag is absent.
      if (s == -3) {
        m_writer.AppendHeading("说明", 2, true);
        m_writer.TypeText(StrFormat("本建筑按%s之规定进行强制性条文和必须满足条款的规定性指标检查，结果未能达标，"
                                    "按标准规定继续进行热工性能权衡判断。\n",
                                    CVesStdSetting::g_stdSet.GetStdName()));
      }
      WriteChecks(2);
    }
  }
  // The level 1 notes that WriteChecks put aside become chapters of their own after all checks, in
  // the order in which they were met.
  for (const CReportNote& note : m_notes) {
    m_writer.AppendHeading(note.m_sTitle, 1, true);
    m_writer.CopyReferenceText(note.m_sBookmark);
  }
  // Comes after the notes, whose text is fetched with CopyReferenceText. The layout step and the
  // contents list follow in that order, because keeping blocks together can move headings to other
  // pages and the list prints page numbers.
  m_writer.CloseReferenceDocument();
  // Every page reads whole: headings, captions, sections, groups of rows and tables' ends stay with
  // what they belong to.
  m_writer.KeepPagesWhole();
  // The contents list with the page of each heading (levels 1 to 3, as the template's contents).
  m_writer.WriteContents("目录", 1, 3);
  // Has its own handler because a default folder that cannot be set is no reason to lose the
  // report: the error is shown, and the finished document is still made visible and counted as
  // written.
  try {
    if (TWorkSet* ws = GetCurWorkSet())
      m_writer.SetDefaultFilePath(ws->GetFilePath());
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
  CleanClipboard();
  m_writer.SetVisible(true);
  return true;
}

// Writes one pass over the top-level items and returns its merged status. `level` is the heading
// level of an item; it rises by one when the label report puts the chapter heading "围护结构" above
// them.
int CEnergyReport::WriteChecks(int level) {
  const bool tarn = veskSet.IsTARN() != 0;
  const bool flag48 = HasExtFlag4Or8();
  const std::string T = kEnvelopeChapter;
  bool deferred = false;
  // The chapter heading is left out of a performance pass under flag 4 or 8, since that pass
  // writes nothing but the trade-off item. `deferred` records that `level` was raised, so that the
  // trade-off chapter can go back up one.
  if (tarn && !(flag48 && m_bPerformance) && IsDornRptItemExported("", T.c_str())) {
    m_writer.AppendHeading(T, level, true);
    ++level;
    deferred = true;
  }
  std::string H = tarn ? "规定项检查" : "结论";
  const std::string progress =
      flag48 ? (m_bPerformance ? "性能权衡检查项输出" : "规定性指标检查项输出") : "计算书输出";
  const int count = m_pRule ? m_pRule->m_items.Length() : 0;
  // One step more than there are items, which also keeps the range above zero for a missing or
  // empty rule.
  CAuditStatusBar meter(progress, count + 1, CAuditStatusBar::kStatusBar);
  CConclusionRowList rows;
  int result = 1;
  bool haveResult = false;
  m_writer.GoToEnd();
  const bool noVerdicts = veskSet.DoNotGiveResult() != 0;
  for (int i = 0; i < count; ++i) {
    if (acedUsrBrk())
      break; // the conclusion table is still written
    meter.SetPos(i);
    CReportItem& item = m_pRule->m_items[i];
    const std::string& key = item.GetEnKey();
    // Under flag 4 or 8 the first pass has already reported the other items, so the label report's
    // performance pass keeps only the trade-off.
    if (tarn && flag48 && m_bPerformance && !EqualNoCase(key, "TradeOff"))
      continue;
    // Without verdicts, ValidateItem is dropped and the requirement is set to 0 for all top-level
    // items but the four named. This is written into the rule item itself, so later readers see it
    // too: WriteMissingSection then adds no row and WriteItemNotes prints no verdict.
    if (noVerdicts) {
      const bool keeps = EqualNoCase(key, "OpenArea") || EqualNoCase(key, "WindowSeal") ||
                         EqualNoCase(key, "VisTransmit") || EqualNoCase(key, "AntiHot");
      if (EqualNoCase(key, "ValidateItem"))
        continue;
      if (!keeps)
        const_cast<CRValidation&>(item.GetValidation()).m_iReq = 0;
    }
    // This item has no section. It lends its name to the conclusion heading, and its texts are
    // read later by WriteResultText. Since the heading is picked up in passing, it must be set
    // before the table is written.
    if (EqualNoCase(key, "ResultItem")) {
      if (!tarn)
        H = item.GetChsName();
      continue;
    }
    if (EqualNoCase(key, "CopyRelNote")) {
      const auto* note = dynamic_cast<const CCopyRelNoteItem*>(&item);
      const int titleLevel = note ? note->GetTitleLevel() : 1;
      const std::string mark = note ? note->GetMark() : std::string();
      // A level 1 note becomes a chapter at the end of the report, so only its title and bookmark
      // are kept for WriteBody. A deeper one is copied in at this place under its own heading.
      if (titleLevel == 1) {
        m_notes.push_back({item.GetTitle(), mark});
      } else if (IsDornRptItemExported(T.c_str(), item.GetTitle().c_str())) {
        m_writer.AppendHeading(item.GetTitle(), level, true);
        m_writer.CopyReferenceText(mark);
      }
      continue;
    }
    if (EqualNoCase(key, "TextNote")) {
      const auto* note = dynamic_cast<const CTextNoteItem*>(&item);
      if (!note || note->GetTitleLevel() == 1)
        continue; // the basic information writes it
    }
    // In this form of the label report the conclusion of the prescriptive items stands before the
    // trade-off chapter, so the table is written here from the rows gathered so far. haveResult
    // then keeps the code after the loop from writing it again.
    if (EqualNoCase(key, "TradeOff") && tarn && !flag48 && m_bPerformance) {
      if (IsDornRptItemExported(T.c_str(), H.c_str())) {
        result = WriteConclusionTable(rows, H, level);
        haveResult = true;
      }
    }
    if (item.IsGlbItem())
      continue;
    // Remembered before the item writes anything, heading included, so that the whole output can
    // be cut out again below.
    const long start = m_writer.GetSelectionStart();
    if (!tarn) {
      WriteHeadedItem(item, rows, level);
    } else if (EqualNoCase(key, "TradeOff")) {
      // The label report's chapter of the calculation: its items and conclusion row go by this title.
      item.SetTitle("能效计算");
      // Undoes the raise for the chapter heading. Called with level 1 and the heading written,
      // `level` is 2, `at` is 1 and the item is written at depth 2, so the trade-off stands beside
      // the chapter and not inside it. Under flag 4 or 8 `at` stays 2 and the depth is 3.
      const int at = (deferred && !flag48) ? level - 1 : level;
      WriteItem(item, rows, at + 1);
    } else if (IsDornRptItemExported(T.c_str(), item.GetTitle().c_str())) {
      WriteHeadedItem(item, rows, level);
    }
    // The item is written first and removed afterwards, not skipped, because only running its
    // section yields the conclusion rows that the overall status needs.
    if (!item.IsExpReport() || !IsItemOutputEnabled(item.GetTitle())) {
      // The item leaves no trace in the document; its conclusion rows still count.
      m_writer.SelectRange(start, m_writer.GetSelectionEnd());
      m_writer.App()->GetSelection().Delete(1, 1);
    }
  }
  meter.SetPos(count);
  if (!haveResult) {
    // Without verdicts no conclusion table is printed, except in the prescriptive pass under flag
    // 4 or 8. The status is still merged from the rows with requirement 2, starting from 1,
    // because WriteBody may act on it. It also stays 1 when the label report does not export the
    // table.
    if (!noVerdicts || (flag48 && !m_bPerformance)) {
      if (IsDornRptItemExported(T.c_str(), H.c_str()))
        result = WriteConclusionTable(rows, H, level);
    } else {
      result = 1;
      for (const auto& r : rows)
        if (r->m_iReq == 2)
          result = MergeCheckStatus(result, r->m_status);
    }
  }
  if (m_bCalcConditionsAsked && m_bPerformance)
    WriteCalcConditions();
  return result;
}

void CEnergyReport::WriteCalcConditions() {
  // The trade-off item's calculation-conditions form, filled and pasted at its bookmark.
  CRptEnergyData data(m_pBuilding, m_pRule);
  data.WriteCalcConditions(&m_writer);
}

// Dispatches one item: notes and the bay-window slab are handled here, then the table is searched
// by key, and what is left is a group. `depth` is the heading level for whatever the item writes
// beneath its own heading.
void CEnergyReport::WriteItem(CReportItem& item, CConclusionRowList& rows, int depth) {
  adsout << " 正在输出" << item.GetChsName() << "，请稍候...\n";
  const std::string& key = item.GetEnKey();
  // The label report ignores notes here; elsewhere they are printed without entering the
  // conclusion rows.
  if (EqualNoCase(key, "TextNote")) {
    if (!veskSet.IsTARN())
      WriteItemNotes(item);
    return;
  }
  if (EqualNoCase(key, "BayWinSlab")) {
    // The slab checks are children of this item. They are written only if the building has such
    // slabs; otherwise the item's own "none" text takes their place.
    if (m_pBuilding && HasBayWindowSlabs(*m_pBuilding)) {
      WriteGroup(item, rows, depth);
    } else {
      m_writer.TypeText(item.GetNoneInfo());
      m_writer.TypeText("\r\n");
    }
    return;
  }
  for (const SSectionWriter& w : SectionWriters()) {
    if (!EqualNoCase(key, w.key))
      continue;
    if (!w.write) {
      WriteMissingSection(item, rows, w.writer);
      return;
    }
    // Declared per section, so the switches set below last until this section returns and cannot
    // leak into the next one.
    CSharedSettingsGuard settings;
    if (EqualNoCase(key, "WinPerformance")) {
      // -1 stands for "not given" and leaves the standard's switch alone. A value of 0 switches
      // bay glass off and any other number switches it on, after rounding.
      const double noBay = AttribNumber(item, "NoBayWin", -1.0);
      if (std::lround(noBay) != -1)
        CVesStdSetting::g_stdSet.SetBayGlass(std::lround(noBay) != 0);
      // Must live until the writer returns, since it covers the section by its scope; do not fold
      // it into a temporary.
      CSideBayWinOriMode1 mode(item);
      w.write(*this, item, rows, depth);
      return;
    }
    // These two ratios are computed with the door flag at 0. It is set just before the call, and
    // the guard above puts the former value back.
    if (EqualNoCase(key, "OpenWallRatio") || EqualNoCase(key, "WinGrdRatio"))
      g_bCountDoorsInOpenArea = 0;
    w.write(*this, item, rows, depth);
    return;
  }
  // Any other key is a group. One without children is a check of its own that no writer knows: it
  // is not passed over in silence.
  if (item.GetChildren().Length() == 0) {
    WriteMissingSection(item, rows, nullptr);
    return;
  }
  WriteGroup(item, rows, depth);
}

// Closes the recursion: each child goes through WriteHeadedItem and WriteItem, and a child that is
// itself a group returns here one level deeper.
void CEnergyReport::WriteGroup(CReportItem& item, CConclusionRowList& rows, int depth) {
  XList<CReportItem>& children = item.GetChildren();
  for (int i = 0; i < children.Length(); ++i) {
    CReportItem& child = children[i];
    // WriteChecks clears the requirement of top-level items only, so children are cleared here,
    // without the exceptions made for the four keys there.
    if (veskSet.DoNotGiveResult())
      const_cast<CRValidation&>(child.GetValidation()).m_iReq = 0;
    m_writer.GoToEnd();
    m_writer.NewParagraph();
    WriteHeadedItem(child, rows, depth);
  }
}

// Writes the heading, then the section, and then checks that the section really left something
// under it. If not, the rows of the item's check are printed, so that a heading does not stand
// over an empty place.
void CEnergyReport::WriteHeadedItem(CReportItem& item, CConclusionRowList& rows, int level) {
  m_writer.AppendHeading(item.GetTitle(), level, true);
  m_writer.GoToEnd();
  // Taken after the heading, so that the heading's own text does not count as output of the
  // section.
  const long body = m_writer.GetSelectionEnd();
  WriteItem(item, rows, level + 1);
  m_writer.GoToEnd();
  const long end = m_writer.GetSelectionEnd();
  const std::string written = end > body ? m_writer.GetRange(body, end).Text() : std::string();
  // Paragraph ends, page breaks and the bell character that ends a table cell in the word
  // processor's text all count as blank. A section that left only an empty table therefore still
  // gets its check rows.
  if (written.find_first_not_of(" \t\r\n\a\f\v") == std::string::npos)
    WriteItemCheckRows(item);
}

// The fallback table is filled from a fresh validation of the item. It adds nothing to the
// conclusion rows, so printing it does not change the overall status.
void CEnergyReport::WriteItemCheckRows(CReportItem& item) {
  CRItemCheckList checks;
  item.Validate(checks, m_pBuilding);
  ExplainCheckRows(checks, 0, m_pBuilding);
  m_writer.GoToEnd();
  if (checks.Length() == 0) {
    m_writer.TypeText(item.GetNoneInfo());
    m_writer.TypeText("\r\n");
    return;
  }
  // The clause the check follows closes the table, as every section's trailer names it.
  const std::string& clause = item.GetValidation().m_sRef;
  const bool withClause = RequirementOf(item) != 0 && !TrimRight(clause).empty();
  const std::vector<double> widths = {96.0, 96.0, 180.0, 60.0};
  // Rows are the header, one per check and perhaps the clause. Three checks with a clause make 5
  // rows: the header in 1, the checks in 2 to 4 and the clause in 5, which is checks.Length() + 2.
  CWordTable table = m_writer.AddTableWithHeader(checks.Length() + 1 + (withClause ? 1 : 0), 4, widths,
                                                 {"检查项", "计算值", "标准要求", "结论"}, 1);
  for (int i = 0; i < checks.Length(); ++i) {
    const CRItemCheck& c = checks[i];
    table.SetCellText(i + 2, 1, c.m_sTitle);
    table.SetCellText(i + 2, 2, c.m_sValue);
    table.SetCellText(i + 2, 3, c.m_sRequire);
    table.SetCellText(i + 2, 4, c.m_sResult, c.m_status == -1 || c.m_status == -2 || c.m_status == -3);
  }
  if (withClause) {
    const int last = checks.Length() + 2;
    table.SetCellText(last, 1, "标准依据");
    table.SetCellText(last, 2, clause);
    table.SetCellShading(last, 1, CWordTable::kHeaderShading);
    // The clause spans the three columns after its label. The merge is applied once all cells are
    // filled, while each still has its plain row and column number.
    table.AddMergeCell(last, 2, last, 4);
    table.ApplyMerges();
  }
  m_writer.GoToEnd();
  m_writer.NewParagraph();
}

void CEnergyReport::WriteMissingSection(CReportItem& item, CConclusionRowList& rows, const char* writer) {
  (void)writer;
  // The gap is reported twice, at the command line for the user and in the document for its
  // reader, so a report cannot pass as complete by leaving the section out.
  adsout << " " << item.GetChsName() << "（" << item.GetEnKey() << "）的输出程序尚未提供，本节未写出。\n";
  m_writer.TypeText(StrFormat("【%s的输出程序尚未提供，本节未写出，结论未知】\r\n", item.GetTitle()), true);
  // A check that was not written cannot be reported as met.
  if (RequirementOf(item) != 0)
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), GetCheckStatusText(-2, RequirementOf(item)), -2,
                                                    RequirementOf(item)));
}

void CEnergyReport::WriteItemNotes(CReportItem& item) {
  const auto* note = dynamic_cast<const CTextNoteItem*>(&item);
  if (!note)
    return;
  // A note with lines of its own prints them numbered from 1 and ends there; figures and verdict
  // are printed only for a note without lines.
  const XStringList& lines = note->GetNotes();
  for (int i = 0; i < lines.Length(); ++i)
    m_writer.TypeText(StrFormat("%d. %s\r\n", i + 1, lines[i]));
  if (lines.Length() > 0)
    return;
  // Its figures, and the figure its check decides when they do not name it (the climate zone).
  const std::string figures = NoteRowValue(item);
  // Splits at "; ". For "A=1; B=2" the first piece ends at 3 and `at` moves to 5; no separator
  // follows, so std::min turns npos into the length 8 and "B=2" is the last piece. `at` then
  // becomes 10, past the end, and the loop stops.
  for (size_t at = 0; at < figures.size();) {
    const size_t next = std::min(figures.find("; ", at), figures.size());
    m_writer.TypeText(figures.substr(at, next - at) + "\r\n");
    at = next + 2;
  }
  // A note that states a check (the climate zone its figures decide) says what it decided, and why
  // it could not, as its row of the check list does.
  const int req = RequirementOf(item);
  if (req == 0)
    return;
  const int status = item.Validate(m_pBuilding);
  TypeCheckText(m_writer, item, item.GetValidateDesc(), GetCheckStatusText(status, req), status != -1 && status != -2);
}

// Gives the conclusion table the rows of the check list while keeping what only the sections know.
// Section rows are matched to top-level items by title, and items without a section row are added
// at their place in rule order. The input is not changed.
CConclusionRowList CEnergyReport::RowsOfCheckList(const CConclusionRowList& rows) {
  CConclusionRowList out;
  // A deep copy: the list owns its rows through unique pointers, and the caller's rows must keep
  // their text and status.
  for (const auto& r : rows)
    out.push_back(std::make_unique<CConclusionRow>(*r));
  if (!m_pRule)
    return out;
  // The first check row of each top-level item is the item's own (its children's follow it).
  struct SHead {
    CConclusionRow row;
    bool written = false;
  };
  std::vector<SHead> heads;
  XList<CReportItem>& items = m_pRule->m_items;
  for (int i = 0; i < items.Length(); ++i) {
    CReportItem& item = items[i];
    // An item kept out of the report leaves no trace in it (its sections' rows still count).
    if (item.IsGlbItem() || EqualNoCase(item.GetEnKey(), "ResultItem") || !item.IsExpReport() ||
        !IsItemOutputEnabled(item.GetTitle()))
      continue;
    // The table lists items: the conclusion of the item's own check row. An item whose check gives
    // no row reads "无" when it judges a part the building lacks (the air tightness of a building
    // without windows), and is no row of the table when it judges nothing (a note).
    const SCheckConclusion check = ItemCheckConclusion(item, m_pBuilding);
    if (check.rowCount == 0 && !JudgesAnything(item))
      continue;
    heads.push_back({CConclusionRow(item.GetTitle(), check.text, check.status, RequirementOf(item))});
  }
  // A failure keeps the section's status (-3 where the item allows trade-off); any other status goes
  // with the check row's text, so that no row reads "满足" in black over a part that is not there.
  const auto failing = [](int status) { return status == -1 || status == -3; };
  // Each check row is used once, so two items with the same title pair with two section rows in
  // order. A section at -3 whose check says -1 stays at -3 and takes only the text; a section at 1
  // whose check says -1 becomes -1. Rows that match no item stay as they are.
  for (auto& r : out)
    for (SHead& h : heads)
      if (!h.written && r->m_sName == h.row.m_sName) {
        if (!TrimRight(h.row.m_sResult).empty())
          r->m_sResult = h.row.m_sResult;
        if (!(failing(r->m_status) && failing(h.row.m_status)))
          r->m_status = h.row.m_status;
        h.written = true;
        break;
      }
  // A check row without a section's row goes after the rows of the items before it.
  for (size_t k = 0; k < heads.size(); ++k) {
    if (heads[k].written)
      continue;
    // `at` ends behind the last row that belongs to an earlier item, or at 0 if there is none.
    // With items A, B, C and rows A, C, item B finds A at index 0 and goes in at 1. It is then
    // marked as written, so that later items can be placed after it.
    size_t at = 0;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = 0; j < k; ++j)
        if (heads[j].written && out[i]->m_sName == heads[j].row.m_sName)
          at = i + 1;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<CConclusionRow>(heads[k].row));
    heads[k].written = true;
  }
  return out;
}

// Writes the heading, the table and the closing sentence, and returns the merged status that
// WriteChecks passes on. The status is worked out even when the rule turns the table off.
int CEnergyReport::WriteConclusionTable(const CConclusionRowList& sectionRows, const std::string& heading,
                                        int level) {
  // Outside the label report the table is the check list's: the label report lists what its label
  // items export.
  const CConclusionRowList checkRows = veskSet.IsTARN() ? CConclusionRowList() : RowsOfCheckList(sectionRows);
  const CConclusionRowList& rows = veskSet.IsTARN() ? sectionRows : checkRows;
  m_writer.AppendHeading(heading, level, true);
  const CReportItem* resultItem = FindItem("ResultItem");
  bool withTable = true;
  // Only an attribute that is present and zero suppresses the table; a missing one counts as 1.
  if (resultItem && std::fabs(AttribNumber(*resultItem, "输出结论表", 1.0)) <= 1e-6)
    withTable = false;
  // The label report uses the layout of the performance pass, which has no trade-off column.
  // Column 4 must therefore be filled only when this is false.
  const bool performance = m_bPerformance || veskSet.IsTARN();
  // Only rows that carry a requirement (level 2) decide; with none of them nothing was checked, and
  // the report says so instead of concluding a pass.
  int overall = 1;
  bool decided = false;
  for (const auto& r : rows)
    if (r->m_iReq == 2) {
      overall = MergeCheckStatus(overall, r->m_status);
      decided = true;
    }
  if (!decided)
    overall = Vesk::kCheckUnknown;
  if (withTable) {
    std::vector<double> widths;
    std::vector<std::string> header;
    const int cols = GetConclusionTableHeader(widths, header, performance);
    const int n = static_cast<int>(rows.size());
    // The header, n rows and the conclusion: with n = 5 there are 7 rows, row i goes into table
    // row i + 1 and the conclusion into 7.
    CWordTable table = m_writer.AddTableWithHeader(n + 2, cols, widths, header, 1);
    for (int i = 1; i <= n; ++i) {
      const CConclusionRow& r = *rows[i - 1];
      table.SetCellText(i + 1, 1, StrFormat("%d", i));
      table.SetCellText(i + 1, 2, r.m_sName);
      table.SetCellText(i + 1, 3, r.m_sResult, !IsPassStatus(r.m_status));
      if (!performance)
        table.SetCellText(i + 1, 4, GetTradeOffText(r.m_status));
    }
    const int last = n + 2;
    table.SetCellText(last, 1, "结论");
    table.SetCellText(last, 3, SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(overall)),
                      !IsPassStatus(overall));
    if (!performance)
      table.SetCellText(last, 4, GetTradeOffText(overall));
    table.SetCellShading(last, 1, CWordTable::kHeaderShading);
    // The label covers the number and name columns. The verdict was put into column 3 beforehand,
    // because merging changes how the cells of that row are counted.
    table.AddMergeCell(last, 1, last, 2);
    table.ApplyMerges();
  }
  // Leaves the table before typing, so that the following text does not land in its last cell.
  m_writer.GoToStoryEnd();
  m_writer.TypeText("\r\n");
  if (!veskSet.IsTARN())
    WriteResultText(overall);
  return overall;
}

// Cuts a sentence into status words and the text between them, so that each can have its own
// colour; joined again, the pieces give the input. "本建筑不满足标准" becomes "本建筑", "不满足", "标准".
std::vector<std::string> SplitStatusWords(const std::string& text) {
  static const std::string kOk = "满足", kNot = "不满足";
  std::vector<std::string> pieces;
  size_t from = 0, pos = 0;
  while ((pos = text.find(kOk, pos)) != std::string::npos) {
    size_t start = pos;
    // "不满足" contains "满足", so the search finds the shorter word and looks back 3 bytes, the length
    // of "不" in UTF-8. Without this a failure would be split and its "满足" shown in the colour of a
    // pass.
    if (pos >= 3 && text.compare(pos - 3, 3, "不") == 0)
      start = pos - 3;
    if (start > from)
      pieces.push_back(text.substr(from, start - from));
    pieces.push_back(text.substr(start, pos + kOk.size() - start));
    pos += kOk.size();
    from = pos;
  }
  if (from < text.size())
    pieces.push_back(text.substr(from));
  return pieces;
}

// Prints the closing sentence the rule file holds for the status. Without a ResultItem or a
// fitting text nothing is printed.
void CEnergyReport::WriteResultText(int status) {
  const CReportItem* item = FindItem("ResultItem");
  if (!item)
    return;
  std::string text;
  bool found = false;
  // Status 1 takes the pass text. -1 prefers the text for a failure that cannot be traded off and
  // falls back to the plain failure text. Other values, such as -3, take the plain failure text.
  if (status == 1)
    found = AttribText(*item, "满足", "OK", text);
  else if (status == Vesk::kCheckUnknown) {
    // The rule file has texts for a pass and a failure only; an undetermined building is neither.
    text = "未知结论：有检查项缺少数据或限值，无法判定本建筑的节能设计是否达标。";
    found = true;
  } else if (status == -1)
    found = AttribText(*item, "不可权衡", "FAIL", text) || AttribText(*item, "不满足", "NOOK", text);
  else
    found = AttribText(*item, "不满足", "NOOK", text);
  if (!found)
    return;
  // With nothing given the text is not bold but is coloured. BODY governs the ordinary text only;
  // in a coloured sentence the status words are bold in any case.
  const bool bold = std::lround(AttribNumber(*item, "BODY", 0.0)) != 0;
  const bool colour = std::lround(AttribNumber(*item, "COLOR", 1.0)) != 0;
  std::string okText;
  const uint32_t okColour = AttribText(*item, "OkClr", "OkClr", okText) ? ParseRgb(okText) : 0;
  if (!colour) {
    m_writer.TypeFormattedText(text, 0, bold, 0);
  } else {
    for (const std::string& piece : SplitStatusWords(text)) {
      if (piece == "满足")
        m_writer.TypeFormattedText(piece, okColour, true, 0);
      else if (piece == "不满足")
        m_writer.TypeFormattedText(piece, kRed, true, 0);
      else
        m_writer.TypeFormattedText(piece, 0, bold, 0);
    }
  }
  m_writer.TypeText("\r\n");
}

// Gives the picture folder with a closing slash, so that callers can append a file name directly:
// "/work" becomes "/work/pic/". Without a project path it lies under the temporary folder. The
// folder need not exist; callers test for it.
std::string GetPictureFolder() {
  std::string folder;
  if (TWorkSet* ws = GetCurWorkSet())
    folder = ws->GetFilePath();
  if (Trim(folder).empty())
    folder = GetTempFolder();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  return folder + "pic/";
}

bool ComparePlanPictureNames(const std::string& a, const std::string& b) {
  // Orders by the leading number, so "2.wmf" stands before "10.wmf". A name without one counts as
  // 0 and comes first. Equal numbers fall back to the full name, which gives std::sort a definite
  // order.
  const long x = std::atol(FileTitle(a).c_str()), y = std::atol(FileTitle(b).c_str());
  if (x != y)
    return x < y;
  return a < b;
}

bool CompareViewPictureNames(const std::string& a, const std::string& b) {
  static const char* const kViews[] = {"左视图", "右视图", "前视图", "后视图",
                                       "西南轴侧图", "东南轴侧图", "西北轴侧图", "东北轴侧图"};
  // The rank is the place in the list above, 0 to 7; an unlisted title gets 8, comes after all
  // named views and is ordered by name. The loop bound must change with the list.
  auto rank = [](const std::string& name) {
    const std::string t = FileTitle(name);
    for (int i = 0; i < 8; ++i)
      if (t == kViews[i])
        return i;
    return 8;
  };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb)
    return ra < rb;
  return a < b;
}

void CEnergyReport::WritePictures() {
  WriteModelPictures(true);
  WriteModelViewPicture(0);
}

void CEnergyReport::WriteModelPictures(bool heading) {
  const std::string folder = GetPictureFolder();
  std::vector<std::string> plans, views;
  TWorkSet* ws = GetCurWorkSet();
  // Plans need the project's export setting as well as the folder, while the views below need the
  // folder only.
  if (ws && ws->IsExpPMJT() && DirExists(folder)) {
    FindFiles(folder, "*.wmf", plans);
    std::sort(plans.begin(), plans.end(), ComparePlanPictureNames);
  }
  if (DirExists(folder)) {
    FindFiles(folder, "*.bmp", views);
    std::sort(views.begin(), views.end(), CompareViewPictureNames);
  }
  std::vector<std::string> all = plans;
  all.insert(all.end(), views.begin(), views.end());
  if (all.empty())
    return;
  adsout << " 正在输出建筑模型图片，请稍候...\n";
  if (heading)
    m_writer.AppendHeading("建筑大样", 1, true);
  const int align = m_writer.GetParagraphAlign();
  m_writer.SetParagraphAlign(1);
  for (const std::string& name : all) {
    // The path is rebuilt from the folder and the bare file name, so it does not matter whether
    // the search returned names with or without a path.
    m_writer.InsertPicture(folder + PathFileName(name));
    m_writer.TypeText("\n");
    m_writer.TypeText(FileTitle(name));
    m_writer.TypeText("\n");
  }
  m_writer.SetParagraphAlign(align);
}

// With flag 0 the picture gets a heading and no caption, with 1 a caption and no heading, and with
// another value neither. There is no temporary folder to fall back on: without a project path
// nothing is written.
void CEnergyReport::WriteModelViewPicture(int flag) {
  std::string folder;
  if (TWorkSet* ws = GetCurWorkSet())
    folder = ws->GetFilePath();
  if (Trim(folder).empty())
    return;
  if (folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  const std::string file = ResolvePath(folder + "模型观察.bmp");
  if (!FileExists(file))
    return;
  adsout << " 正在输出模型观察图片，请稍候...\n";
  if (flag == 0)
    m_writer.AppendHeading("模型观察", 1, true);
  const int align = m_writer.GetParagraphAlign();
  m_writer.SetParagraphAlign(1);
  m_writer.InsertPicture(file);
  m_writer.TypeText("\n");
  if (flag == 1) {
    m_writer.TypeText(FileTitle(file));
    m_writer.TypeText("\n");
  }
  m_writer.SetParagraphAlign(align);
}

void CEnergyReport::InsertQRStamp() {
  // The stamp needs the option, an open document and the template's bookmark. Without any of these
  // nothing is done and no message is given, as a template need not have a place for it.
  if (!veskSet.IsOutputQREncodeBmp() || !m_writer.GetDocument() || !m_writer.GetDocument()->BookmarkExists("二维码"))
    return;
  const std::string bmp = VeskQREncodeBmpName(false);
  if (!FileExists(bmp)) {
    adsout << " 找不到二维码图片" << "！\n";
    return;
  }
  // Done only after the bitmap is known to exist, so a missing file leaves the bookmark's text in
  // the template untouched.
  m_writer.SetBookmarkText("二维码", "");
  m_writer.GoToBookmark("二维码");
  const int align = m_writer.GetParagraphAlign();
  m_writer.SetParagraphAlign(1);
  m_writer.InsertPicture(bmp);
  m_writer.TypeText("\n");
  m_writer.SetParagraphAlign(align);
}
