// CReportRule.cpp - rule sets: the current one, the item factory, global assignments, loading and the
// validation run.
#include "rules/framework/CReportRule.h"

#include "rules/framework/CCopyRelNoteItem.h"
#include "rules/framework/CRFigureCandidates.h"
#include "rules/framework/CTextNoteItem.h"
#include "rules/framework/CheckRowAgreement.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/CGrdFloor1GlsWinRatioItem.h"
#include "rules/items/CIfHasBayWinItem.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/items/CRDewChkItem.h"
#include "rules/items/CROpenAreaItem.h"
#include "rules/items/CRFloorTableItem.h"
#include "rules/items/CRSealItem.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRSkyItems.h"
#include "rules/items/CRVisTransmitItem.h"
#include "rules/items/CRWallOverallItem.h"
#include "rules/items/CRWinGrdRatioItem.h"
#include "rules/items/CRWinOrientSCItem.h"
#include "rules/items/CRWinOverall2Item.h"
#include "rules/items/CRWinOverallItem.h"
#include "rules/items/CRWinOverallSCwItem.h"
#include "rules/items/CRWinRatioItem.h"
#include "rules/items/CStairWinKItem.h"
#include "rules/items/CCheckingMoistureCondensation.h"
#include "rules/items/CRAntiHotItem.h"
#include "rules/items/CAptOriWinRtRptItm.h"
#include "rules/items/CRAptmtWinOverallItem.h"
#include "rules/items/CRMaxWinRatioItem.h"
#include "rules/items/CRWinRatioDepartItem.h"
#include "rules/items/CRWinRatioRoomItem.h"
#include "rules/items/CSubOriAptmtWinOverallItem.h"
#include "rules/items/CRSpcWinOverallItem.h"
#include "rules/items/CSpaceWinRatioItm.h"
#include "rules/items/CSubOriSpcWinExtSCAllShadeItem.h"
#include "rules/items/CSubOriSpcWinSCzItem.h"
// Room window items and the reference building.
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRWinKRoomItem.h"
#include "rules/items/CRWinKRoomOriItem.h"
#include "rules/items/CRWinOrientSRCItem.h"
#include "rules/items/CRWinSCRoomItem.h"
#include "rules/items/CApartmentWinRatioItm.h"
// The performance trade-off.
#include "rules/items/CRTradeOffItem.h"
#include "rules/language/CombineCheckStatus.h"
#include "rules/language/RuleLex.h"
#include "rules/language/RuleParse.h"

#include "base/AdsOutWatch.h"
#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/EdCommandLine.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <map>

CReportRule* CReportRule::g_pCurRule = nullptr;

CReportRule::CReportRule() : m_items(1) { g_pCurRule = this; }

CReportRule::~CReportRule() {
  if (g_pCurRule == this)
    g_pCurRule = nullptr;
}

void CReportRule::Reset() {
  m_sTemplate.clear();
  m_iStartIndex = 1;
  m_refDocs.Reset();
  m_items.Reset();
  m_assignments.Reset();
  m_refusedValues.clear();
  m_sSource.clear();
  m_sSourcePath.clear();
  m_bGlbAttribForm = false;
  m_candidateSets.clear();
}

namespace {

template <class T> CReportItem* NewItemOf() { return new T; }

} // namespace

