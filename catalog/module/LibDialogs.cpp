// LibDialogs.cpp - the library creation, selection and renumbering dialogs.
#include "module/LibDialogs.h"

#include "module/LibFolders.h"

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The widest text column dBase tables hold; the library layouts name 255.
constexpr int kLongText = 254;

// All ten columns are character columns, the heat transfer coefficient and the thermal inertia
// included, so code that wants a number from this table has to convert text.
std::vector<FieldInfo> StructFields() {
  return {{"编号", 'C', 15, 0},        {"名称", 'C', kLongText, 0}, {"作法", 'C', kLongText, 0},
          {"作法2", 'C', kLongText, 0}, {"透光比例", 'C', 10, 0},    {"传热系数", 'C', 12, 0},
          {"热惰性指标", 'C', 12, 0},   {"备注", 'C', kLongText, 0}, {"图片", 'C', 50, 0},
          {"属性", 'C', 50, 0}};
}

std::vector<FieldInfo> MatFields() {
  return {{"编号", 'C', 8, 0},         {"名称", 'C', kLongText, 0}, {"密度", 'C', 10, 0},
          {"导热系数", 'C', 12, 0},    {"定压比热", 'C', 12, 0},    {"蓄热系数", 'C', 12, 0},
          {"渗透系数", 'C', 12, 0},    {"热惰性指标", 'C', 12, 0},  {"折射系数", 'C', 12, 0},
          {"消光指数", 'C', 12, 0},    {"填充图案", 'C', 16, 0},    {"颜色", 'C', 8, 0},
          {"备注", 'C', kLongText, 0}};
}

// Creates the table and closes it again. The reason for a failure comes from the CodeBase object,
// or is put together here when only the closing failed.
bool CreateTable(const std::string& path, const std::vector<FieldInfo>& fields, std::string* error) {
  CodeBase cb;
  XDbfTable* table = cb.Create(path, fields);
  if (!table) {
    if (error)
      *error = cb.GetError();
    return false;
  }
  // A failed Close counts as a failed creation, so true is returned only once the table has been
  // closed without an error.
  if (!table->Close()) {
    if (error)
      *error = path + ": 无法写入";
    return false;
  }
  return true;
}

bool FolderExists(const std::string& path) { return DirExists(ResolvePath(path)); }

// Makes one folder; false when it cannot be made.
bool MakeFolder(const std::string& path) {
  std::error_code ec;
  // create_directory also returns false when the folder is there already, so the second test turns
  // that case into success. It makes one level only: "用户" has to exist before a library folder can
  // be made below it.
  return fs::create_directory(ResolvePath(path), ec) || FolderExists(path);
}

// Best effort: the error-code overload of remove does not throw, and a file that cannot be removed
// is left without a message.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(ResolvePath(path), ec);
}

// A folder that holds anything stays, so undoing a creation cannot take files that were put there
// by someone else.
void RemoveEmptyFolder(const std::string& path) {
  std::error_code ec;
  const std::string resolved = ResolvePath(path);
  if (fs::is_directory(resolved, ec) && fs::is_empty(resolved, ec))
    fs::remove(resolved, ec);
}

// Lets callers append "\\" and a name without doubling the separator: "newStructLib\" becomes
// "newStructLib".
std::string WithoutTrailingSeparators(std::string s) {
  while (!s.empty() && (s.back() == '\\' || s.back() == '/'))
    s.pop_back();
  return s;
}

