// Doe2Commands.h - the DOE-2 commands: one simulation with stored results, the trade-off check, the
// input file alone, the energy-efficiency evaluation runs and the hourly-load workbooks.
//
// Each command that calculates builds its own model and working set from the drawing and its own
// engine on the stack; nothing of them outlives the command. The evaluation-run and 1980s-building
// switches are on only while GJBS or JJBS runs.
#pragma once

#include <string>

// DOE2: one run of the design building; its results reported and stored.
void CmdDoe2();
// DOE2Trad: the standard's performance rules with the trade-off, their rows and the conclusion.
void CmdDoe2Trad();
// ExpDoe2: the repaired model written as an input file the user names.
void CmdExpDoe2();
// NXBS: JJBS for a residential project, GJBS otherwise.
void CmdNxbs();
// GJBS and JJBS: the evaluation runs of the current or the 1980s building (JJBS with the
// residential options).
void CmdGjbs();
void CmdJjbs();
// The hourly-load workbooks: by zone, by space, building loads, system loads, and building loads
// for a residential project or system loads for another.
void CmdDoe2QnFjFh2();
void CmdDoe2QnFjFh();
void CmdDoe2QnJzFhLoad();
void CmdDoe2QnJzFhSystem();
void CmdDoe2QnJzFh();

// The prompt of the evaluation runs: Enter or "Now" the current building, "Old" the 1980s building
// (its switch set), "eXit", cancel or an error no; any case.
bool AskEvaluationBuilding();
// One evaluation run of the design building: its summary printed and appended to the report file,
// the annual results saved. A failed run has said why (one line) and fails the command; no result
// is stored.
void RunEvaluation();
// The DOE-2 report file of the design building (or of the comparison building with `reference`):
// the working set's result file when it exists, else the one the user opens. False when none.
bool ChooseReportFile(bool reference, std::string& path);
