// CTextOutput.h - where a calculation writes its progress: the command line.
//
// A calculation is handed an output object and prints through it; the base prints on the CAD
// command line only, and a derived output (the energy run's, CRunOutput) may show the text
// elsewhere as well.
#pragma once

class CTextOutput {
public:
  virtual ~CTextOutput() = default;
  // Prints the zero-terminated text on the command line ("%s"); a null text prints nothing.
  virtual void Output(const char* text);
};
