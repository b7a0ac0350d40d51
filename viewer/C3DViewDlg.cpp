/*
 * Builds one combined model of the drawing's storeys, shows it with selectable shading and view
 * direction, saves pictures of it and inserts it into the drawing. The constructor runs
 * BuildModel, OnInitDialog hands the finished block to the preview, and OnCommand routes toolbar
 * and menu commands to the preview's mode, its camera or SavePictures. Insertion runs after the
 * dialog has closed, through InsertBlock and InsertBlockAt. These steps share m_blockId: while it
 * is null there is no model, and preview and insertion do without one.
 */
#include "viewer/C3DViewDlg.h"

#include "viewer/CSelViewDlg.h"

#include "model/SEBuilding.h"
#include "model/StdPredicates.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/DbCopy.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbExtents.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AdsCodes.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCoordSys.h"
#include "draftkernel/BitmapFile.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FileRemoveList.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XGetPoint.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/CUiAction.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/InputMessages.h"
#include "ui/XpmImage.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

#include "viewer/res/C3DViewToolBar.xpm"

// The toolbar's pictures, one 16 x 16 cell per button in order, kept with the module's resources.
void RegisterToolBarImages() {
  if (!CUiResources::FindBitmap(VESK_MODULE_NAME, C3DViewDlg::IDC_TOOLBAR))
    RegisterXpmBitmap(VESK_MODULE_NAME, C3DViewDlg::IDC_TOOLBAR, c3d_view_tool_bar_xpm, std::size(c3d_view_tool_bar_xpm));
}

// The window is being sized by its border: lParam is the dragged rectangle (screen coordinates).
constexpr UINT kSizingMessage = 0x0214;

const AcGeVector3d kUpZ(0, 0, 1);

