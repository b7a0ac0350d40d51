// ModelOutputCmds.cpp - model output, working-set data and help commands of the command table.
#include "app/ModelOutputCmds.h"

#include "app/CurWorkSet.h"
#include "app/SWorkSetKey.h"
#include "app/TextHelpers.h"

#include "library/CompareFloat.h"
#include "model/CommandModel.h"
#include "model/SEBuilding.h"
#include "settings/CAutoClearRouExtR.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "CQxcs.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcutResbuf.h"
#include "cad/DbCopy.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdCoordSys.h"
#include "cad/EdPrompts.h"
#include "draftkernel/AddCommand.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XStringList.h"
#include "ui/CFileDialog.h"
#include "ui/MessageBoxService.h"
#include "ui/ShellExecute.h"
#include "ui/UiDefs.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Millimetres to metres.
constexpr double kMmToM = 0.001;
// The openable share an opening without a type of its own starts from.
constexpr double kDefaultOpenRatio = 0.3;
// Decimals at which an openable share is compared with 1.
constexpr unsigned char kOpenRatioDigits = 5;

const char* const kNoWorkSet = "\n没有当前工作集，请先打开或新建图形!";
const char* const kExportFailed = "没有成功导出！";

// What "ClearRouExtR" kept last: a guard that restores nothing by itself, holding the XML text of
// the constructions' extra data. It lives as long as the library and is never cleared.
CAutoClearRouExtR& RouExtRSlot() {
  static CAutoClearRouExtR slot(false);
  return slot;
}

// Asks a point and gives it in world coordinates; false for anything but a point.
bool AskWorldPoint(const char* prompt, ads_point wcs) {
  ads_point ucs = {0.0, 0.0, 0.0};
  return acedGetPoint(nullptr, prompt, ucs) == RTNORM && UcsToWcsPoint(ucs, wcs);
}

// The model in metres turned to north with the bay windows the standard's way, then back in
// drawing units, so that it is drawn where the drawing's own objects lie.
void PrepareForOutput(SEBuilding& building) {
  const double f = dbMU2MM(1.0) * kMmToM;
  building.UnitConvert(f);
  {
    const XPushPrec prec(f * _distSnap, _angSnap);
    building.NorthTransform();
    if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
      building.ConvertBaywin();
  }
  building.UnitConvert(1.0 / f);
}

// The integer value of a system variable; 0 when it cannot be read as an integer.
int IntSysVar(const char* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM)
    return 0;
  if (rb.restype == RTSHORT)
    return rb.resval.rint;
  if (rb.restype == RTLONG)
    return static_cast<int>(rb.resval.rlong);
  return 0;
}

// The working set's opening type of that label, whatever its glazing type; null when none.
COpeningType* OpeningTypeOfLabel(TWorkSet& ws, const std::string& label) {
  for (int i = 0; i < ws.m_openingTypes.Length(); ++i)
    if (ws.m_openingTypes[i].GetLabel() == label)
      return &ws.m_openingTypes[i];
  return nullptr;
}

} // namespace

bool UcsToWcsPoint(const ads_point ucs, ads_point wcs) {
  resbuf from{}, to{};
  from.restype = to.restype = RTSHORT;
  from.resval.rint = 1; // user
  to.resval.rint = 0;   // world
  return acedTrans(ucs, &from, &to, 0, wcs) == RTNORM;
}

bool FindCommandGroups(const std::string& name, std::vector<std::string>& groups) {
  if (name.empty())
    return false;
  const std::vector<std::string> found = acedRegCmds()->groupsOf(name);
  groups.insert(groups.end(), found.begin(), found.end());
  return !found.empty();
}

std::string WeaTextPath(const std::string& tablePath) {
  const size_t slash = tablePath.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = tablePath.rfind('.');
  if (dot == std::string::npos || dot < nameStart)
    return tablePath + ".txt";
  return tablePath.substr(0, dot + 1) + "txt";
}

