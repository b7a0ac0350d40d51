// CTextOutput.cpp - printing on the command line.
#include "library/CTextOutput.h"

#include "base/AdsOut.h"

void CTextOutput::Output(const char* text) {
  if (text)
    adsout << text;
}
