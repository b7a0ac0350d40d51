// RunningPrograms.h - the word processors and spreadsheet programs started and not yet quit, and the
// documents they leave to the user.
//
// A desktop office program keeps running after the code that started it lets go of it: a report
// stays open in front of the user until the user saves or closes it. The programs started here stay
// in a process-wide table, oldest first, until they are quit, so wrappers can attach to the running
// one and the host can ask them at the end of a run. There is no screen: what a visible program
// leaves open with unsaved content becomes a file (LeaveDocumentsToUser). Touched by the host's
// user-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace office {

class WordApp;
class ExcelApp;

// Starts a program and enters it in the table; null when it counts as not installed
// (OfficePrograms.h). The program starts hidden.
std::shared_ptr<WordApp> StartWordApp();
std::shared_ptr<ExcelApp> StartExcelApp();

// The most recently started program of a kind that still runs; null when none does.
std::shared_ptr<WordApp> ActiveWordApp();
std::shared_ptr<ExcelApp> ActiveExcelApp();
// The running program that `app` is, shared; null when it is not in the table.
std::shared_ptr<WordApp> FindRunning(const WordApp* app);
std::shared_ptr<ExcelApp> FindRunning(const ExcelApp* app);
// How many programs run, of both kinds.
int RunningProgramCount();

// Closes the program's documents (workbooks) without saving and takes it out of the table. A
// program that is not in the table is only quit.
void QuitProgram(WordApp& app);
void QuitProgram(ExcelApp& app);
// Quits every running program without saving (a test's clean-up).
void QuitAllPrograms();

// One file left to the user: where it went, or why it could not be written.
struct LeftDocument {
  std::string name;  // the document's or workbook's name in its program ("文档1", "负荷1")
  std::string path;  // the file written; empty when it failed
  std::string error; // empty when written
};

// What the programs leave to the user when the host's commands have run. Every running program
// that is visible saves its open documents and workbooks that hold unsaved content - changed since
// they were last saved, or made from a template and never saved - into its default documents folder
// (DefaultFilePath; relative to the working folder), else into the working folder. A file is named
// after the template or file the document came from ("节能报告.docx"), a blank one after its own
// name ("文档1.docx", "Book1.xlsx"); an existing file is never overwritten: the name gets "(2)",
// "(3)" ... Each file written and each failure is one line on the command line. A hidden program's
// documents were never shown, so nothing of it is written. Then every program quits.
std::vector<LeftDocument> LeaveDocumentsToUser();

// The saving step of LeaveDocumentsToUser for one program, into `folder`, whether the program is
// visible or not; nothing is printed and the program keeps running.
std::vector<LeftDocument> SaveLeftDocuments(WordApp& app, const std::string& folder);
std::vector<LeftDocument> SaveLeftDocuments(ExcelApp& app, const std::string& folder);

} // namespace office