CReportItem* CReportRule::NewItem(const char* key) {
  if (!key)
    return nullptr;
  // Each check class adds its keys here (upper-cased key -> creator). A key without a row makes a
  // plain item, which validates by its VALIDATE block only.
  static const std::map<std::string, CReportItem* (*)()> kFactory = {
      // Building form, window-to-wall and room ratios, openable areas, skylights, constructions.
      {"SHAPECOEF", NewItemOf<CRShapeCoefItem>},
      {"FLOORTABLE", NewItemOf<CRFloorTableItem>},
      {"SEALITEM", NewItemOf<CRSealItem>},
      {"WINRATIO", NewItemOf<CRWinRatioItem>},
      {"WINGRDRATIO", NewItemOf<CRWinGrdRatioItem>},
      {"OPENAREA", NewItemOf<CROpenAreaItem>},
      {"OPENWALLRATIO", NewItemOf<CROpenAreaItem>},
      {"OPGRDOPWINRATIO", NewItemOf<CROpenAreaItem>},
      {"ORIOPENAREARATIO", NewItemOf<CROriOpenAreaRatioItem>},
      {"SKYRATIO", NewItemOf<CRSkyRatioItem>},
      {"SKYATRIUMRATIO", NewItemOf<CRSkyAtriumRatioItem>},
      {"SKYWINTYPE", NewItemOf<CRSkyWinTypeItem>},
      {"WALLOVERALLITEM", NewItemOf<CRWallOverallItem>},
      {"SUBORISTRUC", NewItemOf<CRSubOriStrucItem>},
      {"CONSTRUCTION", NewItemOf<CRConstructionItem>},
      {"UNHEATBALCWALL", NewItemOf<CRConstructionItem>},
      {"BALCEXTWALL", NewItemOf<CRConstructionItem>},
      {"BALCROOF", NewItemOf<CRConstructionItem>},
      {"BALCOUTERFLOOR", NewItemOf<CRConstructionItem>},
      {"DOORCONSTRUCTION", NewItemOf<CRDoorConstructionItem>},
      {"WINCONSTRUCTION", NewItemOf<CRDoorConstructionItem>},
      {"UNHEATBALCWIN", NewItemOf<CRDoorConstructionItem>},
      {"UNHEATBALCDOOR", NewItemOf<CRDoorConstructionItem>},
      {"BALCEXTWIN", NewItemOf<CRDoorConstructionItem>},
      {"ORIDOORCONSTRUCTION", NewItemOf<CROriDoorConstructionItem>},
      // Note items: text for the report, no checks of their own.
      {"TEXTNOTE", NewItemOf<CTextNoteItem>},
      {"COPYRELNOTE", NewItemOf<CCopyRelNoteItem>},
      // Bay windows and ground-floor glazing.
      {"IFHASBAYWIN", NewItemOf<CIfHasBayWinItem>},
      {"GRDFLOOR1GLSWINRATIO", NewItemOf<CGrdFloor1GlsWinRatioItem>},
      // Building windows by orientation (K, SC and SHGC against the limits of the rule file) and the
      // staircase windows.
      {"WINOVERALL", NewItemOf<CRWinOverallItem>},
      {"WINOVERALL2", NewItemOf<CRWinOverall2Item>},
      {"WINORIENTSC", NewItemOf<CRWinOrientSCItem>},
      {"WINPERFORMANCE", NewItemOf<CRWinOrientSCItem>},
      {"WINOVERALLSCW", NewItemOf<CRWinOverallSCwItem>},
      {"STAIRWINK", NewItemOf<CStairWinKItem>},
      // Visible transmittance of the windows, by facade and by room.
      {"VISTRANSMIT", NewItemOf<CRVisTransmitItem>},
      {"SPCVISTRANSMIT", NewItemOf<CRSpcVisTransmitItem>},
      // Building physics of the opaque constructions: summer inner surface temperature and
      // interior condensation in the heating period.
      {"ANTIHOT", NewItemOf<CRAntiHotItem>},
      {"CHECKINGMOISTURECONDENSATION", NewItemOf<CCheckingMoistureCondensation>},
      // Dwelling window-to-wall ratios by orientation, dwelling window K and shading by orientation,
      // room-by-room window-to-wall ratios and the building's largest room ratio.
      {"APARTMENTORIWINRATIO", NewItemOf<CAptOriWinRtRptItm>},
      {"APTMTWINOVERALL", NewItemOf<CRAptmtWinOverallItem>},
      {"SUBORIAPTMTWINOVERALL", NewItemOf<CSubOriAptmtWinOverallItem>},
      {"WINRATIOROOM", NewItemOf<CRWinRatioRoomItem>},
      {"MAXWINRATIO", NewItemOf<CRMaxWinRatioItem>},
      {"WINRATIODEPART", NewItemOf<CRWinRatioDepartItem>},
      // Room window-to-wall ratios, and room window K and shading by orientation with their groups.
      {"SPACEWINRATIO", NewItemOf<CSpaceWinRatioItm>},
      {"SUBORISPCWINOVERALL", NewItemOf<CSubOriSpcWinOverallItem>},
      {"SUBORISPCWINEXTSCALLSHADE", NewItemOf<CSubOriSpcWinExtSCAllShadeItem>},
      {"SUBORISPCEXTWINSCZ", NewItemOf<CSubOriSpcWinSCzItem>},
      {"SPCWINOVERALL", NewItemOf<CRSpcWinOverallItem>},
      {"SPCWINEXTSCALLSHADE", NewItemOf<CRSpcWinExtSCAllShadeItem>},
      {"SPCWINOVERALL2", NewItemOf<CRSpcWinOverall2Item>},
      // Windows judged room by room, the orientations' shading ratios, and the reference building of
      // the performance trade-off.
      {"WINKROOM", NewItemOf<CRWinKRoomItem>},
      {"WINSCROOM", NewItemOf<CRWinSCRoomItem>},
      {"WINKROOMORI", NewItemOf<CRWinKRoomOriItem>},
      {"WINORIENTSRC", NewItemOf<CRWinOrientSRCItem>},
      {"REFBUILDING", NewItemOf<CRRefBuildingItem>},
      // Winter dew point of the constructions and the closed-balcony partitions.
      {"DEWCHK", NewItemOf<CRDewChkItem>},
      {"CLOSEDBALCPERFORM", NewItemOf<CBalcPerformItm>},
      // Room window-to-wall ratios judged per dwelling type, each dwelling by its nested rule.
      {"APARTMENTWINRATIO", NewItemOf<CApartmentWinRatioItm>},
      // The performance trade-off: design against reference building (or limits) by energy engine.
      {"TRADEOFF", NewItemOf<CRTradeOffItem>},
  };
  const auto it = kFactory.find(AsciiUpper(key));
  CReportItem* item = it != kFactory.end() ? it->second() : new CReportItem;
  if (item)
    item->SetEnKey(key);
  return item;
}

