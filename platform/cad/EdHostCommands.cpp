// EdHostCommands.cpp - the host's own commands.
#include "cad/EdHostCommands.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/EdCommandLine.h"
#include "cad/EdObjectRequests.h"
#include "cad/EdPrompts.h"
#include "cad/EdPropertyPalette.h"
#include "cad/EdResponder.h"
#include "cad/EdSelection.h"
#include "cad/EdSvgPicture.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbObjectId.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <cctype>
#include <filesystem>

namespace {

EdUndoRecord g_undo;

// The objects named by the answers, drawn as a plan picture.
EdPictureExporter g_picture = EdWriteSvgPicture;
EdExtentsProvider g_extents = EdDrawingExtents;

EdViewState* CurrentView() {
  AcApDocument* doc = curDoc();
  return doc ? &doc->viewState() : nullptr;
}

// Keeps the drawing's VIEWDIR in step with the document's view: the view direction in the user
// system.
void SyncViewVariables() {
  AcApDocument* doc = curDoc();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db)
    return;
  const EdViewState& v = doc->viewState();
  AcGeVector3d dir = v.view().direction;
  dir.transformBy(v.worldToUcs());
  db->setSysVar("VIEWDIR", AcDbResValue::point(RT3DPOINT, dir.x, dir.y, dir.z));
}

// Asks for one option; Enter gives `dflt`. Empty result on cancel.
std::string AskOption(const char* keywords, const char* prompt, const char* dflt) {
  acedInitGet(0, keywords);
  std::string kw;
  const int rc = acedGetKword(prompt, kw);
  if (rc == RTNONE)
    return dflt ? dflt : "";
  return rc == RTNORM ? kw : std::string();
}

bool AskName(const char* prompt, std::string& name) {
  if (acedGetString(1, prompt, name) != RTNORM)
    return false;
  name = Trim(name);
  if (name.empty()) {
    EdSetCommandFailed();
    return false;
  }
  return true;
}

void Fail(const std::string& message) {
  adsout << "\n" << message << "\n";
  EdSetCommandFailed();
}

void CmdUcs() {
  EdViewState* v = CurrentView();
  const std::string opt = AskOption("World Save Restore Delete",
                                    "\n输入选项 [世界(W)/保存(S)/恢复(R)/删除(D)] <世界>: ", "World");
  if (opt.empty())
    return;
  if (!v)
    return Fail("没有打开的图形。");
  if (opt == "World") {
    v->setWorldUcs();
    SyncViewVariables();
    return;
  }
  std::string name;
  if (!AskName("\n输入 UCS 名称: ", name))
    return;
  if (opt == "Save")
    v->saveUcs(name);
  else if (opt == "Restore" && !v->restoreUcs(name))
    Fail("找不到 UCS “" + name + "”。");
  else if (opt == "Delete" && !v->deleteUcs(name))
    Fail("找不到 UCS “" + name + "”。");
  SyncViewVariables();
}

void CmdView() {
  EdViewState* v = CurrentView();
  const std::string opt = AskOption("Save Restore Delete", "\n输入选项 [保存(S)/恢复(R)/删除(D)]: ", nullptr);
  if (opt.empty())
    return;
  if (!v)
    return Fail("没有打开的图形。");
  std::string name;
  if (!AskName("\n输入视图名称: ", name))
    return;
  if (opt == "Save")
    v->saveView(name);
  else if (opt == "Restore" && !v->restoreView(name))
    Fail("找不到视图“" + name + "”。");
  else if (opt == "Delete" && !v->deleteView(name))
    Fail("找不到视图“" + name + "”。");
  SyncViewVariables();
}

void CmdPlan() {
  EdViewState* v = CurrentView();
  const std::string opt = AskOption("Current World", "\n输入选项 [当前 UCS(C)/世界(W)] <当前 UCS>: ", "Current");
  if (opt.empty())
    return;
  if (!v)
    return Fail("没有打开的图形。");
  v->planView(opt == "World");
  SyncViewVariables();
}

