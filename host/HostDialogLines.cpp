// HostDialogLines.cpp - peeking and taking script lines for the dialog layer.
#include "HostDialogLines.h"

#include "cad/EdScriptResponder.h"

bool HostDialogLines::Peek(std::string& line) { return m_script.PeekLine(line); }

void HostDialogLines::Take() { m_script.TakeLine(EdAskKind::kOther, "dialog"); }
