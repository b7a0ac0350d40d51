// CReportItem.h - the base of every check item of a rule file (one ITEM block), and the item itself
// for a key that names no check class.
//
// An item owns its statements as the parser delivered them, turns them into attributes, a validation,
// child items and item settings (InitRepItemFromStatement, InitAttribsFromStatement), builds the
// variables of its attributes and validates itself into result rows and a status. Derived items
// override the virtual operations; their order carries no meaning.
#pragma once

#include "rules/framework/CRItemAttrib.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRStatement.h"
#include "rules/language/CRValidation.h"
#include "rules/language/CRVarableList.h"

#include "base/CObject.h"
#include "foundation/XList.h"
#include "foundation/VeskCheckStatus.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class COutWeaItm;
class SEApartment;
class SEBuilding;
class SESpace;

// Set to 1 by the report while it validates items for its check list: items whose OTHERFLAG has bit
// value 4 then list all their rows.
extern int g_iDlgRptChkList;
// Set by an item that cannot run, to ask the running check or report command to stop.
extern bool g_bBreakRepTest;

// The INCLUDE text, the DEBUGSPACE codes and the TabContent text of an item.
class CRItemExtData {
public:
  virtual ~CRItemExtData() = default;
  void Reset() {
    m_sInclude.clear();
    m_dbgSpaces.clear();
    m_sTabContent.clear();
  }

  std::string m_sInclude = "GlbRptItm";
  std::vector<std::string> m_dbgSpaces;
  std::string m_sTabContent;
};

class CRItemAttribList : public XList<CRItemAttrib> {
public:
  CRItemAttribList() : XList<CRItemAttrib>(1) {}
};

// A figure a check judges against a limit: how every page prints it.
struct SJudgedFigure {
  double value = 0.0;
  double limit = 0.0;
  int precision = 2; // the decimals the check prints it with
  bool failed = false; // beyond its limit (full value)
  // The figure with `decimals` decimals (its precision when negative) and, when it failed, the further
  // decimals that tell it from its limit (ftoaAgainstLimit: 0.304 beside ≤0.30).
  std::string Text(int decimals = -1) const;
};

class CReportItem : public CObject {
public:
  // Bits of OTHERFLAG.
  enum OtherFlag : int {
    kSetRule2 = 1,          // assignments follow the second rule
    kNoValidate = 2,        // the item does not validate (status 0, no rows)
    kRowsInCheckList = 4,   // per-room rows only while the report fills its check list
    kSideBayWinOriMode = 16 // side bay-window orientation mode while the item computes
  };
  // DEBUG bits.
  enum DebugFlag : int { kTraceVariables = 1, kTraceItem = 2 };

  CReportItem();
  CReportItem(const CReportItem&) = delete;
  CReportItem& operator=(const CReportItem&) = delete;
  ~CReportItem() override;

