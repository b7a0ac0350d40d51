// CEnergyReport.h - the compliance report: one object per report run that opens the standard's
// template, writes the basic information and the pictures, hands each rule item to the section writer
// of its report key, and ends with the conclusion table, the deferred notes and the contents.
//
// Section writers meet the report by key (the dispatch table in CEnergyReport.cpp): each is made with
// the report, writes one item at the writer's selection, appends its conclusion rows and goes. A key
// whose writer is not part of the program yet says so in the document and on the command line and
// counts as undetermined ("未知结论") in the conclusion table: a section never written never passes.
#pragma once

#include "report/CReportWriter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CReportItem;
class CReportRule;
class SEBuilding;

// One row of the conclusion table.
class CConclusionRow {
public:
  CConclusionRow() = default;
  CConclusionRow(std::string name, std::string result, int status, int requirement)
      : m_sName(std::move(name)), m_sResult(std::move(result)), m_status(status), m_iReq(requirement) {}
  virtual ~CConclusionRow() = default;

  std::string m_sName;
  std::string m_sResult;
  int m_status = 0; // check status
  int m_iReq = 0;   // requirement level: only rows of level 2 count in the overall conclusion
};
using CConclusionRowList = std::vector<std::unique_ptr<CConclusionRow>>;

// A note copied from the reference document at the end of the report.
struct CReportNote {
  std::string m_sTitle;
  std::string m_sBookmark;
};

class CReportBase {
public:
  CReportBase(SEBuilding* building, CReportRule* rule, int performance)
      : m_pBuilding(building), m_pRule(rule), m_bPerformance(performance) {}
  virtual ~CReportBase() = default;
  virtual void Reserved() {}

  CReportWriter m_writer;
  SEBuilding* m_pBuilding;  // not owned
  CReportRule* m_pRule;     // not owned
  int m_bPerformance;       // 1: the performance-index rule is written
  // The number of the last construction-table bookmark of the Guangdong book ("构造表书签%d"); the
  // book starts it at 0.
  int m_nConstructMark = 0;
  // Check name -> conclusion text, filled while a Guangdong book is written.
  std::map<std::string, std::string> m_conclusions;
};

class CEnergyReport : public CReportBase {
public:
  CEnergyReport(SEBuilding* building, CReportRule* rule, int performance);
  ~CEnergyReport() override = default;

  // The whole report in mode 0 prescriptive, 1 performance or 3 both. False when nothing was written
  // (no template, no word processor) or the run ended in an error (reported, the word processor quit
  // without saving).
  bool Write(int mode);
  // One pass over the rule items; the overall status.
  int WriteChecks(int level);
  void WriteItem(CReportItem& item, CConclusionRowList& rows, int depth);
  int WriteConclusionTable(const CConclusionRowList& rows, const std::string& heading, int level);
  void WriteResultText(int status);
  // A note item's lines, or its figures; then, for a note that states a check, the check's basis,
  // requirement and conclusion.
  void WriteItemNotes(CReportItem& item);
  void WritePictures();
  void WriteModelPictures(bool heading);
  void WriteModelViewPicture(int flag);
  void InsertQRStamp();
  CReportItem* FindItem(const std::string& key) const;
  CReportItem* FindItemByChsKey(const std::string& name) const;
  std::string GetTemplateName() const;
  bool StartWord(const std::string& templatePath);

  // ---- the Guangdong calculation book (GuangdongBook.cpp) ----
  // "广东-公共建筑节能计算书.dot" for public buildings, else "广东-居住建筑节能计算书.dot".
  std::string GetGuangdongTemplateName() const;
  // The book into the document StartWord opened: the chapters in their fixed order, the conclusion
  // table, the document left to the user. A user break ends the chapters ("\n 用户中断!"); the
  // document is still shown. False when the run ended in an error (reported, the word processor quit).
  bool WriteGuangdong();
  // The table inside the bookmark "结论表": one row per check name that concludes something, red
  // where it does not pass (or was not calculated or could not be decided), the overall verdict in the
  // last row and the concluding text after the document.
  void WriteGuangdongConclusionTable(const std::string& heading);

  // Writes a group: each child with its heading one level deeper.
  void WriteGroup(CReportItem& item, CConclusionRowList& rows, int depth);
  // The key has no section writer in this program yet: says so and adds an undetermined row.
  void WriteMissingSection(CReportItem& item, CConclusionRowList& rows, const char* writer);
  // The item's heading, then its section; a section that wrote nothing under its heading (its
  // elements have no construction in the library, say) gets the item's own check rows instead, as
  // the check list shows them, so that no heading stands alone.
  void WriteHeadedItem(CReportItem& item, CConclusionRowList& rows, int level);
  // The check rows of the item as a table (检查项, 计算值, 标准要求, 结论) closed by the clause it
  // follows ("标准依据"); its "no such part" text when it has none.
  void WriteItemCheckRows(CReportItem& item);
  // The conclusion rows as the check list gives them: the sections' rows, each worded as the check
  // row of the same item words it ("无" where a check needs nothing), and a row for every top-level
  // item with a check row that no section wrote one for (a part the building lacks, a note that
  // decides a figure), put where the rule file's order puts it.
  CConclusionRowList RowsOfCheckList(const CConclusionRowList& rows);

  // The template's path (empty when not found; the command line has the reason).
  std::string FindTemplatePath(const std::string& name) const;

  // The section writer's hook of the calculation conditions (written after the checks in the
  // performance report once the energy data is part of the program).
  bool m_bCalcConditionsAsked = false;

private:
  bool WriteBody(int mode);
  void WriteCalcConditions();

  std::vector<CReportNote> m_notes;
};

// A section writer as the dispatch calls it.
using SectionWriteFn = void (*)(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
struct SSectionWriter {
  const char* key;
  const char* writer; // the class that writes it
  SectionWriteFn write; // null until the writer is part of the program
};
// The dispatch table in its order of matching.
const std::vector<SSectionWriter>& SectionWriters();

// The folder of the report's pictures: the project folder (the temporary folder without a project)
// plus "pic/".
std::string GetPictureFolder();
// Plan pictures by the integer value of their names, then by name; view pictures by the fixed view
// names first, then by name.
bool ComparePlanPictureNames(const std::string& a, const std::string& b);
bool CompareViewPictureNames(const std::string& a, const std::string& b);
// The concluding text cut at "满足" and "不满足" (a "满足" after "不" belongs to "不满足").
std::vector<std::string> SplitStatusWords(const std::string& text);

// The name prefix of the titled template copies in the temporary folder.
inline constexpr const char* kTemplateCopyPrefix = "ComplianceBook-";

// Doors count among the openings of the openable-area sections (1) unless a section switches it off.
extern int g_bCountDoorsInOpenArea;
