// NodeTable.cpp - the command CJDB, its dialog and the drawing-block insertion.
#include "NodeTable.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/XGetPoint.h"
#include "draftkernel/XPushVar.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdCoordSys.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <cstring>
#include <filesystem>
#include <memory>

// The index is the table column. PlaceEmptyNodeTable writes the heads in this order and also fixes
// the count at 9, so a change in number must be made there and in the header's declaration as
// well.
const char* const kNodeTableHeads[9] = {"行号",          "外墙-屋顶(WR)", "外墙-楼板(WF)",
                                        "外墙-挑空楼板(WA)", "外墙-外墙(WO)", "外墙-内墙(WI)",
                                        "门窗左右(WS)",   "门窗上口(WU)", "门窗下口(WD)"};

// Static, so it outlives the dialog object that CmdCJDB makes for each run: the dialog opens on
// the last choice, and the command reads the new one after DoModal.
int CDlgNodeTablePara::m_nKind = 0;

namespace {

// On, thawed and unlocked.
constexpr int kLayerReady = kLayerOn + kLayerThawed + kLayerUnlocked;

// Builds the dialog in code and registers it once; later calls find it by module and id and return
// at once.
void EnsureNodeTableTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgNodeTablePara::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgNodeTablePara::IDD;
  t.caption = "节点表参数";
  t.rect = DialogUnitsRect(0, 0, 160, 70);
  t.Add("frame", -1, "表格形式", DialogUnitsRect(7, 5, 90, 40));
  // Group() makes this button the first of the radio group, so it counts as 0 and the template
  // button after it as 1. Swapping the two would swap the meaning of m_nKind.
  t.Add("radio", CDlgNodeTablePara::IDC_EMPTY, "空表(&E)", DialogUnitsRect(15, 16, 70, 10)).Group();
  t.Add("radio", CDlgNodeTablePara::IDC_TEMPLATE, "模板(&T)", DialogUnitsRect(15, 30, 70, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(105, 8, 48, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(105, 28, 48, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// A point of one coordinate system in another (0 world, 1 user).
void Trans(const ads_point in, int from, int to, ads_point out) {
  resbuf rf{};
  resbuf rt{};
  rf.restype = RTSHORT;
  rf.resval.rint = static_cast<short>(from);
  rt.restype = RTSHORT;
  rt.resval.rint = static_cast<short>(to);
  // The fourth argument 0 has the values converted as a point, not as a displacement. If the host
  // refuses, the input is copied unchanged, so `out` is always filled.
  if (acedTrans(in, &rf, &rt, 0, out) != RTNORM)
    std::memcpy(out, in, sizeof(ads_point));
}

// An integer system variable set to 0 for the life of the scope.
class CZeroIntVar {
public:
  // A variable that can't be read or isn't a short is left alone: m_set stays false and the
  // destructor then writes nothing back.
  explicit CZeroIntVar(const char* name) : m_name(name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSHORT)
      return;
    m_saved = rb.resval.rint;
    m_set = Set(0);
  }
  ~CZeroIntVar() {
    if (m_set)
      Set(m_saved);
  }
  // A copy would restore the variable a second time, perhaps while another scope still needs it at
  // 0.
  CZeroIntVar(const CZeroIntVar&) = delete;
  CZeroIntVar& operator=(const CZeroIntVar&) = delete;

private:
  bool Set(short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return acedSetVar(m_name, &rb) == RTNORM;
  }
  // Only the pointer is kept and the destructor uses it again, so the name must outlive the
  // object; string literals do.
  const char* m_name;
  short m_saved = 0;
  bool m_set = false;
};

AcDbObjectId FindBlock(const std::string& name) {
  AcDbObjectId id;
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
    return id;
  // Whatever the failed lookup left in `id` is cleared, so callers can rely on isNull() for "no
  // such block". The table is closed on this path too.
  if (table->getAt(name.c_str(), id) != Acad::eOk)
    id = AcDbObjectId();
  table->close();
  return id;
}

// The last entity's id, null when the drawing has none.
AcDbObjectId LastEntity() {
  ads_name en;
  AcDbObjectId id;
  if (acdbEntLast(en) == RTNORM)
    acdbGetObjectId(id, en);
  return id;
}

// Whether the template drawing is on disk (as named, or as the host's drawing file of that name).
bool TemplateExists(const std::string& path) {
  if (FileExists(path))
    return true;
  std::filesystem::path p(path);
  // For example "节点表-模板.dwg" is tried a second time as "节点表-模板.dwx".
  p.replace_extension(".dwx");
  return FileExists(p.string());
}

} // namespace

// The override lives until the return, so it covers both the registration and the whole run of the
// dialog. The template must be registered before the base class starts the dialog.
int CDlgNodeTablePara::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureNodeTableTemplate();
  return CDialog::DoModal();
}

void CDlgNodeTablePara::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_EMPTY, m_nKind);
}

// Cuts the drive, then the folder, then the extension off the front or back of what remains.
// "C:\a\b.c.dwg" gives "C:", "\a\", "b.c" and ".dwg".
SSplitPath SplitPath(const std::string& path) {
  SSplitPath parts;
  std::string rest = path;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    parts.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  const std::size_t slash = rest.find_last_of("\\/");
  if (slash != std::string::npos) {
    parts.dir = rest.substr(0, slash + 1);
    rest.erase(0, slash + 1);
  }
  const std::size_t dot = rest.find_last_of('.');
  // The folder is already gone, so a dot in a folder name can't be taken for the extension. A name
  // that only begins with a dot, such as ".dwg", stays whole as the file name.
  if (dot != std::string::npos && dot > 0) {
    parts.ext = rest.substr(dot);
    rest.erase(dot);
  }
  parts.fname = rest;
  return parts;
}