  // Building: title := Chinese name, attributes emptied, child items moved out of the statements into
  // the children (each gets this item as parent and runs this too). False when a child's is.
  virtual bool InitRepItemFromStatement();
  // Attributes, validation, ATTRIB settings (PREC, LIMIT) and item keys (TITLE, NoneInfo, OUTWEA,
  // DEBUG, OTHERFLAG, INCLUDE, TabContent, DEBUGSPACE) from the statements; then the children. False
  // for an ATTRIB block of no declared brief, a PREC that is no integer, a LIMIT that is neither
  // "NONE" nor a number, or a child's false.
  virtual bool InitAttribsFromStatement();
  // Validates into a temporary list and returns the status.
  virtual Vesk::CheckStatus Validate(SEBuilding* building);
  // The rows and combined status of the item and its children, as every page that judges the item
  // has them: the item's own check (DoValidate) under the current rule set's judgement of the item
  // (CReportRule::ValidateItem: its rows agreeing with its own row, a figure the building leaves open
  // judged under each value it may take); on a model that says it is not whole (a building file read
  // with elements passed over), no row concludes "满足" or "不满足": each reads "未知结论" and says why.
  Vesk::CheckStatus Validate(CRItemCheckList& rows, SEBuilding* building);
  // The item's own check: its rows and combined status, with its children's (which validate through
  // Validate).
  virtual Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building);
  // Requirement description: DESC, or for a DESC beginning with "@" the rest of it with the computed
  // requirement text in brackets (dropped when it is a "K≤" limit above 9, which means no limit).
  virtual std::string GetValidateDesc(const CRVarableList& vars) const;
  virtual std::string GetValidateDesc() const;
  // The computed text first, then "[" DESC "]".
  virtual std::string GetValidateDesc2() const;
  // The figure the item judges under the attribute key `key` against its limit, which its rows print
  // beside their verdict (SJudgedFigure::Text: a failing figure never reads as its limit), so that a
  // page printing the same figure prints the same digits. False when the item judges no figure under
  // that key: the base answers for a computed attribute that carries a comparison.
  virtual bool GetJudgedFigure(const std::string& key, SJudgedFigure& figure) const;
  // The same figure's text with `decimals` decimals (its precision when negative).
  bool GetJudgedFigureText(const std::string& key, int decimals, std::string& text) const;
  // A setting fed by InitAttribs; the base takes none (false).
  virtual bool SetAttrValue(CRVarable& assignment, CRVarableList& vars);
  // Whether the item's limits may be written below zero: its settings read a negative limit as "none
  // given" (the trade-off's electricity limits, "not above -1"). Other items' limits are of quantities
  // that cannot be negative, and a negative one is refused.
  virtual bool AcceptsNegativeLimits() const { return false; }

  // Feeds every assignment (and those of the first true VALUE_TAB case; none when a condition before
  // it cannot be evaluated) to SetAttrValue; false when a case's assignment was refused.
  bool InitAttribs();

  // Inclusion of the global item's statements, by position (before initialisation): every INCLUDE
  // assignment (paths separated by "," or "，") is replaced by copies of the statements of the
  // global item's parts it names; a top-level item without INCLUDE takes the global item itself at
  // its start. Children include only what they name.
  void TreatWithGlbInclude2(const CReportItem& glb, bool isChild);
  void TreatWithGlbInclude2(const CReportItem& glb, const char* path, int position);
  // Inserts copies of the source's statements (no child items, no VALIDATE blocks) before the
  // statement at `position` (a position outside the list counts as 0).
  void AddRItemAttribFrom2(const CReportItem& source, int position);
  // The same by the INCLUDE text after initialisation: statements and attributes of the parts named
  // go in front of the item's own; an OUTWEA of 1 is taken over.
  void TreatWithGlbInclude(const CReportItem& glb, bool isChild);
  void TreatWithGlbInclude(const CReportItem& glb, const char* path);
  void AddRItemAttribFrom(const CReportItem& source);
  // The part of the global item a path names ("GlbRptItm", a child key, "GlbRptItm.key.key"...; names
  // trimmed, keys without regard to case); null when a name is not found or the path is empty.
  static const CReportItem* ResolveGlbPath(const CReportItem& glb, const std::string& path);

  // The evaluation of the item after the model has given its values: variables (own and
  // ancestors'), the assignments and VALUE_TAB (by OTHERFLAG bit 1 the second rule), ATTRIB
  // settings that act at evaluation (LIMIT formulas, CompareMethod, the display formats,
  // AttribValid), the display links "格式-..." and "验证-...", the TradeOff expression (evaluated
  // once) and the DEBUG trace of the variables. True.
  bool EvaluateSelfAttribFromRules();
  // The climate attributes (heating and cooling degree-days, the heating period's mean temperature
  // and days, the air-leak heat coefficient) from the row of the outdoor climate table whose city
  // code is the city number printed without decimals; attributes already in state 1 or 4 and values
  // the row does not hold stay as they are. False when no row has that code.
  bool EvaluateOutWeaByCityNumber(double cityNumber);
  // The assignments of the item, then those of every child, recursively.
  bool EvaluateAttribBySet(CRVarableList& vars, bool force);

  // Variables of the attributes that have a value (states 1 and 4; state 5 as a variable without
  // value), named by brief (key when the brief is empty), described by key: own, then ancestors'.
  void AppendSelfParameters(CRVarableList& vars) const;
  bool AppendParameters(CRVarableList& vars) const;

  // Look-ups.
  CRItemAttrib* FindAttribByKey(const char* key) const;
  CRItemAttrib* FindAttribByBrief(const char* brief) const;
  CRItemAttrib* Find1stAttribByKey(const char* key, bool inChildren) const;
  CRItemAttrib* Find1stAttribBySubKeyStart(const char* text, bool inChildren) const;
  CRItemAttrib* Find1stAttribIncludeSubKey(const char* text, bool inChildren) const;
  CRVarable* FindVarable(const char* name) const;
  CReportItem* FindChildItemByEngKey(const char* key) const;
  CReportItem* FindChildItemByChsKey(const char* name) const;

  bool IsGlbItem() const;
  // 0 for the global item; 1 in the energy-label mode; else the attribute "输出报告" rounded (1 when
  // there is none).
  int IsExpReport() const;
  bool IfCanTradeOff() const;
  bool NeedUpdValidateDesc() const { return !m_validation.m_sDesc.empty() && m_validation.m_sDesc[0] == '@'; }

  std::string GetAttribByKey(const char* key) const;
  std::string GetAttribLmtByKey(const char* key) const;
  const std::string& GetIncludeStr() const { return m_pExt->m_sInclude; }
  const std::string& GetTabContentStr() const { return m_pExt->m_sTabContent; }
  const std::vector<std::string>& GetDbgSpcCodeArr() const { return m_pExt->m_dbgSpaces; }
  void GetTabContentArr(std::vector<std::string>& out) const;
  void GetCatName(std::string& out) const;

  void SetOtherFlag(int bits, int on) { m_iOtherFlag = on ? (m_iOtherFlag | bits) : (m_iOtherFlag & ~bits); }
  bool HasOtherFlag(int bits) const { return (m_iOtherFlag & bits) != 0; }

  // "\n\nItem <key> <name>：\n" on the command line.
  void PrintOut() const;

  const std::string& GetEnKey() const { return m_sEnKey; }
  void SetEnKey(const std::string& key) { m_sEnKey = key; }
  const std::string& GetChsName() const { return m_sChsName; }
  void SetChsName(const std::string& name) { m_sChsName = name; }
  const std::string& GetTitle() const { return m_sTitle; }
  void SetTitle(const std::string& title) { m_sTitle = title; }
  const std::string& GetNoneInfo() const { return m_sNoneInfo; }
  CReportItem* GetParent() const { return m_pParent; }
  const CRValidation& GetValidation() const { return m_validation; }
  CRStatementList& GetStatements() { return m_statements; }
  const CRItemAttribList& GetAttribs() const { return m_attribs; }
  XList<CReportItem>& GetChildren() { return m_children; }
  int GetOutWea() const { return m_iOutWea; }
  int GetDebug() const { return m_iDebug; }
  int GetOtherFlag() const { return m_iOtherFlag; }

  // ---- evaluation over the building model ----
  // The global item: true and nothing else. Otherwise the item's own evaluation (EvaluateSelfAttrib),
  // then, when that succeeded, every child's; false when any part fails.
  virtual bool EvaluateAttrib(SEBuilding& building);
  // The attributes of one space: keys beginning with "开间" are asked of the space, keys beginning
  // with "阳台" of the balcony space (state 5 without one); then the assignments of the item and its
  // descendants (forced) and the ATTRIB settings of evaluation. `trace` writes every value the space
  // gave. True.
  virtual bool EvaluateSpcAttrib(const SESpace& space, bool trace, const SESpace* balcony);
  // The climate attributes from the outdoor climate row of the building's city ("城市编号"); false
  // when the building gives no city number or no row has it (nothing is filled then).
  bool EvaluateOutWea(SEBuilding& building);
  // With DEBUG bit 1, for a space (dwelling unit) the DEBUGSPACE list holds, or any when the list is
  // empty: the item's heading, "房间编号： <code>.\n" ("户型编号： " for a unit) and its own variables.
  void OutputSpcPrintInfo(const SESpace& space) const;
  void OutputSpcPrintInfo(const SEApartment& apartment) const;

