// CEnergyReportSZ.h - the Shenzhen calculation book: one report object per run, the run itself, and
// the module-wide switches its sections read.
//
// A run builds the analysis model of the drawing, loads and evaluates the performance rule file of
// the current standard, opens the word processor on the book's template and writes the sections in
// a fixed order (SZReportSteps). The document is left open for the user; the word processor's
// documents folder is the working set's folder, so the book is left there as a file.
#pragma once

#include "city/SSZReportResult.h"
#include "city/SZLimits.h"

#include "writer/CWordWriter.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

class CReportRule;
class SEBuilding;

// True when the applied standard is the 2009 public-building standard: its name (key "标准名称" of
// section "标准概况") holds "2009". Set by every CEnergyReportSZ constructor.
extern bool g_bSZStd2009;

// True when the current project is a public building (project type 2).
bool IsPublicBuildingSZ();
// Called after each section with its step number; throws CStopException when the user pressed the
// break key.
void StepProgressSZ(int step);

// The sections of a report in their order: eleven for a residential book, nine for a public one.
std::vector<std::string> SZReportSteps(bool publicBuilding);

class CEnergyReportSZ {
public:
  CEnergyReportSZ(SEBuilding* building, CReportRule* rule);
  virtual ~CEnergyReportSZ();
  CEnergyReportSZ(const CEnergyReportSZ&) = delete;
  CEnergyReportSZ& operator=(const CEnergyReportSZ&) = delete;

  // Finds the template, starts the word processor and writes the sections. False when the template
  // is missing, the word processor does not start or the run failed; a user break is no failure.
  bool Write();
  // "深圳市-居住建筑节能计算书.dot", or the public-building template (the 2009 edition's with the flag).
  std::string GetTemplateName() const;
  // Opens the word processor on a new document from the template; false when it cannot start.
  bool StartWord(const std::string& templatePath);
  // The full path of the template: "std\" + name in the installation's folders, else the copy in
  // the current standard's sub-folder; empty when neither exists.
  std::string FindTemplatePath() const;

  bool IsPublic() const { return m_bPublic; }
  SZVariant Variant() const { return SZVariantOf(m_bPublic, g_bSZStd2009); }
  // The project city's summer outdoor maximum for the anti-heat tables, read once per book: what the
  // city lacks is said once, however many tables need it.
  std::optional<double> SummerOutdoorMax();

  CWordWriter m_writer;
  SEBuilding* m_pBuilding = nullptr; // not owned
  CReportRule* m_pRule = nullptr;    // not owned
  SSZReportResult m_result;

private:
  // Writes one section of SZReportSteps.
  void WriteSection(const std::string& name);

  bool m_bPublic = false;
  std::optional<std::optional<double>> m_outdoorMax; // SummerOutdoorMax once read
};

// The end of a run that an error broke off: the error's message box, "节能报告输出过程出现异常",
// the status bar restored; the report's document is closed without saving and the word processor
// quits only when no other document is open in it.
void EndFailedRunSZ(CWordWriter& writer, const std::exception& error);

// The report run: builds the model, evaluates the current standard's performance rules on it and
// writes the book, with the QR stamp its caller made (the report framework's object runs it so).
// False when no book was written (the reason is on the command line).
bool RunShenzhenReport();
// The command "SZBG": the project's QR stamp made for this run, then the report run.
void CmdSZBG();
// Lets go of the model a rule that outlives a run has evaluated (the module's unload).
void ReleaseKeptModelSZ();
