// EdTestScript.h - a scripted responder and a captured command line for one test.
#pragma once

#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "base/AdsOut.h"

#include <string_view>

// Answers the prompts of one test from `script` (one answer a line) and captures what the command
// line shows.
class EdTestScript {
public:
  explicit EdTestScript(std::string_view script = {}) : m_script(script), m_scope(&m_script) {
    EdResetRanOut();
    EdClearPostedInput();
    EdTakeCancel();
  }
  ~EdTestScript() {
    EdResetRanOut();
    EdClearPostedInput();
    EdTakeCancel();
  }
  EdScriptResponder& Script() { return m_script; }
  std::string Output() const { return m_out.Text(); }

private:
  EdScriptResponder m_script;
  EdResponderScope m_scope;
  AdsOutCapture m_out;
};
