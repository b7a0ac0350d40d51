// DialogDataExchange.h - the DDX routines (controls <-> members) and DDV checks of dialogs.
//
// Each routine does nothing once the exchange has failed, or when the dialog has no such control. Numbers are read from the whole text,
// blanks around it allowed, in the C locale; a text that is not a number shows "请输入整数。" or
// "请输入数字。" and fails the exchange (the prompts are in the suite's language). Doubles are written with 15
// significant digits, floats with 6.
#pragma once

#include "ui/CDataExchange.h"
#include "ui/UiDefs.h"

#include <string>

class CWnd;

// Help ids of the exchange prompts, as the message service records them.
constexpr unsigned kPromptParseIntId = 0xF110;
constexpr unsigned kPromptParseRealId = 0xF111;
constexpr unsigned kPromptIntRangeId = 0xF112;
constexpr unsigned kPromptRealRangeId = 0xF113;
constexpr unsigned kPromptStringSizeId = 0xF115;

// Binds a control member to the control of that id in the dialog (once; the member takes the
// template control's place, window state and text, and what the template gave it: a button's kind
// and radio group, an edit's style, list and combo items).
void DDX_Control(CDataExchange* pDX, int controlId, CWnd& control);

void DDX_Text(CDataExchange* pDX, int controlId, std::string& value);
void DDX_Text(CDataExchange* pDX, int controlId, int& value);
void DDX_Text(CDataExchange* pDX, int controlId, unsigned& value);
void DDX_Text(CDataExchange* pDX, int controlId, long& value);
void DDX_Text(CDataExchange* pDX, int controlId, double& value);
void DDX_Text(CDataExchange* pDX, int controlId, float& value);

// Check box state: 0, 1 or 2.
void DDX_Check(CDataExchange* pDX, int controlId, int& value);
void DDX_Check(CDataExchange* pDX, int controlId, bool& value);
// The index of the checked radio button of the group that starts at `controlId`; -1 none.
void DDX_Radio(CDataExchange* pDX, int controlId, int& value);
void DDX_CBIndex(CDataExchange* pDX, int controlId, int& index);
// Saving reads the combo's text; loading selects the first item starting with the text (a
// drop-down combo keeps the text when none does).
void DDX_CBString(CDataExchange* pDX, int controlId, std::string& value);
// Loading selects the item with exactly that text.
void DDX_CBStringExact(CDataExchange* pDX, int controlId, std::string& value);
void DDX_LBIndex(CDataExchange* pDX, int controlId, int& index);
void DDX_LBString(CDataExchange* pDX, int controlId, std::string& value);
void DDX_Slider(CDataExchange* pDX, int controlId, int& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int controlId, SYSTEMTIME& value);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minValue, unsigned maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
// Saving: a text longer than `maxChars` characters fails; loading limits the edit control.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);