bool ExportWeaDataToText(const std::string& tablePath, const std::string& textPath) {
  CQxcs table;
  if (!table.Load(tablePath))
    return false;
  std::vector<std::string> lines;
  bool weather = table.GetItemCount() > 0;
  // A table of another kind loads too, with none of the weather columns: every city needs its
  // province and name.
  for (int i = 0; i < table.GetItemCount() && weather; ++i) {
    const CQxcsItem* item = table.GetItem(i);
    weather = item == nullptr || (!item->m_sProvince.empty() && !item->m_sCity.empty());
  }
  if (weather)
    table.Export2StrArr(lines);
  table.Unload();
  if (!weather)
    return false;
  std::string text;
  for (const std::string& line : lines)
    text += Cp936FromUtf8Lossy(line) + "\r\n";
  return WriteFileAtomic(textPath, text);
}

const std::string& SavedRouExtRXml() { return RouExtRSlot().SavedXml(); }

void TestECCmd() {
  ads_point at = {0.0, 0.0, 0.0};
  if (!AskWorldPoint("\n Posiotion:", at))
    return;
  SEBuilding building;
  if (!SetupCommandModel(building, 1, true))
    return;
  PrepareForOutput(building);
  building.OutputModel(XPoint(at[0], at[1], at[2]));
}

void TWDBCmd() {
  const int selector = IntSysVar("USERI1");
  ads_point at = {0.0, 0.0, 0.0};
  if (!AskWorldPoint("\n Posiotion:", at))
    return;
  SEBuilding building;
  if (!SetupCommandModel(building, selector == 0 ? 1 : 0, true))
    return;
  PrepareForOutput(building);
  building.OutputRoofSlab(XPoint(at[0], at[1], at[2]), selector);
}

void TView3dCmd() {
  // The view model is built in a copy of the drawing (its block and the layers it adds go there), so
  // that a point not given leaves the drawing as it was; the point copies the block in.
  AcDbDatabase* drawing = acdbWorkingDatabase();
  if (drawing == nullptr)
    return;
  AcDbDatabase model(false);
  std::string error;
  if (DbReadCopy(model, *drawing, error) != Acad::eOk) {
    adsout << "\n图形不能复制，无法生成三维模型：" << error;
    EdSetCommandFailed();
    return;
  }
  AcDbObjectId block;
  {
    const DbWorkingDatabaseScope working(&model);
    SEBuilding building;
    block = building.SetupViewModel(true);
  }
  if (block.isNull())
    return;
  ads_point at = {0.0, 0.0, 0.0};
  if (!AskWorldPoint("\nPos: ", at))
    return;
  AcDbObjectId inserted;
  if (DbInsertBlock(*drawing, inserted, "*U", model, block) != Acad::eOk)
    return;
  auto* ref = new AcDbBlockReference(AcGePoint3d(at[0], at[1], at[2]), inserted);
  if (AddToCurrentSpace(ref, 1, drawing).isNull())
    delete ref;
}

void TWinTypeCmd() {
  TWorkSet* ws = GetCurWorkSet();
  if (ws == nullptr) {
    adsout << kNoWorkSet;
    EdSetCommandFailed();
    return;
  }
  SEBuilding building;
  if (!SetupCommandModel(building, 1, true))
    return;
  XStringList labels;
  // The labels of the windows in the external walls of every storey.
  if (!building.GetExtWinLabels(-999, 999, labels)) {
    adsout << "\n发现未编号的门窗，请编号!";
    EdSetCommandFailed();
    return;
  }
  for (int i = 0; i < labels.Length(); ++i) {
    const std::string label = labels[i];
    COpeningType* type = OpeningTypeOfLabel(*ws, label);
    double ratio = type ? type->GetOpenRatio() : kDefaultOpenRatio;
    adsout << "\n门窗(幕墙)" << label << "的可开启面积比例<" << ratio << ">:";
    for (;;) {
      acedInitGet(RSG_NONEG);
      ads_real answer = ratio;
      const int rc = acedGetReal("", &answer);
      if (rc == RTNONE)
        break;
      if (rc != RTNORM)
        return; // a cancel ends the command; the labels answered so far keep their answers
      if (CompareFloat(answer, 1.0, kOpenRatioDigits) > 0)
        continue; // a share above 1 is asked again
      ratio = answer;
      break;
    }
    if (type) {
      type->SetOpenRatio(ratio);
    } else {
      auto* added = new COpeningType;
      added->SetLabel(label);
      added->SetOpenRatio(ratio);
      ws->m_openingTypes.Append(added);
    }
  }
}