protected:
  // The row that heads the item's rows: its name path.
  std::string RowTitle() const;
  // Appends the item's head row to `rows` (its name path, the check's DESC, linked to the item) and
  // answers it; the caller gives it its status.
  CRItemCheck* AppendHeadRow(CRItemCheckList& rows);
  // The item's settings `name = <integer>;` read into their fields (names compared without ASCII
  // case); false when such a setting holds something else (its field keeps its value).
  bool ReadIntSettings(std::initializer_list<std::pair<const char*, int*>> fields) const;
  // The same for text settings `name = "<text>";`.
  bool ReadTextSettings(std::initializer_list<std::pair<const char*, std::string*>> fields) const;

  // Evaluation steps (see EvaluateSelfAttribFromRules).
  bool EvaluateSelfAttribBySet(CRVarableList& vars, bool force);
  bool EvaluateSelfAttribBySet2(CRVarableList& vars, bool force);
  // Applies one assignment to the attribute of that brief (without force only to one in state 3;
  // never to one whose value is fixed, CRItemAttrib::m_bFixed): its value or text, state 4, and the
  // variable written into `vars`.
  bool EvaluateSelfAttribByVarable(CRVarableList& vars, const CRVarable* assignment, bool force);
  bool EvaluateSelfAttribByLimit(const CRVarableList& vars);
  bool EvaluateSelfAttribByValidProp(const CRVarableList& vars);
  bool EvaluateSelfAttribOtherWork(const CRVarableList& vars);

  int m_iOutWea = 0;
  std::string m_sEnKey;
  std::string m_sChsName;
  XList<CReportItem> m_children;
  CRValidation m_validation;
  CRStatementList m_statements;
  CRItemAttribList m_attribs;
  CReportItem* m_pParent = nullptr;
  std::string m_sTitle;
  std::string m_sNoneInfo = "本工程无此项内容";
  int m_iDebug = 0;
  int m_iOtherFlag = 0;
  std::unique_ptr<CRItemExtData> m_pExt;

  // ---- evaluation over the building model ----
  // DEBUG trace, the model values, the climate row (OUTWEA 1), then EvaluateSelfAttribFromRules.
  // The model computes in the side bay-window orientation mode when OTHERFLAG has bit value 16.
  bool EvaluateSelfAttrib(SEBuilding& building);
  // Every attribute not in state 3 or 4 asks the building for its key: answer 1 state 1, -1 (key
  // unknown) state 2, otherwise (known, no value here) state 5.
  bool EvaluateSelfAttribByKeyName(SEBuilding& building);
  // The state an attribute takes from a model answer (1, -1, anything else), traced when asked.
  void SetStateFromAnswer(CRItemAttrib& attrib, int answer, bool trace) const;

private:
  // Moves child items still in the statements into the children.
  void MoveChildrenOut();
  bool EvaluateSelfAttribBySetRule(CRVarableList& vars, bool force, bool rule2);
  void TraceAttrib(const CRItemAttrib& a) const;
  std::string TableDesc(const CRVarableList& vars) const;
};
