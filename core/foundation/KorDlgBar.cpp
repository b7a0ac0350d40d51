// KorDlgBar.cpp - the 3D view module's progress bar, driven by name.
#include "foundation/KorDlgBar.h"

#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"

void InvokeLispQuietly(resbuf* call) {
  if (call == nullptr)
    return;
  resbuf* result = nullptr;
  acedInvoke(call, &result);
  acutRelRb(result);
  acutRelRb(call);
}

void KorDlgBarStart(const std::string& title, long range) {
  InvokeLispQuietly(acutBuildList(RTSTR, "SetKorDlgBar", RTSTR, title.c_str(), RTLONG, range, 0));
}

void KorDlgBarPos(long pos) { InvokeLispQuietly(acutBuildList(RTSTR, "SetKorDlgBarPos", RTLONG, pos, 0)); }

void KorDlgBarRestore() { InvokeLispQuietly(acutBuildList(RTSTR, "RestoreKorDlgBar", 0)); }