bool CReportRule::InitDataFromAssignments() {
  bool ok = true;
  m_assignments.ForEach([&](const CRVarable& v) {
    const std::string& name = v.GetName();
    if (EqualsNoCase(name, "TEMPLATE") && v.GetKind() == CROperand::kText) {
      m_sTemplate = v.GetText();
    } else if (EqualsNoCase(name, "START_INDEX") && v.GetKind() == CROperand::kInt) {
      m_iStartIndex = v.GetInt();
    } else if (name.rfind("REFDOC", 0) == 0 && v.GetKind() == CROperand::kText) {
      m_refDocs.Append(v.GetText());
    } else {
      adsout << "不认识的属性赋值: " << name;
      ok = false;
    }
  });
  return ok;
}

bool CReportRule::AllItmInitAttribsFromStatement() {
  bool ok = true;
  for (int i = 0; i < m_items.Length(); ++i)
    ok = m_items[i].InitAttribsFromStatement() && ok;
  return ok;
}

CReportItem* CReportRule::FindGlbItem() const { return GetItemByEnKey("GlbRptItm"); }

void CReportRule::TreatWithGlbItem2() {
  CReportItem* glb = FindGlbItem();
  if (!glb)
    return;
  for (int i = 0; i < m_items.Length(); ++i)
    if (CReportItem& item = m_items[i]; &item != glb && !item.IsGlbItem())
      item.TreatWithGlbInclude2(*glb, false);
  m_items.Remove(glb);
}