void CmdZoom() {
  EdViewState* v = CurrentView();
  acedInitGet(0, "All Centre Extents Previous Window");
  ads_point a;
  const int rc = acedGetPoint(nullptr, "\n指定窗口的角点或 [全部(A)/中心(C)/范围(E)/上一个(P)/窗口(W)] <窗口>: ", a);
  if (rc == RTCAN)
    return;
  if (!v)
    return Fail("没有打开的图形。");
  std::string opt = "Window";
  if (rc == RTKWORD)
    acedGetInput(opt);
  AcGeMatrix3d toWorld = v->ucsToWorld();
  if (rc == RTNORM || opt == "Window") {
    if (rc != RTNORM && acedGetPoint(nullptr, "\n指定第一个角点: ", a) != RTNORM)
      return;
    ads_point b;
    if (acedGetCorner(a, "\n指定对角点: ", b) != RTNORM)
      return;
    v->zoomWindow(toWorld * AcGePoint3d(a[0], a[1], a[2]), toWorld * AcGePoint3d(b[0], b[1], b[2]));
  } else if (opt == "Previous") {
    if (!v->zoomPrevious())
      adsout << "\n没有上一个视图。\n";
  } else if (opt == "Centre") {
    ads_point c;
    if (acedGetPoint(nullptr, "\n指定中心点: ", c) != RTNORM)
      return;
    double h = v->view().height;
    const int hr = acedGetDist(c, "\n输入高度: ", &h);
    if (hr != RTNORM && hr != RTNONE)
      return;
    v->zoomCentre(toWorld * AcGePoint3d(c[0], c[1], c[2]), h);
  } else {
    double lo[3], hi[3];
    if (g_extents && g_extents(lo, hi))
      v->zoomWindow(AcGePoint3d(lo[0], lo[1], lo[2]), AcGePoint3d(hi[0], hi[1], hi[2]));
  }
}

void CmdUndo() {
  const std::string opt = AskOption("BEgin End Mark Back", "\n输入选项 [开始(BE)/结束(E)/标记(M)/后退(B)]: ", nullptr);
  if (opt == "BEgin") {
    ++g_undo.begun;
    ++g_undo.depth;
  } else if (opt == "End") {
    if (g_undo.depth > 0) {
      ++g_undo.ended;
      --g_undo.depth;
    }
  } else if (opt == "Mark") {
    ++g_undo.marks;
  }
}

// A file name typed at a prompt: relative to the working folder, as on the host's command line.
std::string UserPath(const std::string& typed) {
  std::error_code ec;
  const std::string t = Trim(typed);
  const std::filesystem::path p = std::filesystem::absolute(t, ec);
  return ec ? t : p.string();
}

void CmdPictureOut() {
  std::string path;
  if (acedGetString(1, "\n输入文件名: ", path) != RTNORM || Trim(path).empty())
    return;
  ads_name ss;
  const int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (rc == RTCAN)
    return;
  std::vector<AcDbObjectId> ids;
  if (rc == RTNORM) {
    EdObjectsOfAnswer("ss=" + std::to_string(ss[0]), ids);
    acedSSFree(ss);
  }
  std::string error;
  if (!g_picture(UserPath(path), ids, error))
    Fail(error.empty() ? path + ": 无法写入图片" : error);
}

void CmdNew() { acDocManager->newDocument(); }

void CmdOpen() {
  std::string path, error;
  if (acedGetString(1, "\n输入图形文件名: ", path) != RTNORM || Trim(path).empty())
    return;
  const std::string file = UserPath(path);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    return Fail("图形文件“" + file + "”不存在。");
  if (!acDocManager->openDocument(file, error))
    Fail("无法打开图形文件“" + file + "”：" + error);
}

void CmdQsave() {
  std::string error;
  AcApDocument* doc = curDoc();
  if (!doc)
    return Fail("没有打开的图形。");
  if (doc->isUntitled())
    return Fail("未命名的图形 " + std::string(doc->fileName()) + " 没有文件名，未保存：请用 SAVEAS 命令给出文件名。");
  if (!acDocManager->saveDocument(doc, error))
    Fail("保存失败：" + error);
}