// The template is made in code and has to be registered before CDialog::DoModal needs it; later
// openings find it and return at once.
void EnsureC3DViewDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, C3DViewDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = C3DViewDlg::IDD;
  t.caption = "三维组合";
  t.rect = DialogUnitsRect(0, 0, 320, 240);
  t.Add("static", C3DViewDlg::IDC_PREVIEW, "", DialogUnitsRect(4, 20, 312, 194));
  t.Add("default", IDOK, "插入", DialogUnitsRect(100, 220, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(170, 220, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// The saved views in the order they are written: command and picture name.
struct SSavedView {
  bool CSelViewDlg::*chosen;
  UINT command;
  const char* name;
};
constexpr SSavedView kSavedViews[] = {
    {&CSelViewDlg::m_bLeft, 32933, "左视图"},          {&CSelViewDlg::m_bRight, 32934, "右视图"},
    {&CSelViewDlg::m_bFront, 32935, "前视图"},         {&CSelViewDlg::m_bBack, 32936, "后视图"},
    {&CSelViewDlg::m_bSouthWest, 32939, "西南轴侧图"}, {&CSelViewDlg::m_bSouthEast, 32940, "东南轴侧图"},
    {&CSelViewDlg::m_bNorthWest, 32942, "西北轴侧图"}, {&CSelViewDlg::m_bNorthEast, 32941, "东北轴侧图"},
};

} // namespace

// The table's order is the order of the toolbar buttons. Mode -1 marks a view command, whose
// direction points from the target to the camera. The top and bottom views have their own up
// vector, because kUpZ would be parallel to their line of sight.
const std::vector<C3DViewDlg::SCommand>& C3DViewDlg::Commands() {
  static const std::vector<SCommand> commands = {
      {32923, "二维线框", 0, {}, {}},
      {32926, "三维线框", 2, {}, {}},
      {32925, "消隐", 3, {}, {}},
      {32927, "平面着色", 4, {}, {}},
      {32928, "体着色", 5, {}, {}},
      {32929, "边框平面着色", 6, {}, {}},
      {32930, "边框体着色", 7, {}, {}},
      {32931, "俯视图", -1, AcGeVector3d(0, 0, 1), AcGeVector3d(0, 1, 0)},
      {32932, "仰视图", -1, AcGeVector3d(0, 0, -1), AcGeVector3d(0, -1, 0)},
      {32933, "左视图", -1, AcGeVector3d(-1, 0, 0), kUpZ},
      {32934, "右视图", -1, AcGeVector3d(1, 0, 0), kUpZ},
      {32935, "前视图", -1, AcGeVector3d(0, -1, 0), kUpZ},
      {32936, "后视图", -1, AcGeVector3d(0, 1, 0), kUpZ},
      {32939, "西南等轴测", -1, AcGeVector3d(-1, -1, 1), kUpZ},
      {32940, "东南等轴测", -1, AcGeVector3d(1, -1, 1), kUpZ},
      {32941, "东北等轴测", -1, AcGeVector3d(1, 1, 1), kUpZ},
      {32942, "西北等轴测", -1, AcGeVector3d(-1, 1, 1), kUpZ},
  };
  return commands;
}

// Ids inside the command ranges but without an entry, such as 32924 or 32937, give null, which the
// callers have to test.
const C3DViewDlg::SCommand* C3DViewDlg::FindCommand(UINT id) {
  for (const SCommand& c : Commands())
    if (c.id == id)
      return &c;
  return nullptr;
}

C3DViewDlg::C3DViewDlg() : CDialog(IDD) { BuildModel(); }

C3DViewDlg::~C3DViewDlg() = default;

// An early return leaves m_blockId null and m_model empty, which the other methods read as no
// model; both are set only at the end, once the block is complete.
void C3DViewDlg::BuildModel() {
  AcDbDatabase* drawing = acdbWorkingDatabase();
  if (drawing == nullptr)
    return;
  // The model is built from a copy of the drawing: what building it adds (its layers, the block)
  // goes into the copy, never into the drawing.
  auto model = std::make_unique<AcDbDatabase>(false);
  std::string error;
  if (DbReadCopy(*model, *drawing, error) != Acad::eOk) {
    adsout << "\n图形不能复制，无法生成三维组合模型：" << error;
    return;
  }
  // From here the copy is the working database. Declared after model, the scope ends first on an
  // early return, before the copy is destroyed.
  const DbWorkingDatabaseScope working(model.get());
  SEBuilding building;
  AcDbVoidPtrArray ents;
  if (!building.GetModelEnt(ents, true) || ents.length() == 0) {
    ReleaseEntSet(ents);
    return;
  }
  AcDbExtents box;
  bool first = true;
  for (int i = 0; i < ents.length(); ++i) {
    AcDbExtents e;
    // An entity without extents does not count for the box but is still appended to the block
    // below.
    if (static_cast<AcDbEntity*>(ents[i])->getGeomExtents(e) != Acad::eOk)
      continue;
    if (first)
      box = e;
    else
      box.addExt(e);
    first = false;
  }
  m_min = box.minPoint();
  m_max = box.maxPoint();
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  const AcDbObjectId blockId = AddBlock(rec, 0, model.get());
  if (blockId.isNull()) {
    delete rec;
    ReleaseEntSet(ents);
    return;
  }
  for (int i = 0; i < ents.length(); ++i) {
    auto* ent = static_cast<AcDbEntity*>(ents[i]);
    // An appended entity belongs to the database and is only closed; a refused one still belongs
    // to this method and has to be deleted.
    if (rec->appendAcDbEntity(ent) == Acad::eOk)
      ent->close();
    else
      delete ent;
  }
  rec->close();
  m_blockId = blockId;
  m_model = std::move(model);
}

int C3DViewDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureC3DViewDlgTemplate();
  return CDialog::DoModal();
}

void C3DViewDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PREVIEW, m_preview);
}

bool C3DViewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  std::vector<UINT> ids;
  std::vector<std::string> tips;
  for (const SCommand& c : Commands()) {
    // Separators after the shading modes and after the six plain views.
    if (c.id == kFirstViewCommand || c.id == 32939) {
      // Id 0 stands for a separator; the empty tip keeps ids and tips matched index for index.
      ids.push_back(0);
      tips.emplace_back();
    }
    ids.push_back(c.id);
    tips.emplace_back(c.tip);
  }
  const CSize imageSize(CDlgToolBar::kButtonSize, CDlgToolBar::kButtonSize);
  RegisterToolBarImages();
  CAcModuleResourceOverride resources;
  const CSize barSize = CDlgToolBar::CalcBarSize(ids, imageSize);
  m_toolbar.InitToolBar(this, IDC_TOOLBAR, CRect(4, 2, 4 + barSize.cx, 2 + barSize.cy), ids, IDC_TOOLBAR, imageSize, tips);
  m_toolbar.SetCheckGroup(true);
  // Button 32930 is the table's entry for mode 7, the mode given to the preview below, so the two
  // have to change together.
  m_toolbar.CheckButton(32930, true);
  CRect client;
  GetClientRect(&client);
  m_clientWidth = client.Width();
  m_clientHeight = client.Height();
  if (CWnd* ok = GetDlgItem(IDOK)) {
    CRect r;
    ok->GetWindowRect(&r);
    // The least width and height both follow the button: one 75 pixels wide gives 225. WindowProc
    // enforces it.
    m_minSize = 3 * r.Width();
  }
  m_preview.clearAll();
  m_preview.init(true);
  m_preview.setRenderMode(7);
  SetDefaultView();
  if (!m_blockId.isNull()) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, m_blockId, AcDb::kForRead) == Acad::eOk) {
      m_preview.getView()->add(rec, m_preview.getModel());
      rec->close();
    }
  }
  Redraw();
  return true;
}

