// CDlgThermalTypeSel.h - "热桥形式": the forms of one bridge position as pictures with their names,
// pages of 2 x 2 pictures for up to four forms, else 3 x 3; the value list shows the chosen form's
// pairs (insulation thickness D or main-section K, and Ψ). A double click on a picture takes it.
#pragma once

#include "draftkernel/CImageLayoutCtrl.h"

#include "ui/CDialog.h"
#include "ui/CListCtrl.h"

#include <string>
#include <vector>

class CLinearThermalLib;

// The layout with one caption per picture, written under it. A click tells the parent (message
// kClickMessage); a double click selects and presses the parent's OK.
class CImgNameLayoutCtrl : public CImageLayoutCtrl {
public:
  static constexpr UINT kClickMessage = 1124;
  // Pixels the caption takes off the bottom of a cell.
  static constexpr int kCaptionHeight = 15;

  void SetCaptions(std::vector<std::string> captions) { m_captions = std::move(captions); }
  const std::vector<std::string>& GetCaptions() const { return m_captions; }
  std::string Caption(int index) const;
  void SetCaption(int index, const std::string& caption);

  void OnClickImage(int index) override;
  void OnDblClickImage(int index) override;

protected:
  bool OnDrawImage(int index, const CRect& cell) override;

private:
  std::vector<std::string> m_captions;
};

class CDlgThermalTypeSel : public CDialog {
public:
  static constexpr UINT IDD = 10031;
  static constexpr int IDC_LAYOUT = 10160, IDC_VALUES = 10175, IDC_NOTE_K = 10176;

  // What the value list reads: the position's group, the insulation type and the mode (true: by
  // thickness D, false: by the main-section K).
  struct SContext {
    const CLinearThermalLib* lib = nullptr;
    int position = 0;
    int heatType = 0;
    bool thicknessMode = true;
  };

  CDlgThermalTypeSel(std::vector<std::string> pictures, std::vector<std::string> forms, const std::string& current,
                     const SContext& context, CWnd* parent = nullptr);
  int DoModal() override;

  CImgNameLayoutCtrl& Layout() { return m_layout; }
  CListCtrl& Values() { return m_values; }
  // The form taken on OK.
  const std::string& GetChosen() const { return m_sChosen; }
  // The value list for the current picture.
  void FillValues();

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CImgNameLayoutCtrl m_layout;
  CListCtrl m_values;
  std::string m_sChosen;
  SContext m_context;
};
