// PicturePages.cpp - the bitmap, picture and description windows with their templates.
#include "foundation/PicturePages.h"

#include "foundation/FoundationContext.h"

#include "draftkernel/FileRemoveList.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

namespace {

void EnsurePicturePagesTemplates() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgStaticBmp::IDD))
    return;
  CDialogTemplate bmp;
  bmp.id = CDlgStaticBmp::IDD;
  bmp.rect = DialogUnitsRect(0, 0, 103, 58);
  bmp.Add("picture", CDlgStaticBmp::IDC_STATIC_PICTURE, "", DialogUnitsRect(0, 0, 15, 14));
  CUiResources::Register(VESK_MODULE_NAME, bmp);

  CDialogTemplate picture;
  picture.id = CDlgStaticPicture::IDD;
  picture.rect = DialogUnitsRect(0, 0, 103, 58);
  picture.Add("picture", CDlgStaticPicture::IDC_STATIC_PICTURE, "", DialogUnitsRect(0, 0, 53, 28));
  CUiResources::Register(VESK_MODULE_NAME, picture);

  CDialogTemplate desc;
  desc.id = CDlgDescription::IDD;
  desc.caption = "信息：";
  desc.rect = DialogUnitsRect(0, 0, 302, 179);
  desc.Add("web", CDlgDescription::IDC_EXPLORER, "", DialogUnitsRect(4, 3, 293, 169));
  CUiResources::Register(VESK_MODULE_NAME, desc);
}

// The lines of a text document without their line ends; none when it cannot be read. Text in code
// page 936 (the suite's document files) is taken as such; UTF-8 text as it stands.
std::vector<std::string> ReadTextLines(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return {};
  if (!IsValidUtf8(bytes))
    bytes = Utf8FromCp936(bytes);
  std::vector<std::string> lines = Split(bytes, "\n", true);
  if (!lines.empty() && lines.back().empty())
    lines.pop_back(); // the line end of the last line starts no line
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
  return lines;
}

} // namespace

// ---- borderless picture windows -------------------------------------------------------------------

LRESULT CBorderlessPictureDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_NCHITTEST:
    return HTCAPTION; // every point drags the window
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONUP: {
    const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
    OnOK();
    return r;
  }
  default:
    return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CBorderlessPictureDialog::FitWindow(int width, int height) {
  CRect r;
  GetWindowRect(&r);
  MoveWindow(r.left, r.top, width, height, true);
}

CDlgStaticBmp::CDlgStaticBmp(UINT bitmapId, CWnd* parent) : CBorderlessPictureDialog(IDD, parent), m_bitmapId(bitmapId) {
  EnsurePicturePagesTemplates();
}

int CDlgStaticBmp::DoModal() {
  EnsurePicturePagesTemplates();
  CAcModuleResourceOverride resources;
  return CDialog::DoModal();
}

void CDlgStaticBmp::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STATIC_PICTURE, m_static);
}

bool CDlgStaticBmp::OnInitDialog() {
  CDialog::OnInitDialog();
  CAcModuleResourceOverride resources;
  if (const CUiBitmap* bitmap = CUiResources::FindBitmap(VESK_MODULE_NAME, m_bitmapId)) {
    m_static.SetPicture("#" + std::to_string(m_bitmapId));
    m_static.MoveWindow(0, 0, bitmap->width, bitmap->height, true);
    m_static.RedrawWindow(nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    FitWindow(bitmap->width, bitmap->height);
  }
  UpdateData(false);
  return true;
}

CDlgStaticPicture::CDlgStaticPicture(std::string name, std::string type, std::string module, CWnd* parent)
    : CBorderlessPictureDialog(IDD, parent), m_name(std::move(name)), m_type(std::move(type)), m_module(std::move(module)) {
  EnsurePicturePagesTemplates();
}

int CDlgStaticPicture::DoModal() {
  EnsurePicturePagesTemplates();
  CAcModuleResourceOverride resources;
  return CDialog::DoModal();
}

void CDlgStaticPicture::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STATIC_PICTURE, m_picture);
}

bool CDlgStaticPicture::OnInitDialog() {
  CDialog::OnInitDialog();
  const bool loaded = m_type.empty() ? m_picture.LoadPictureFile(m_name) : m_picture.LoadPictureResource(m_name, m_type, m_module);
  if (loaded) {
    m_picture.ShowPicture(); // a still is drawn, an animation starts
    const CSize size = m_picture.GetPictureSize();
    FitWindow(size.cx, size.cy);
  }
  UpdateData(false);
  return true;
}

void ShowStaticBmp(UINT bitmapId, CWnd* parent) {
  CDlgStaticBmp dlg(bitmapId, parent);
  dlg.DoModal();
}

void ShowStaticJpgGif(std::string_view module, std::string_view name, std::string_view type, CWnd* parent) {
  if (!CUiResources::FindData(module, name, type)) {
    MessageBoxService::Show("未找到所需图片！", "警告：", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CDlgStaticPicture dlg(std::string(name), std::string(type), std::string(module), parent);
  dlg.DoModal();
}

void ShowStaticJpgGif(const std::string& path, CWnd* parent) {
  std::string file = path.empty() ? std::string() : ResolvePath(path);
  if (file.empty() || (!FileExists(file) && !FindFile(path, &file))) {
    MessageBoxService::Show("未找到所需图片！", "警告：", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CDlgStaticPicture dlg(file, std::string(), std::string(), parent);
  dlg.DoModal();
}

// ---- description page -----------------------------------------------------------------------------

CDlgDescription::CDlgDescription(std::string documentPath, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_documentPath(std::move(documentPath)) {
  EnsurePicturePagesTemplates();
  // The temporary folder's name has no fixed length limit here.
  m_pageAddress = GetTempFolder() + "tmpPDesc.htm";
  AddFileToRemove(m_pageAddress);
}

int CDlgDescription::DoModal() {
  EnsurePicturePagesTemplates();
  CAcModuleResourceOverride resources;
  return CAcUiDialog::DoModal();
}

void CDlgDescription::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EXPLORER, m_browser);
}

bool CDlgDescription::IsPageDocument(const std::string& path) {
  if (Cp936Length(path) <= 4)
    return false;
  const std::string lower = AsciiLower(path);
  for (const char* end : {"mht", "htm", "html"})
    if (lower.size() >= std::char_traits<char>::length(end) && lower.ends_with(end))
      return true;
  return false;
}

void CDlgDescription::PreparePage() {
  if (IsPageDocument(m_documentPath)) {
    m_pageAddress = m_documentPath;
    return;
  }
  const std::vector<std::string> lines = ReadTextLines(m_documentPath);
  if (const IFoundationContext* context = g_FoundationContext.Get("the HTML page of a description document"))
    context->WriteHtmlPage(lines, m_pageAddress);
}

bool CDlgDescription::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  PreparePage();
  m_browser.Navigate(m_pageAddress);
  StretchControlXY(IDC_EXPLORER, 100, 100);
  m_resize.Create(this, true, 100);
  m_resize.SetGripEnabled(true);
  m_resize.SetMinimumTrackingSize();
  UpdateData(false);
  return true;
}

void CDlgDescription::OnSize(UINT type, int cx, int cy) {
  if (type == SIZE_MINIMIZED) {
    m_resize.SetGripEnabled(true);
    return;
  }
  CAcUiDialog::OnSize(type, cx, cy);
  m_resize.SetGripEnabled(type != SIZE_MAXIMIZED);
}
