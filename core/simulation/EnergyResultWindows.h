// EnergyResultWindows.h - the modeless windows of the energy-efficiency results: at most one result
// window and one warning at a time, the page file they show, and the check for browser patches that
// break the embedded browser.
#pragma once

#include <string>

class CEnergyPromptDlg;
class CEnergyResultDlg;

// The open result window and warning; null when none is open.
extern CEnergyResultDlg* g_pEnergyResultDlg;
extern CEnergyPromptDlg* g_pEnergyPromptDlg;

// The result page file "EEOutFile.html" in the application's temporary folder (qelGetAppTmpPath),
// which is made when missing. Every calculation overwrites it.
std::string GetEnergyResultPagePath();

// Closes an open result window and opens a new one on `page` (template 227 "节能率" when the label
// calculation evaluates the air-conditioning system or the envelope, else 223): 1, or 0 after
// "\n创建对话框失败!\n" on the command line with no window left.
int ShowEnergyResultDlg(const char* page);
// The same for the warning (template 225), which offers to go on to the result window on `page`.
int ShowEnergyPromptDlg(const char* page);
// Destroys the open window (the object deletes itself) and clears its pointer: whether the window
// was destroyed; 1 when none was open.
int CloseEnergyResultDlg();
int CloseEnergyPromptDlg();

// Whether one of the browser patches that crash the HTML result view is installed, warning once
// when `warn` is non-zero. This platform has no such browser component: always false, no warning.
bool IsUsingIE_KB2962872_2014_7_8(int warn);
