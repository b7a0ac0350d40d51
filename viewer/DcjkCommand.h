// DcjkCommand.h - DCJK: the choice of the export format, whose export command is then posted to the
// host so that it runs as a command of its own once DCJK has ended.
#pragma once

#include <string>

// The command posted for each index of the dialog: DCGB, ExpDoe2, DCDOE22, DCEP.
std::string ExportCommandOf(int index);

void CmdDCJK();
// The remembered choice back to 0 (gbXML).
void ResetExportTypeChoice();
