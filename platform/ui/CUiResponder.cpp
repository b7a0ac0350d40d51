// CUiResponder.cpp - the current responder.
#include "ui/CUiResponder.h"

namespace {
CUiResponder* g_current = nullptr;
}

CUiResponder* CUiResponder::Current() { return g_current; }

CUiResponder* CUiResponder::SetCurrent(CUiResponder* responder) {
  CUiResponder* old = g_current;
  g_current = responder;
  return old;
}
