// SheetBridgeModule.cpp - SheetBridge as a plug-in: its entry point and the command testExcel.
//
// testExcel is a developer check of the spreadsheet connection in both directions: it starts the
// program and writes a cell, then attaches to the running program and reads that cell back.
#include "CExcelApp.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"
#include "ui/MessageBoxService.h"

namespace {

void CmdTestExcel() {
  {
    CExcelApp app;
    if (app.Initialize()) {
      CExcelBook book = app.AddBook(nullptr);
      CExcelSheet sheet = book.GetSheet(1);
      sheet.SetCellValue(1, 1, "Hello Excel!");
      adsout << "\n写Excel成功!";
    }
  }
  {
    CExcelApp app;
    if (app.AttachToActive()) {
      CExcelBook book = app.GetBook(1);
      CExcelSheet sheet = book.GetSheet(1);
      AfxMessageBox(sheet.GetCellValue(1, 1));
      adsout << "\n读Excel成功!";
    }
  }
}

const ArxCommandTable g_sheetBridgeCommands[] = {
    {"testExcel", CmdTestExcel, 0},
};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand("SheetBridge", g_sheetBridgeCommands, 1, 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup("SheetBridge");
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
