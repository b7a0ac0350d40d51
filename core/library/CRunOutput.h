// CRunOutput.h - the text output of the energy run: the command line and the output window.
//
// Every text the run prints goes to the command line and, while an output window is open
// (g_pDlgOutputText names a live window), is appended to that window as well: the window is shown
// and sent message 0x0B03 with the text, synchronously, so the text only needs to live for the
// call. A window that is gone is never sent anything. g_RunOutput is the instance the energy
// calculation prints through; it lives as long as EnergyModel is loaded.
#pragma once

#include "library/CTextOutput.h"

class CRunOutput : public CTextOutput {
public:
  void Output(const char* text) override;
};

extern CRunOutput g_RunOutput;