void TDumpWsWeaCmd() {
  TWorkSet* ws = GetCurWorkSet();
  if (ws == nullptr) {
    adsout << kNoWorkSet;
    EdSetCommandFailed();
    return;
  }
  adsout << "\n " << ws->GetQXCS().MakeColValStr();
}

std::string WeaExportPath(const std::string& tablePath) {
  const std::string beside = WeaTextPath(tablePath);
  if (!IsInsideFolder(ResolvePath(tablePath), ResolvePath(g_sAppRoot)))
    return beside;
  // A table of the installation: the installation may not be writable, and what a command makes
  // is the user's. The text goes to the project folder (the drawing's), else the home folder.
  std::string folder = GetDocFolder(acDocManager ? acDocManager->curDocument() : nullptr);
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    folder = home && home[0] == '/' ? std::string(home) + "/" : std::string();
  }
  return folder.empty() ? beside : folder + PathFileName(beside);
}

void ExportWeaDataCmd() {
  CFileDialog dialog(true, "dbf", "weadata.dbf", OFN_HIDEREADONLY | OFN_NOCHANGEDIR, "weadata(*.dbf)|*.dbf||");
  if (dialog.DoModal() != IDOK) {
    AfxMessageBox(kExportFailed);
    return;
  }
  const std::string table = dialog.GetPathName();
  const std::string text = WeaExportPath(table);
  if (!ExportWeaDataToText(table, text)) {
    AfxMessageBox(kExportFailed);
    EdSetCommandFailed();
    return;
  }
  AfxMessageBox("成功导出到：" + text);
}

void ClearRouExtRCmd() {
  if (GetCurWorkSet() == nullptr) {
    adsout << kNoWorkSet;
    EdSetCommandFailed();
    return;
  }
  CAutoClearRouExtR guard(false);
  if (guard.ClearRouExtR())
    RouExtRSlot() = guard;
}

void RestoreRouExtRCmd() {
  if (GetCurWorkSet() == nullptr) {
    adsout << kNoWorkSet;
    EdSetCommandFailed();
    return;
  }
  // The slot stays as it is: a second restore gives the same data back again.
  CAutoClearRouExtR guard = RouExtRSlot();
  guard.RestoreRouExtR();
}

void FaqCmd() {
  const std::string path = ResolvePath(g_sAppRoot + "sys\\faq");
  if (ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL) <= 32) {
    adsout << "\n帮助文档 " << path << " 无法打开。";
    EdSetCommandFailed();
  }
}

void WhichCmdGroupCmd() {
  std::string name;
  if (acedGetString(0, "\n输入要查询的命令名: ", name) != RTNORM)
    return;
  std::vector<std::string> groups;
  if (!FindCommandGroups(name, groups))
    FindCommandGroups(GetFullCmdName(name), groups);
  if (groups.empty()) {
    adsout << "\n对不起, 没找到所在的组!";
    return;
  }
  std::string text = "\n找到了! 命令 " + name;
  if (groups.size() == 1)
    text += " 所在的组名是: ";
  else
    text += " 所在的组名是(" + std::to_string(groups.size()) + "个): ";
  text += StrArrToStr(groups, "|") + ".\n";
  acutPrintf("%s", text.c_str());
}
