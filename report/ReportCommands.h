// ReportCommands.h - the compliance report commands "GDBG", "XNBG" and "JNBG" and the report run they
// end in.
#pragma once

// The mode last chosen for "JNBG" (0 prescriptive, 1 performance): the default of the next prompt
// while the plug-in stays loaded.
extern int g_nReportMode;

// Builds the model, evaluates the standard's rule file and writes the report in mode 0
// (prescriptive), 1 (performance) or 3 (both). True when a report was written.
bool ExportEnergyReport(int mode);

// The Guangdong calculation book: the chapters chosen in the output settings (when they may be set),
// then the book of the prescriptive or performance rule. True when a book was written.
bool ExportGuangdongReport(bool performance);
// The book of an evaluated rule into the Guangdong template of the building kind ("\n找不到模板文件："
// and nothing more without it).
class CEnergyReport;
bool WriteGuangdongBook(CEnergyReport& report);

void CmdGDBG();
void CmdXNBG();
void CmdJNBG();