void C3DViewDlg::Redraw() {
  if (m_preview.getView())
    m_preview.getView()->invalidate();
  m_preview.Invalidate(true);
}

void C3DViewDlg::SetDefaultView() {
  AcGsView* view = m_preview.getView();
  if (!view)
    return;
  const AcGePoint3d target((m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2, (m_min.z + m_max.z) / 2);
  const AcGeVector3d dir(-1, -1, 1);
  // One step along dir is enough: in parallel projection the camera's distance does not change the
  // size of the picture, w and h do.
  const AcGePoint3d camera = target + dir;
  const AcGeMatrix3d toView = AcGeMatrix3d::worldToPlane(dir.normal());
  AcGePoint3d a = m_min, b = m_max;
  a.transformBy(toView);
  b.transformBy(toView);
  double w = std::abs(a.x - b.x), h = std::abs(a.y - b.y);
  // Without a model both corners are the origin and the field would have no size, so 100 is the
  // least.
  if (w <= 100)
    w = 100;
  if (h <= 100)
    h = 100;
  view->setView(camera, target, kUpZ, w, h, AcGsView::kParallel);
}

// Target and field size are read back from the view first, so centre and zoom outlast a change of
// direction. Command 32933, for example, puts the camera at target + (-1, 0, 0). Shading commands
// and unknown ids change nothing.
void C3DViewDlg::SetViewOf(UINT command) {
  const SCommand* c = FindCommand(command);
  AcGsView* view = m_preview.getView();
  if (!c || c->mode >= 0 || !view)
    return;
  const double w = view->fieldWidth(), h = view->fieldHeight();
  const AcGePoint3d target = view->target();
  view->setView(target + c->direction, target, c->up, w, h, AcGsView::kParallel);
  Redraw();
}

// An id within the two ranges counts as handled even if the table lacks it; what matches no case,
// IDOK and IDCANCEL included, goes to the base class.
bool C3DViewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstShadeCommand && id <= kLastShadeCommand) {
    if (const SCommand* c = FindCommand(id)) {
      m_preview.setRenderMode(c->mode);
      Redraw();
    }
    return true;
  }
  if (id >= kFirstViewCommand && id <= kLastViewCommand) {
    SetViewOf(id);
    return true;
  }
  if (id == kSavePictures) {
    SavePictures();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The pictures are taken from the live preview, so they have its current shading mode and zoom,
// and the preview stays in the last view chosen. A view that cannot be rendered or written is
// passed over and the others still go ahead.
std::vector<std::string> C3DViewDlg::SavePictures() {
  std::vector<std::string> written;
  CSelViewDlg choice;
  if (choice.DoModal() != IDOK)
    return written;
  bool temporary = false;
  const std::string folder = qelGetBmpPath(temporary);
  for (const SSavedView& v : kSavedViews) {
    if (!(choice.*v.chosen))
      continue;
    SetViewOf(v.command);
    CBitmap picture;
    if (!m_preview.RenderPicture(picture))
      continue;
    // No separator is added here, so the folder has to end with one.
    const std::string path = folder + v.name + ".bmp";
    if (!SaveBitmapToFile(picture, path))
      continue;
    written.push_back(path);
    if (temporary)
      g_lstFileRemove.push_back(path);
  }
  return written;
}

void C3DViewDlg::ShowContextMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kSavePictures, "保存图片(&S)");
  CPoint at;
  GetCursorPos(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

bool C3DViewDlg::ApplyAction(const CUiAction& action, std::string& error) {
  if (action.verb == "rclick" && action.id == IDC_PREVIEW) {
    ShowContextMenu();
    return true;
  }
  return CDialog::ApplyAction(action, error);
}

// While the border is dragged the rectangle is corrected in place, and returning 1 tells Windows
// so. Left and top stay put: with a least size of 225, a rectangle from 100 to 250 gets its right
// edge at 325.
LRESULT C3DViewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSizingMessage && lParam) {
    auto* r = reinterpret_cast<CRect*>(lParam);
    if (r->Width() < m_minSize)
      r->right = r->left + m_minSize;
    if (r->Height() < m_minSize)
      r->bottom = r->top + m_minSize;
    return 1;
  }
  if (message == WM_CONTEXTMENU) {
    ShowContextMenu();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void C3DViewDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED)
    return;
  // Only the difference from the last size is passed on: growing from 640 x 480 to 700 x 500 gives
  // 60 and 20. Minimizing returned above without storing its size, so restoring compares with the
  // old one.
  const int dw = cx - m_clientWidth, dh = cy - m_clientHeight;
  m_clientWidth = cx;
  m_clientHeight = cy;
  if (m_preview.GetSafeHwnd()) {
    CRect r;
    m_preview.GetWindowRect(&r);
    m_preview.MoveWindow(r.left, r.top, r.Width() + dw, r.Height() + dh);
  }
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (ok && cancel) {
    CRect r;
    ok->GetWindowRect(&r);
    const int bw = r.Width();
    // The buttons stand either side of the middle, half a button apart: for cx 700 and bw 100 the
    // first covers 225 to 325 and the second starts at 375.
    ok->MoveWindow(cx / 2 - bw * 5 / 4, r.top + dh, bw, r.Height());
    CRect c;
    cancel->GetWindowRect(&c);
    cancel->MoveWindow(cx / 2 + bw / 4, c.top + dh, c.Width(), c.Height());
  }
}