void CReportRule::TreatWithGlbItem() {
  CReportItem* glb = FindGlbItem();
  if (!glb)
    return;
  for (int i = 0; i < m_items.Length(); ++i)
    if (CReportItem& item = m_items[i]; &item != glb && !item.IsGlbItem())
      item.TreatWithGlbInclude(*glb, false);
  m_items.Remove(glb);
}

Vesk::CheckStatus CReportRule::Validate(SEBuilding* building) {
  CRItemCheckList rows;
  return Validate(rows, building);
}

Vesk::CheckStatus CReportRule::Validate(CRItemCheckList& rows, SEBuilding* building) {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_items.Length(); ++i) {
    CReportItem& item = m_items[i];
    const int first = rows.Length();
    const Vesk::CheckStatus s = WithModelDoubt(rows, first, ValidateItem(item, rows, building), building);
    ExplainCheckRows(rows, first, building);
    const int req = item.GetValidation().m_iReq;
    if (req != 1 && req != 3)
      status = CombineCheckStatus(status, s);
  }
  return status;
}

CReportItem* CReportRule::GetItemByEnKey(const char* key) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].GetEnKey() == key)
      return &m_items[i];
  return nullptr;
}

CReportItem* CReportRule::GetItemByChsKey(const char* name) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].GetChsName() == name)
      return &m_items[i];
  return nullptr;
}

CRItemAttrib* CReportRule::Find1stAttribByKey(const char* key) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (CRItemAttrib* a = m_items[i].Find1stAttribByKey(key, true))
      return a;
  return nullptr;
}

bool CReportRule::Evaluate(SEBuilding& building) {
  m_candidateSets.clear();
  bool ok = true;
  for (int i = 0; i < m_items.Length(); ++i)
    ok = m_items[i].EvaluateAttrib(building) && ok;
  return ok;
}

CReportRuleScope::CReportRuleScope() : m_pPrevious(CReportRule::g_pCurRule) {
  CReportRule::g_pCurRule = nullptr;
  CReportRule* rule = new CReportRule; // makes itself current
  // A rule set of a check judged under one value of an open figure reads its tables for that value.
  if (m_pPrevious)
    rule->m_fixedFigures = m_pPrevious->m_fixedFigures;
}

CReportRuleScope::~CReportRuleScope() {
  delete CReportRule::g_pCurRule;
  if (m_pPrevious)
    CReportRule::g_pCurRule = m_pPrevious;
}

namespace {

// The rule file cannot be used: says why (naming the file) and makes the running command fail, so
// that a script stops with status 1 rather than going on with an empty rule set.
bool RuleFileFails(const std::string& message) {
  adsout << message;
  EdSetCommandFailed();
  return false;
}

// No standard is in force: the project names none, or names one whose file is not there.
bool NoStandardFails() {
  // Asked only of an installed provider: the answer merely names the file in the message.
  const TWorkSet* ws = g_SettingsContext.Provider() ? GetCurWorkSetPtr() : nullptr;
  const std::string name = ws ? ws->GetStdName() : std::string();
  if (name.empty())
    return RuleFileFails("\n请设置节能标准!");
  std::string path;
  if (!FindStdFolderFile(name, name, 0, path) && path.empty())
    return RuleFileFails("\n 项目的节能标准 " + name + " 不在标准文件夹 SYS\\STD\\ 内，未读取。");
  return RuleFileFails("\n 找不到项目的节能标准文件：" + path);
}

// Parses the text of the rule file at `path` (code page 936) into `rule`, the current rule set, and
// includes its global item; false, the items dropped, on a syntax error (said on the command line).
bool ParseRuleText(CReportRule& rule, const std::string& bytes, const std::string& path) {
  // The characters that begin no token are kept in memory: nothing reads them, and a fixed file in a
  // shared temporary folder could be planted or clobbered by another run.
  std::string echo;
  RuleLexSetInput(bytes);
  RuleLexReset();
  RuleLexSetEcho(&echo);
  RuleLexSetFileName(path); // the parser's messages name the file
  bool ok = true;
  const AdsOutWatch watch;
  try {
    RuleParse();
    rule.TreatWithGlbItem2();
    rule.AllItmInitAttribsFromStatement();
  } catch (int line) {
    // The parser names the file, the line and the fault; a general line only where nothing was said.
    if (watch.Said()) {
      EdSetCommandFailed();
    } else {
      adsout << "\n 规则文件 " << path << " 有误：";
      RuleFileFails(StrFormat("\n第%d行发生语法错误!", line));
    }
    rule.m_items.Reset();
    ok = false;
  }
  RuleLexSetEcho(nullptr);
  RuleLexSetFileName("");
  RuleLexSetText("");
  return ok;
}

// Makes `rule` the current rule set while it lives and puts the one current before back.
class CCurrentRuleScope {
public:
  explicit CCurrentRuleScope(CReportRule* rule) : m_pPrevious(CReportRule::g_pCurRule) { CReportRule::g_pCurRule = rule; }
  ~CCurrentRuleScope() { CReportRule::g_pCurRule = m_pPrevious; }
  CCurrentRuleScope(const CCurrentRuleScope&) = delete;
  CCurrentRuleScope& operator=(const CCurrentRuleScope&) = delete;

private:
  CReportRule* m_pPrevious;
};

} // namespace

