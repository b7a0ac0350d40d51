// CDlgOutputText.h - the sizeable "输出" window that shows what a long calculation writes.
//
// During a run a modeless instance is open and each printed text is appended to it (message
// 0x0B03, see CRunOutput); afterwards the whole text is shown again in a modal instance. The text
// area follows the window's size. g_pDlgOutputText names the instance that takes the texts: the
// newest one made, until it or its window goes; an older instance going leaves a newer one named.
#pragma once

#include "ui/CDialog.h"
#include "ui/CEdit.h"

#include <string>

// The private message that appends text: lParam is a zero-terminated text, sent synchronously.
constexpr UINT WM_OUTPUTTEXT_APPEND = 0x0B03;

class CDlgOutputText : public CDialog {
public:
  static constexpr UINT IDD = 217;
  static constexpr int IDC_EDIT_OUTPUT = 283;

  explicit CDlgOutputText(CWnd* parent = nullptr);
  ~CDlgOutputText() override;

  // The text put into the text area when the dialog is initialised.
  void SetInitText(std::string_view text) { m_initText = std::string(text); }
  const std::string& GetInitText() const { return m_initText; }
  // Appends `text` with every "\n" written as "\r\n". The caret that stood at the end follows the
  // text; a selection elsewhere stays where the user put it. Nothing without the text area window.
  void AppendText(const char* text);
  CEdit& GetEdit() { return m_edit; }

  // The window from this module's template 217, whatever module's resources are current.
  int DoModal() override;
  bool CreateModeless(CWnd* parent = nullptr);

  bool OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnAppendText(WPARAM wParam, LPARAM lParam);

private:
  CEdit m_edit;
  std::string m_initText;
  int m_cx = -1; // the client size last seen; -1 until initialised
  int m_cy = -1;
};

// The instance that takes the texts of a run; null when there is none.
extern CDlgOutputText* g_pDlgOutputText;