void CmdSaveAs() {
  AcApDocument* doc = curDoc();
  std::string path, error;
  if (acedGetString(1, "\n输入文件名: ", path) != RTNORM || Trim(path).empty())
    return;
  if (!doc)
    return Fail("没有打开的图形。");
  if (!acDocManager->saveDocumentAs(doc, UserPath(path), error))
    Fail(error);
}

void CmdClose() {
  if (AcApDocument* doc = curDoc())
    acDocManager->closeDocument(doc);
}


// The file a name typed at INSERT stands for: the name as given (relative to the working folder),
// or for a ".dwg" name that is not there the drawing file of that name in this host's format.
std::string InsertFilePath(const std::string& name) {
  std::filesystem::path p(UserPath(name));
  std::error_code ec;
  if (std::filesystem::exists(p, ec))
    return p.string();
  std::string ext = p.extension().string();
  for (char& c : ext)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".dwg") {
    p.replace_extension(".dwx");
    if (std::filesystem::exists(p, ec))
      return p.string();
  }
  return std::string();
}

// The block of a name in the working drawing, or a null id.
AcDbObjectId FindBlock(AcDbDatabase* db, const std::string& name) {
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return id;
  if (table->getAt(name.c_str(), id) != Acad::eOk)
    id = AcDbObjectId();
  table->close();
  return id;
}

// Asks for a number; Enter keeps `value`. False on cancel or a bad answer.
bool AskReal(const char* prompt, double& value) {
  ads_real v = value;
  const int rc = acedGetReal(prompt, &v);
  if (rc == RTNONE)
    return true;
  if (rc != RTNORM)
    return false;
  value = v;
  return true;
}

// -INSERT: a block of the drawing by name, or a drawing file made a block named after the file;
// then the insertion point, the X and Y scale factors and the rotation (degrees).
void CmdInsert() {
  AcDbDatabase* db = acdbWorkingDatabase();
  std::string name;
  if (!AskName("\n输入块名或文件名: ", name))
    return;
  ads_point pt;
  if (acedGetPoint(nullptr, "\n指定插入点: ", pt) != RTNORM)
    return;
  double sx = 1.0;
  if (!AskReal("\n输入 X 比例因子 <1>: ", sx))
    return;
  double sy = sx;
  if (!AskReal("\n输入 Y 比例因子 <使用 X 比例因子>: ", sy))
    return;
  double rotation = 0.0;
  if (!AskReal("\n指定旋转角度 <0>: ", rotation))
    return;
  if (!db)
    return Fail("没有打开的图形。");
  if (sx == 0.0 || sy == 0.0)
    return Fail("比例因子不能为 0。");
  AcDbObjectId block = FindBlock(db, name);
  if (block.isNull()) {
    const std::string path = InsertFilePath(name);
    if (path.empty())
      return Fail("找不到块或文件“" + name + "”。");
    const std::string blockName = std::filesystem::path(path).stem().string();
    block = FindBlock(db, blockName);
    if (block.isNull()) {
      AcDbDatabase source(false, true);
      if (source.readDwgFile(path.c_str()) != Acad::eOk)
        return Fail("无法读取图形文件“" + path + "”：" + source.lastError());
      if (db->insert(block, blockName.c_str(), &source) != Acad::eOk)
        return Fail("无法把“" + path + "”定义为块。");
    }
  }
  const AcGePoint3d at = CurrentView() ? CurrentView()->ucsToWorld() * AcGePoint3d(pt[0], pt[1], pt[2])
                                       : AcGePoint3d(pt[0], pt[1], pt[2]);
  auto* ref = new AcDbBlockReference(at, block);
  ref->setScaleFactors(AcGePoint3d(sx, sy, 1.0));
  ref->setRotation(rotation * 3.14159265358979323846 / 180.0);
  ref->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ref;
    return Fail("无法打开模型空间。");
  }
  if (space->appendAcDbEntity(id, ref) == Acad::eOk)
    ref->close();
  else
    delete ref;
  space->close();
}

