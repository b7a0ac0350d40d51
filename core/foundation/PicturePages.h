// PicturePages.h - the small windows that show a picture or a page of text: a bitmap resource, a
// picture (JPEG, BMP, GIF, animated GIF) from a resource or a file, and a description document as a
// web page.
//
// The two picture windows have neither caption nor border: the whole window drags like a caption,
// and a double click or a right click closes it. Each takes the size of its picture.
#pragma once

#include "foundation/CAnimatedPictureCtrl.h"

#include "ui/CAcUiDialog.h"
#include "ui/CDialog.h"
#include "ui/CResizeCtrl.h"
#include "ui/CStatic.h"
#include "ui/CWebBrowser2.h"

#include <string>
#include <string_view>

// Shows bitmap resource `bitmapId` of this module modally in a window of the bitmap's size.
void ShowStaticBmp(UINT bitmapId, CWnd* parent = nullptr);
// Shows picture resource `name` of type `type` of `module` modally; a resource that is not there
// gives the warning "未找到所需图片！".
void ShowStaticJpgGif(std::string_view module, std::string_view name, std::string_view type, CWnd* parent = nullptr);
// Shows a picture file modally; a file that is not there gives the warning "未找到所需图片！".
void ShowStaticJpgGif(const std::string& path, CWnd* parent = nullptr);

// Behaviour shared by the borderless picture windows.
class CBorderlessPictureDialog : public CDialog {
public:
  using CDialog::CDialog;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Keeps the top-left corner and takes the size (pixels).
  void FitWindow(int width, int height);
};

class CDlgStaticBmp : public CBorderlessPictureDialog {
public:
  static constexpr UINT IDD = 10045;
  static constexpr int IDC_STATIC_PICTURE = 10115;

  explicit CDlgStaticBmp(UINT bitmapId, CWnd* parent = nullptr);
  int DoModal() override;
  bool OnInitDialog() override;
  CStatic& GetStatic() { return m_static; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  CStatic m_static{CStatic::kPicture};
  UINT m_bitmapId;
};

class CDlgStaticPicture : public CBorderlessPictureDialog {
public:
  static constexpr UINT IDD = 10047;
  static constexpr int IDC_STATIC_PICTURE = 10115;

  // An empty `type` names a file; otherwise `name` is a resource of `module` of that type.
  CDlgStaticPicture(std::string name, std::string type, std::string module, CWnd* parent = nullptr);
  int DoModal() override;
  bool OnInitDialog() override;
  CAnimatedPictureCtrl& GetPicture() { return m_picture; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  CAnimatedPictureCtrl m_picture;
  std::string m_name;
  std::string m_type;
  std::string m_module;
};

// A description document in a sizeable window with a browser control: HTML and MHT documents are
// shown as they are, any other file is read as text and shown as an HTML page written to
// "tmpPDesc.htm" in the temporary folder (which is named for later removal).
class CDlgDescription : public CAcUiDialog {
public:
  static constexpr UINT IDD = 1044;
  static constexpr int IDC_EXPLORER = 10147;

  explicit CDlgDescription(std::string documentPath, CWnd* parent = nullptr);
  int DoModal() override;
  bool OnInitDialog() override;

  const std::string& GetPageAddress() const { return m_pageAddress; }
  CWebBrowser2& GetBrowser() { return m_browser; }
  CResizeCtrl& GetResize() { return m_resize; }

  // Whether a document is shown as it stands (longer than 4 characters, ending in "mht", "htm" or
  // "html" in any letter case).
  static bool IsPageDocument(const std::string& path);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;

private:
  void PreparePage();

  CWebBrowser2 m_browser;
  CResizeCtrl m_resize;
  std::string m_pageAddress;
  std::string m_documentPath;
};
