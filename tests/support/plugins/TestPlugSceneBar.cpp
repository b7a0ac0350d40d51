// TestPlugSceneBar.cpp - a plug-in built only for tests: it stands in for the LISP functions of the
// 3D view module that other modules call by name ("SetKorDlgBar", "SetKorDlgBarPos",
// "RestoreKorDlgBar", "RefreshModelView") and for "newLCBuilding".
//
// Every call is written on the command line as "[name arg ...]", texts as s:<text> and integers as
// l:<value> (any other item as ?<type>), so a test sees what was passed. Every call answers a list of
// two items: a caller that does not free the result leaks, which the sanitizer build reports.
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

namespace {

const char* const kFunctions[] = {"SetKorDlgBar", "SetKorDlgBarPos", "RestoreKorDlgBar", "RefreshModelView",
                                  "newLCBuilding"};
constexpr int kCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

void Record(int code) {
  adsout << "[" << kFunctions[code];
  for (const resbuf* rb = acedGetArgs(); rb; rb = rb->rbnext) {
    if (rb->restype == RTSTR)
      adsout << " s:" << (rb->resval.rstring ? rb->resval.rstring : "");
    else if (rb->restype == RTLONG)
      adsout << " l:" << static_cast<long long>(rb->resval.rlong);
    else
      adsout << " ?" << static_cast<int>(rb->restype);
  }
  adsout << "]";
  resbuf* answer = acutBuildList(RTSTR, "done", RTLONG, 1L, 0);
  acedRetList(answer);
  acutRelRb(answer);
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kCount; ++i)
      acedDefun(kFunctions[i], i);
    break;
  case AcRx::kInvkSubrMsg: {
    const int code = acedGetFunCode();
    if (code >= 0 && code < kCount)
      Record(code);
    break;
  }
  default:
    break;
  }
  return AcRx::kRetOK;
}