CReportRule::SCandidateSet* CReportRule::CandidateRuleSet(const std::string& key, double value,
                                                         const SEBuilding& building) {
  for (SCandidateSet& set : m_candidateSets) {
    if (set.key != key || set.value != value)
      continue;
    if (set.building != &building) {
      set.building = &building;
      set.evaluated.assign(set.evaluated.size(), false);
    }
    return &set;
  }
  if (m_sSource.empty())
    return nullptr;
  SCandidateSet set;
  set.key = key;
  set.value = value;
  set.building = &building;
  {
    // Read quietly: what the text has to say was said when this rule set was read.
    const CCurrentRuleScope scope(nullptr);
    set.rule.reset(new CReportRule); // makes itself current
    const AdsOutCapture quiet;
    if (!ParseRuleText(*set.rule, m_sSource, m_sSourcePath))
      return nullptr;
    if (m_bGlbAttribForm)
      set.rule->TreatWithGlbItem();
  }
  if (set.rule->m_items.Length() != m_items.Length())
    return nullptr;
  set.rule->m_fixedFigures = m_fixedFigures;
  set.rule->m_fixedFigures[key] = value;
  set.evaluated.assign(m_items.Length(), false);
  m_candidateSets.push_back(std::move(set));
  return &m_candidateSets.back();
}

std::vector<int> CReportRule::PathOf(const CReportItem& item) const {
  std::vector<int> path;
  const CReportItem* at = &item;
  for (; at->GetParent(); at = at->GetParent()) {
    const XList<CReportItem>& siblings = const_cast<CReportItem*>(at->GetParent())->GetChildren();
    int index = -1;
    for (int i = 0; i < siblings.Length() && index < 0; ++i)
      if (&siblings[i] == at)
        index = i;
    if (index < 0)
      return {};
    path.insert(path.begin(), index);
  }
  for (int i = 0; i < m_items.Length(); ++i)
    if (&m_items[i] == at) {
      path.insert(path.begin(), i);
      return path;
    }
  return {};
}

bool CReportRule::Holds(const CReportItem& item) const { return m_iJudging == 0 && !PathOf(item).empty(); }