// The preview is cleared before the base class handles the destruction. m_model stays, because
// InsertBlock needs it after the dialog has closed.
void C3DViewDlg::OnDestroy() {
  m_preview.clearAll();
  CDialog::OnDestroy();
}

void C3DViewDlg::InsertBlock() {
  if (m_blockId.isNull())
    return;
  XPoint pt;
  if (XGetPoint("\n点取插入位置点", pt) != RTNORM)
    return;
  ads_point ucs = {pt.x, pt.y, pt.z}, wcs = {pt.x, pt.y, pt.z};
  resbuf from{}, to{};
  from.restype = to.restype = RTSHORT;
  // For acedTrans 1 means the current UCS and 0 the world; InsertBlockAt expects world
  // coordinates.
  from.resval.rint = 1;
  to.resval.rint = 0;
  acedTrans(ucs, &from, &to, 0, wcs);
  InsertBlockAt(AcGePoint3d(wcs[0], wcs[1], wcs[2]));
}

AcDbObjectId C3DViewDlg::InsertBlockAt(const AcGePoint3d& at) {
  AcDbDatabase* drawing = acdbWorkingDatabase();
  if (!m_model || m_blockId.isNull() || drawing == nullptr || drawing == m_model.get())
    return AcDbObjectId();
  AcDbObjectId blockId;
  if (DbInsertBlock(*drawing, blockId, "*U", *m_model, m_blockId) != Acad::eOk) {
    adsout << "\n三维组合模型不能插入图中。";
    return AcDbObjectId();
  }
  auto* ref = new AcDbBlockReference(at, blockId);
  const AcDbObjectId refId = AddToCurrentSpace(ref, 1, drawing);
  if (refId.isNull()) {
    delete ref;
    // The block is already in the drawing at this point; erasing it keeps a failed insertion from
    // leaving a block that nothing refers to.
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, blockId, AcDb::kForWrite) == Acad::eOk) {
      rec->erase();
      rec->close();
    }
    adsout << "\n三维组合模型不能插入图中。";
    return AcDbObjectId();
  }
  m_inserted = true;
  return refId;
}

// dlg outlives its window here, so the model database it owns is still there for InsertBlock.
void RunStoreyCombination() {
  C3DViewDlg dlg;
  if (dlg.DoModal() == IDOK)
    dlg.InsertBlock();
}