// EXPLODE: the selected entities are replaced by what they explode into (a block reference by its
// block's entities, placed); entities that do not explode stay and are counted.
void CmdExplode() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM)
    return;
  std::int32_t n = 0;
  acedSSLength(ss, &n);
  int kept = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name en;
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk ||
        acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDbVoidPtrArray pieces;
    AcDbBlockTableRecord* owner = nullptr;
    if (ent->explode(pieces) != Acad::eOk || pieces.isEmpty() ||
        acdbOpenObject(owner, ent->ownerId(), AcDb::kForWrite) != Acad::eOk) {
      for (void* p : pieces)
        delete static_cast<AcDbEntity*>(p);
      ent->close();
      ++kept;
      continue;
    }
    for (void* p : pieces) {
      auto* piece = static_cast<AcDbEntity*>(p);
      AcDbObjectId pid;
      if (owner->appendAcDbEntity(pid, piece) == Acad::eOk)
        piece->close();
      else
        delete piece;
    }
    owner->close();
    ent->erase();
    ent->close();
  }
  acedSSFree(ss);
  if (kept > 0)
    adsout << "\n" << kept << " 个对象无法分解。\n";
}

} // namespace

void EdRegisterHostCommands() {
  AcEdCommandStack* stack = acedRegCmds();
  if (stack->hasGroup("ACAD"))
    return;
  void* previous = stack->registeringApp();
  stack->setRegisteringApp(nullptr);
  stack->addCommand("ACAD", "UCS", "UCS", ACRX_CMD_MODAL, CmdUcs);
  stack->addCommand("ACAD", "VIEW", "VIEW", ACRX_CMD_MODAL, CmdView);
  stack->addCommand("ACAD", "-VIEW", "-VIEW", ACRX_CMD_MODAL, CmdView);
  stack->addCommand("ACAD", "PLAN", "PLAN", ACRX_CMD_MODAL, CmdPlan);
  stack->addCommand("ACAD", "ZOOM", "ZOOM", ACRX_CMD_TRANSPARENT, CmdZoom);
  stack->addCommand("ACAD", "UNDO", "UNDO", ACRX_CMD_MODAL, CmdUndo);
  stack->addCommand("ACAD", "WMFOUT", "WMFOUT", ACRX_CMD_MODAL, CmdPictureOut);
  stack->addCommand("ACAD", "NEW", "NEW", ACRX_CMD_SESSION, CmdNew);
  stack->addCommand("ACAD", "OPEN", "OPEN", ACRX_CMD_SESSION, CmdOpen);
  stack->addCommand("ACAD", "QSAVE", "QSAVE", ACRX_CMD_MODAL, CmdQsave);
  stack->addCommand("ACAD", "SAVEAS", "SAVEAS", ACRX_CMD_MODAL, CmdSaveAs);
  stack->addCommand("ACAD", "CLOSE", "CLOSE", ACRX_CMD_SESSION, CmdClose);
  stack->addCommand("ACAD", "-INSERT", "-INSERT", ACRX_CMD_MODAL, CmdInsert);
  stack->addCommand("ACAD", "EXPLODE", "EXPLODE", ACRX_CMD_MODAL, CmdExplode);
  EdRegisterPaletteCommands();
  EdRegisterObjectRequestCommands();
  stack->setRegisteringApp(previous);
}

const EdUndoRecord& EdUndoLog() { return g_undo; }
void EdResetUndoLog() { g_undo = EdUndoRecord(); }

EdPictureExporter EdSetPictureExporter(EdPictureExporter exporter) {
  EdPictureExporter previous = std::move(g_picture);
  g_picture = exporter ? std::move(exporter) : EdPictureExporter(EdWriteSvgPicture);
  return previous;
}

EdExtentsProvider EdSetExtentsProvider(EdExtentsProvider provider) {
  EdExtentsProvider previous = std::move(g_extents);
  g_extents = provider ? std::move(provider) : EdExtentsProvider(EdDrawingExtents);
  return previous;
}