Vesk::CheckStatus CReportRule::ValidateItem(CReportItem& item, CRItemCheckList& rows, SEBuilding* building) {
  const int first = rows.Length();
  Vesk::CheckStatus status = Vesk::kCheckUnknown;
  {
    ++m_iJudging;
    struct SDone {
      int& depth;
      ~SDone() { --depth; }
    } done{m_iJudging};
    status = AgreeCheckRows(item, rows, first, item.DoValidate(rows, building));
  }
  const std::vector<int> path = PathOf(item);
  if (!building || path.empty())
    return status;
  // The open figure and its candidates are stated by the top-level item, whose evaluation gives its
  // descendants theirs.
  const CReportItem& top = m_items[path.front()];
  CRFigureCandidates open;
  if (!open.Find(top))
    return status;
  // Only an item with a row that concludes nothing can gain from the candidates.
  bool unknown = status == Vesk::kCheckUnknown;
  for (int i = first; i < rows.Length() && !unknown; ++i)
    unknown = rows[i].m_status == Vesk::kCheckUnknown;
  if (!unknown)
    return status;
  std::vector<CRItemCheckList> candidateRows(open.Candidates().size());
  std::vector<SCandidateVerdict> runs;
  for (size_t c = 0; c < open.Candidates().size(); ++c) {
    const SFigureCandidate& candidate = open.Candidates()[c];
    SCandidateSet* set = CandidateRuleSet(open.Key(), candidate.value, *building);
    if (!set)
      return status;
    CReportItem* twin = &set->rule->m_items[path.front()];
    CReportItem& twinTop = *twin;
    for (size_t d = 1; d < path.size() && twin; ++d)
      twin = path[d] < twin->GetChildren().Length() ? &twin->GetChildren()[path[d]] : nullptr;
    if (!twin || twin->GetEnKey() != item.GetEnKey() || twin->GetChsName() != item.GetChsName())
      return status;
    const CCurrentRuleScope scope(set->rule.get());
    const AdsOutCapture quiet;
    if (!set->evaluated[path.front()]) {
      CRFigureCandidates::Fix(twinTop, open.Key(), candidate.value, true);
      twinTop.EvaluateAttrib(*building);
      set->evaluated[path.front()] = true;
    }
    const Vesk::CheckStatus verdict = twin->DoValidate(candidateRows[c], building);
    runs.push_back({&candidate, &candidateRows[c], AgreeCheckRows(*twin, candidateRows[c], 0, verdict)});
  }
  return open.Fold(rows, first, status, runs);
}

bool _InitReportRule(const char* fileName) {
  CReportRule* rule = CReportRule::g_pCurRule;
  if (!rule)
    return RuleFileFails(std::string("\n没有当前的规则集, 无法读入规则文件 ") + (fileName ? fileName : ""));
  rule->Reset();
  // An empty name means the standard in force names no rule file: with no standard at all (a
  // project without settings, or one whose standard file is missing) that is what the user must
  // mend, not a missing rule file.
  if (!fileName || !*fileName) {
    const std::string stdName = CVesStdSetting::g_stdSet.GetStdName();
    if (stdName.empty())
      return NoStandardFails();
    return RuleFileFails("\n标准 " + stdName + " 未指定规则文件");
  }
  std::string path;
  if (!GetFilePathInSteOrStd(path, fileName)) {
    if (path.empty())
      return RuleFileFails(std::string("\n 规则文件名 ") + fileName + " 越出了标准文件夹，未读取。");
    return RuleFileFails("\n 文件不存在:" + path);
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return RuleFileFails("\n无法打开文件 " + path);
  const bool ok = ParseRuleText(*rule, bytes, path);
  if (ok) {
    rule->m_sSource = std::move(bytes);
    rule->m_sSourcePath = path;
  }
  return ok;
}

bool InitReportRule(bool performance) {
  const std::string file =
      performance ? CVesStdSetting::g_stdSet.GetPerfRuleFile() : CVesStdSetting::g_stdSet.GetRuleFile();
  const bool ok = _InitReportRule(file.c_str());
  if (CReportRule::g_pCurRule) {
    CReportRule::g_pCurRule->TreatWithGlbItem();
    CReportRule::g_pCurRule->m_bGlbAttribForm = true;
  }
  return ok;
}

bool InitReportTableRule() { return _InitReportRule(CVesStdSetting::g_stdSet.GetAuditRuleFile().c_str()); }