bool InsertDrawingBlock(AcDbObjectId& id, const std::string& path, const XPoint& at, double scale,
                        double rotation, bool explode) {
  id = AcDbObjectId();
  const ads_point world = {at.x, at.y, at.z};
  ads_point user;
  Trans(world, 0, 1, user);
  // Restored in the order CMDECHO, OSMODE, ATTREQ (the reverse of the making).
  CZeroIntVar attreq("ATTREQ");
  // With the three variables at 0 the command doesn't ask for attribute values, snap the given
  // point to nearby geometry or echo its prompts. They stay so through the explosion, until the
  // function returns.
  CZeroIntVar osmode("OSMODE");
  CZeroIntVar cmdecho("CMDECHO");
  const SSplitPath parts = SplitPath(path);
  // A definition already in the drawing wins over the file, which is then not read again.
  const bool byName = !FindBlock(parts.fname).isNull();
  const std::string what = byName ? parts.fname : path;
  // The last entity before the insertion: a failed insertion must not make us take (and explode)
  // an entity of the user's.
  const AcDbObjectId before = LastEntity();
  acedCommand(RTSTR, "-INSERT", RTSTR, what.c_str(), RT3DPOINT, user, RTREAL, scale, RTREAL, scale, RTREAL,
              rotation, RTNONE);
  const AcDbObjectId after = LastEntity();
  // Looked up again because inserting from a file creates the definition only now.
  const AcDbObjectId block = FindBlock(parts.fname);
  bool inserted = false;
  // The command's own result isn't used; success means that a new last entity exists and refers to
  // this block.
  if (!after.isNull() && after != before && !block.isNull()) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, after, AcDb::kForRead) == Acad::eOk) {
      inserted = ref->blockTableRecord() == block;
      ref->close();
    }
  }
  if (!inserted) {
    adsout << "\n未能插入图形 " << path << "。";
    return false;
  }
  // Set only after the check, so `id` stays null on failure. With `explode` it names the reference
  // that the explosion replaces by its parts.
  id = after;
  if (explode) {
    ads_name en;
    acdbGetAdsName(en, after);
    // The leading dot calls the host's built-in command even when EXPLODE has been redefined.
    acedCommand(RTSTR, ".EXPLODE", RTENAME, en, RTSTR, "", RTNONE);
  }
  return true;
}

bool PlaceEmptyNodeTable(const XPoint& at) {
  auto sheet = std::make_unique<TDbSheet>();
  sheet->SetInsertPoint(at);
  SGridStyle style;
  style.m_nColor = 255;
  style.m_nLineType = 1;
  style.m_nAlign = 3;
  InitTextStyle(0);
  style.m_nTextStyle = 0;
  style.m_nFlag = 0;
  style.m_dMargin = 0.2;
  style.m_dTextHeight = 5.0;
  sheet->SetPScale(15.0);
  // Row 0 holds the column heads; row 1 is the table's first row of nodes.
  sheet->InitSheet(2, 9, 400.0 / 3.0, 400.0 / 3.0);
  sheet->SetGridStyle(style);
  sheet->SetTitle(kNodeTableTitle);
  sheet->SetTitleFlag(true);
  const AcDbObjectId layer = AssureLayer(kNodeTableLayer, kLayerReady);
  // Without the layer the table is still placed, on the layer the sheet already has.
  if (!layer.isNull())
    sheet->setLayer(layer);
  sheet->SetColHead(1);
  for (int c = 0; c < 9; ++c)
    sheet->SetText(0, c, kNodeTableHeads[c]);
  sheet->SetText(1, 0, "1");
  if (STabCell* cell = sheet->GetCell(1, 0))
    cell->SetGridStyle(cell->GetGridStyle() + 2);
  sheet->SetColumnWidth(0, 15.0);
  // Until this succeeds the unique_ptr owns the sheet and deletes it on failure. Afterwards the
  // drawing owns it, hence the release below.
  if (AddToCurrentSpace(sheet.get(), 1).isNull())
    return false;
  sheet.release();
  return true;
}

bool PlaceTemplateNodeTable(const XPoint& at) {
  const std::string path = ResolvePath(kNodeTableTemplate);
  // A template that is not there changes nothing in the drawing (not even the layer).
  if (FindBlock(SplitPath(path).fname).isNull() && !TemplateExists(path)) {
    adsout << "\n找不到节点表模板 " << path << "。";
    return false;
  }
  // The layer must exist before CLAYER can name it. Being current, it receives the inserted
  // reference.
  AssureLayer(kNodeTableLayer, kLayerReady);
  XPushVarStr layer("CLAYER", kNodeTableLayer);
  AcDbObjectId id;
  return InsertDrawingBlock(id, path, at, 1.0, 0.0, true);
}

// A cancelled dialog or point ends the command quietly; only a table that could not be placed
// marks it as failed.
void CmdCJDB() {
  CDlgNodeTablePara dlg(acedGetAcadDwgView());
  if (dlg.DoModal() != IDOK)
    return;
  XPoint picked;
  if (XGetPoint("\n插入点", picked) != RTNORM)
    return;
  const ads_point pt = {picked.x, picked.y, picked.z};
  ads_point world;
  // The pick is in user coordinates and both placing functions take world ones. With the user
  // origin at world (100,0,0), a pick at (5,0,0) is passed on as (105,0,0), and InsertDrawingBlock
  // turns it back to (5,0,0) for the command.
  Trans(pt, 1, 0, world);
  const XPoint at(world[0], world[1], world[2]);
  const bool placed = CDlgNodeTablePara::m_nKind == 1 ? PlaceTemplateNodeTable(at) : PlaceEmptyNodeTable(at);
  if (!placed)
    EdSetCommandFailed();
}