// The dialogs are built in code, not from a resource script. Each template is registered under its
// IDD the first time it is not found, so this must run before CDialog::DoModal, and later calls
// add nothing.
void EnsureTemplates() {
  if (!CUiResources::Find(VESK_MODULE_NAME, CCreateLibDlg::IDD)) {
    CDialogTemplate t;
    t.id = CCreateLibDlg::IDD;
    t.caption = "创建库";
    t.rect = DialogUnitsRect(0, 0, 220, 230);
    t.Add("static", -1, "位置", DialogUnitsRect(7, 9, 24, 10));
    t.Add("edit", CCreateLibDlg::IDC_LOCATION, "", DialogUnitsRect(34, 7, 179, 14));
    t.Add("static", -1, "名称", DialogUnitsRect(7, 27, 24, 10));
    t.Add("edit", CCreateLibDlg::IDC_NAME, "", DialogUnitsRect(34, 25, 179, 14));
    t.Add("tree", CCreateLibDlg::IDC_TREE, "", DialogUnitsRect(7, 44, 206, 155));
    t.Add("check", CCreateLibDlg::IDC_CHECK, "", DialogUnitsRect(7, 206, 60, 12));
    // The check box stays in the template though it is not shown; OnInitDialog still hands its id
    // to the resizer.
    t.controls.back().hidden = true;
    t.Add("default", IDOK, "创建", DialogUnitsRect(60, 206, 50, 14));
    t.Add("button", IDCANCEL, "取消", DialogUnitsRect(120, 206, 50, 14));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  if (!CUiResources::Find(VESK_MODULE_NAME, CSelLibDlg::IDD)) {
    CDialogTemplate t;
    t.id = CSelLibDlg::IDD;
    t.caption = "选择库";
    t.rect = DialogUnitsRect(0, 0, 220, 220);
    t.Add("static", -1, "位置", DialogUnitsRect(7, 9, 24, 10));
    t.Add("edit", CSelLibDlg::IDC_LOCATION, "", DialogUnitsRect(34, 7, 179, 14));
    t.Add("tree", CSelLibDlg::IDC_TREE, "", DialogUnitsRect(7, 26, 206, 165));
    t.Add("default", IDOK, "打开", DialogUnitsRect(60, 198, 50, 14));
    t.Add("button", IDCANCEL, "取消", DialogUnitsRect(120, 198, 50, 14));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  if (!CUiResources::Find(VESK_MODULE_NAME, CChangeCodeDlg::IDD)) {
    CDialogTemplate t;
    t.id = CChangeCodeDlg::IDD;
    t.caption = "重排编号";
    t.rect = DialogUnitsRect(0, 0, 170, 62);
    t.Add("static", -1, "请输入起始编号：", DialogUnitsRect(7, 10, 70, 10));
    t.Add("edit", CChangeCodeDlg::IDC_START, "", DialogUnitsRect(80, 8, 83, 14));
    t.Add("default", IDOK, "确定", DialogUnitsRect(30, 38, 50, 14));
    t.Add("button", IDCANCEL, "取消", DialogUnitsRect(90, 38, 50, 14));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
}

// The top item of a library dialog's tree: the library root itself, which may hold a library.
HTREEITEM InsertTopItem(CLibTreeCls& tree, const std::string& location, int mode, bool dataIsFile) {
  const std::string file = location + "\\" + CLibTreeCls::LibFileName(mode);
  const bool isLib = LibPathExists(file);
  // With dataIsFile the item carries a file path. A root without a table gets the pseudo file
  // "NULL": cutting at the last separator still yields the root folder, while the missing ".DBF"
  // keeps the open button of the selection dialog disabled.
  const std::string data = dataIsFile ? (isLib ? file : location + "\\NULL") : location;
  return tree.InsertLibItem(mode == 1 ? "材料库" : "构造库", data, isLib, TVI_ROOT);
}

} // namespace

bool CreateEmptyStructLib(const std::string& path, std::string* error) { return CreateTable(path, StructFields(), error); }

bool CreateEmptyMatLib(const std::string& path, std::string* error) { return CreateTable(path, MatFields(), error); }

bool IsValidLibName(const std::string& name) {
  // ".." is refused anywhere in the name, so "a..b" fails while "a.b" passes.
  if (name.empty() || name == "." || name.find("..") != std::string::npos)
    return false;
  // The bytes are read as unsigned. With a signed char the bytes of Chinese characters would be
  // negative, fall below 0x20 and be refused as control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
      return false;
  return true;
}

// ---- CCreateLibDlg ----

CCreateLibDlg::CCreateLibDlg(int mode, CWnd* parent) : CDialog(IDD, parent), m_iMode(mode) {}

int CCreateLibDlg::DoModal() {
  // The override is a local object so that it stays in effect until the modal loop has returned.
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CDialog::DoModal();
}

void CCreateLibDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_Text(pDX, IDC_NAME, m_sName);
  DDX_Text(pDX, IDC_LOCATION, m_sLocation);
}

bool CCreateLibDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tree.InitImages();
  // The location is the library root without its final backslash, because the paths below are
  // formed by appending "\\" themselves.
  m_sLocation = WithoutTrailingSeparators(GetLibRoot());
  SetDlgItemText(IDC_LOCATION, m_sLocation);
  if (auto* location = dynamic_cast<CEdit*>(GetDlgItem(IDC_LOCATION)))
    location->SetReadOnly(true);
  HTREEITEM top = InsertTopItem(m_tree, m_sLocation, m_iMode, false);
  m_tree.FillLibTree(m_sLocation + "\\*.*", top, m_iMode, false);
  m_tree.AddPublicLibs(m_iMode); // the public libraries in the dialog's own kind
  m_tree.SelectItem(top);
  m_tree.Expand(top, TVE_EXPAND);
  SetWindowText(m_iMode == 1 ? "创建材料库" : "创建构造库");
  m_sName = "新库名";
  // From here on OnNameChange acts; a change notice that arrives earlier returns at once, before
  // location and tree are filled. The direct call at the end sets the first state of the button in
  // any case.
  m_bReady = true;
  SetDlgItemText(IDC_NAME, m_sName);
  if (auto* name = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME))) {
    name->SetSel(0, -1);
    name->SetFocus();
  }
  if (m_resize.Create(this)) {
    m_resize.Add(IDC_LOCATION, 0, 0, 100, 0);
    m_resize.Add(IDC_NAME, 0, 0, 100, 0);
    m_resize.Add(IDC_TREE, 0, 0, 100, 100);
    m_resize.Add(IDC_CHECK, 0, 100, 0, 0);
    m_resize.Add(IDOK, 45, 100, 0, 0);
    m_resize.Add(IDCANCEL, 55, 100, 0, 0);
    m_resize.SetGripEnabled(true);
    m_resize.SetMinimumTrackingSize();
  }
  OnNameChange();
  return false; // the focus is set here
}

void CCreateLibDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A size message can arrive before OnInitDialog has created the resizer, and a minimised window
  // has no useful size to lay out.
  if (m_resize.IsCreated() && type != SIZE_MINIMIZED)
    m_resize.Layout(cx, cy);
}

bool CCreateLibDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_NAME && HIWORD(wParam) == EN_CHANGE) {
    OnNameChange();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool CCreateLibDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // The selection is consumed without effect: the new library goes below "用户" whatever item is
  // selected, so the tree only shows what exists.
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TREE && hdr->code == TVN_SELCHANGED) {
    *result = 0;
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CCreateLibDlg::OnNameChange() {
  if (!m_bReady)
    return;
  const std::string name = Trim(GetDlgItemText(IDC_NAME));
  const std::string location = GetDlgItemText(IDC_LOCATION);
  bool enable = IsValidLibName(name);
  const std::string file = CLibTreeCls::LibFileName(m_iMode);
  // The name must be free in the root itself and in three of its folders. Only a table of the
  // dialog's own kind blocks it: a folder of that name holding just the other kind leaves the
  // button enabled, and OnOK then adds the missing table.
  for (const char* place : {"", "\\用户", "\\厂商", "\\地标"})
    if (enable && LibPathExists(location + place + "\\" + name + "\\" + file))
      enable = false;
  if (CWnd* ok = GetDlgItem(IDOK))
    ok->EnableWindow(enable);
}

void CCreateLibDlg::OnOK() {
  if (!UpdateData(true))
    return;
  const std::string location = TrimLeft(m_sLocation);
  const std::string name = Trim(m_sName);
  if (location.empty() || name.empty())
    return;
  // The name becomes one folder directly below "用户": nothing that leaves it or names another.
  if (!IsValidLibName(name)) {
    MessageBox("库名不能含有“\\”、“/”、“:”、“..”或控制字符！", "警告：", MB_ICONEXCLAMATION);
    return;
  }
  const std::string userFolder = location + "\\用户";
  // madeUser and madeFolder record what this attempt created itself. A folder that existed before
  // keeps its flag false, and undo leaves it alone.
  bool madeUser = false;
  if (!FolderExists(userFolder)) {
    if (!MakeFolder(userFolder)) {
      MessageBox("创建路径失败!", "", MB_ICONEXCLAMATION);
      return;
    }
    madeUser = true;
  }
  std::string folder = WithoutTrailingSeparators(userFolder + "\\" + name);
  bool madeFolder = false;
  // Undoes what this attempt made, so that a failure leaves the root as it was.
  auto undo = [&](const std::vector<std::string>& files) {
    // The order matters: files first, then the library folder, then "用户", since RemoveEmptyFolder
    // takes a folder only when nothing is left in it.
    for (const std::string& f : files)
      RemoveFile(f);
    if (madeFolder)
      RemoveEmptyFolder(folder);
    if (madeUser)
      RemoveEmptyFolder(userFolder);
  };
  if (!FolderExists(folder)) {
    if (!MakeFolder(folder)) {
      undo({});
      MessageBox("创建路径失败!", "", MB_ICONEXCLAMATION);
      return;
    }
    madeFolder = true;
  }
  // An existing folder is accepted, but not one that already holds a table of the dialog's own
  // kind.
  const std::string own = folder + "\\" + CLibTreeCls::LibFileName(m_iMode);
  if (LibPathExists(own)) {
    undo({});
    MessageBox(StrFormat(m_iMode == 0 ? "%s\n\n该路径下已经存在构造库！\n请重新选择路径"
                                      : "%s\n\n该路径下已经存在材料库！\n请重新选择路径",
                         folder.c_str()),
               "", MB_ICONEXCLAMATION);
    return;
  }
  // The table names are appended directly from here on. undo captures folder by reference, so it
  // sees this form with the backslash too.
  folder += "\\";
  // Only the missing tables are made: an existing table of the other kind stays as it is.
  std::vector<std::string> made;
  std::string error;
  const std::string matFile = folder + kMatLibFile;
  const std::string structFile = folder + kStructLibFile;
  if (!LibPathExists(matFile)) {
    if (!CreateEmptyMatLib(matFile, &error)) {
      undo(made);
      MessageBox("创建材料库失败：" + error, "警告：", MB_ICONEXCLAMATION);
      return;
    }
    // Listed only after it was created, so undo does not delete a table that was there before.
    made.push_back(matFile);
  }
  if (!LibPathExists(structFile)) {
    if (!CreateEmptyStructLib(structFile, &error)) {
      undo(made);
      MessageBox("创建构造库失败：" + error, "警告：", MB_ICONEXCLAMATION);
      return;
    }
    made.push_back(structFile);
  }
  // The construction table's path is reported in both modes, and also when that table existed
  // before; its folder part is the new library's either way.
  m_sCreatedFile = structFile;
  // Registration waits until both tables exist, so a failure above leaves the settings untouched.
  // A newly made "用户" is registered first and takes the first code: with Start 5000 and Step 500
  // it gets 5000, the named library 5500, and Start ends at 6000.
  if (madeUser)
    RegisterUserLib("用户");
  RegisterUserLib(name);
  EndDialog(IDOK);
}

void CCreateLibDlg::OnDestroy() {
  // The item data is freed while the tree window still exists, before the base class handles the
  // destruction.
  m_tree.FreeItemData(TVI_ROOT);
  CDialog::OnDestroy();
}

// ---- CSelLibDlg ----

CSelLibDlg::CSelLibDlg(int mode, std::string path, CWnd* parent)
    : CDialog(IDD, parent), m_sPath(std::move(path)), m_iMode(mode) {}

int CSelLibDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CDialog::DoModal();
}

void CSelLibDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_Text(pDX, IDC_LOCATION, m_sLocation);
}

bool CSelLibDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tree.InitImages();
  const std::string root = WithoutTrailingSeparators(GetLibRoot());
  if (auto* location = dynamic_cast<CEdit*>(GetDlgItem(IDC_LOCATION)))
    location->SetReadOnly(true);
  // Unlike in the creation dialog, the root item carries a file path here, as OnSelChanged and
  // OnOK take the item's path for the path of a table.
  HTREEITEM top = InsertTopItem(m_tree, root, m_iMode, true);
  m_tree.FillLibTree(root + "\\*.*", top, m_iMode, false);
  m_tree.AddPublicLibs(m_iMode); // the public libraries in the dialog's own kind
  m_tree.Expand(top, TVE_EXPAND);
  m_tree.SelectItem(top);
  SetWindowText(m_iMode == 1 ? "请选择材料库" : "请选择构造库");
  if (m_resize.Create(this)) {
    m_resize.Add(IDC_LOCATION, 0, 0, 100, 0);
    m_resize.Add(IDC_TREE, 0, 0, 100, 100);
    m_resize.Add(IDOK, 45, 100, 0, 0);
    m_resize.Add(IDCANCEL, 55, 100, 0, 0);
    m_resize.SetGripEnabled(true);
    m_resize.SetMinimumTrackingSize();
  }
  // Called directly so that location and button fit the root item, whether or not selecting it
  // sent a notice.
  OnSelChanged();
  return true;
}

void CSelLibDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_resize.IsCreated() && type != SIZE_MINIMIZED)
    m_resize.Layout(cx, cy);
}

// Splits the item's path into the folder shown and the decision on the button.
// "R\用户\A\MATERIAL.DBF" shows "R\用户\A" and enables it; "R\NULL" shows "R" and disables it. The
// extension is compared in upper case, so ".dbf" counts too.
void CSelLibDlg::OnSelChanged() {
  const std::string path = m_tree.GetItemPath(m_tree.GetSelectedItem());
  const size_t cut = path.find_last_of("\\/");
  m_sLocation = cut == std::string::npos ? std::string() : path.substr(0, cut);
  SetDlgItemText(IDC_LOCATION, m_sLocation);
  if (CWnd* ok = GetDlgItem(IDOK))
    ok->EnableWindow(AsciiUpper(path).find(".DBF") != std::string::npos);
}

bool CSelLibDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TREE) {
    if (hdr->code == TVN_SELCHANGED) {
      OnSelChanged();
      *result = 0;
      return true;
    }
    if (hdr->code == NM_DBLCLK) {
      CWnd* ok = GetDlgItem(IDOK);
      // A double click opens only what the button would open; on an item without a table it does
      // nothing more.
      if (ok && ok->IsWindowEnabled())
        OnOK();
      *result = 0;
      return true;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CSelLibDlg::OnOK() {
  // The path is not tested again here: this relies on OnSelChanged having disabled the button for
  // items without a table. Until this line m_sPath still holds the caller's path.
  m_sPath = m_tree.GetItemPath(m_tree.GetSelectedItem());
  EndDialog(IDOK);
}

void CSelLibDlg::OnDestroy() {
  m_tree.FreeItemData(TVI_ROOT);
  CDialog::OnDestroy();
}

// ---- CChangeCodeDlg ----

CChangeCodeDlg::CChangeCodeDlg(CWnd* parent) : CDialog(IDD, parent) {}

int CChangeCodeDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CDialog::DoModal();
}

void CChangeCodeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The box starts with m_iStart, 0 unless the caller set it before DoModal, and the number typed
  // comes back in the same member.
  DDX_Text(pDX, IDC_START, m_iStart);
}
