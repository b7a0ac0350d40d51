// TestPlugAcSystems.cpp - a plug-in built only for tests: the command "TACSYS-BYAPT" runs the
// division of the current drawing's rooms into one air-conditioning system per apartment, as the
// project settings sheet's button does, and writes the view and the system variables the division
// switches before and after it, so that a test run through the host sees both:
//
//   "[state echo=<CMDECHO> expert=<EXPERT> view=<centre x,y,z> h=<height> dir=<x,y,z>
//     ucs=<origin x,y,z> x=<x axis> y=<y axis>]"
//
// and after the run "[systems=<count>]", the length of the working set's list.
#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "settings/SettingsContext.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <string>

namespace {

constexpr const char* kGroup = "TestPlugAcSystems";

int Var(const char* name) {
  resbuf rb{};
  return acedGetVar(name, &rb) == RTNORM ? rb.resval.rint : -1;
}

std::string Point(double x, double y, double z) { return StrFormat("%.6f,%.6f,%.6f", x, y, z); }

void WriteState() {
  adsout << "[state echo=" << Var("CMDECHO") << " expert=" << Var("EXPERT");
  if (AcApDocument* doc = acDocManager->curDocument()) {
    const EdViewState::View& v = doc->viewState().view();
    const EdViewState::Ucs& u = doc->viewState().ucs();
    adsout << " view=" << Point(v.centre.x, v.centre.y, v.centre.z) << " h=" << StrFormat("%.6f", v.height)
           << " dir=" << Point(v.direction.x, v.direction.y, v.direction.z)
           << " ucs=" << Point(u.origin.x, u.origin.y, u.origin.z) << " x=" << Point(u.xAxis.x, u.xAxis.y, u.xAxis.z)
           << " y=" << Point(u.yAxis.x, u.yAxis.y, u.yAxis.z);
  }
  adsout << "]";
}

void CmdByApartment() {
  WriteState();
  SEAcSystemList::SetAcSystemByApartment();
  WriteState();
  const SEAcSystemList* list = CWorkSetAcSystems::Of(GetCurWorkSetPtr());
  adsout << "[systems=" << (list ? list->Length() : -1) << "]";
}

const ArxCommandTable kCommands[] = {{"TACSYS-BYAPT", CmdByApartment, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, kCommands, 1, 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup(kGroup);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
