// ColorSettingDialogsTest.cpp - the colour interval and colour ruler dialogs by dialog script: the
// values they send to their owner and the values they refuse.
#include "CDlgColorRulerSetting.h"
#include "CDlgColorSpaceNumSetting.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner window that keeps what the dialogs send it.
class Owner : public CWnd {
public:
  struct Sent {
    UINT message;
    WPARAM wParam;
    SColorRulerSetting ruler;
  };
  std::vector<Sent> sent;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CDlgColorSpaceNumSetting::WM_COLOR_SPACE_NUM || message == CDlgColorRulerSetting::WM_COLOR_RULER) {
      Sent s{message, wParam, {}};
      if (message == CDlgColorRulerSetting::WM_COLOR_RULER)
        s.ruler = *reinterpret_cast<const SColorRulerSetting*>(lParam);
      sent.push_back(s);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

template <class D> int ColorSettingDialogsShowWith(D& dlg, const std::string& script, MessageBoxRecorder& boxes) {
  (void)boxes;
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  return dlg.DoModal();
}

TEST(ColorSettingDialogs, IntervalCountWithinOneToTwenty) {
  struct Case {
    const char* typed;
    bool taken;
  };
  const std::vector<Case> cases{{"1", true}, {"20", true}, {"12", true}, {"21", false}, {"0", false}, {"-3", false}};
  for (const Case& c : cases) {
    Owner owner;
    CDlgColorSpaceNumSetting dlg(&owner);
    dlg.m_nNum = 8;
    MessageBoxRecorder boxes;
    const int result = ColorSettingDialogsShowWith(dlg, std::string("type 3157 ") + c.typed + "\nOK\n", boxes);
    if (c.taken) {
      EXPECT_EQ(result, IDOK) << c.typed;
      ASSERT_EQ(owner.sent.size(), 1u) << c.typed;
      EXPECT_EQ(owner.sent[0].message, WM_USER + 101u);
      EXPECT_EQ(owner.sent[0].wParam, static_cast<WPARAM>(std::stoi(c.typed)));
      EXPECT_TRUE(boxes.Calls().empty());
    } else {
      // The range message, and the dialog stays until the script gives up on it.
      EXPECT_NE(result, IDOK) << c.typed;
      EXPECT_TRUE(owner.sent.empty()) << c.typed;
      ASSERT_EQ(boxes.Calls().size(), 1u) << c.typed;
      EXPECT_NE(boxes.Calls()[0].text.find("1 到 20"), std::string::npos) << boxes.Calls()[0].text;
    }
  }
}

TEST(ColorSettingDialogs, IntervalCountCancelSendsNothing) {
  Owner owner;
  CDlgColorSpaceNumSetting dlg(&owner);
  dlg.m_nNum = 5;
  MessageBoxRecorder boxes;
  EXPECT_EQ(ColorSettingDialogsShowWith(dlg, "type 3157 9\nCancel\n", boxes), IDCANCEL);
  EXPECT_TRUE(owner.sent.empty());
}

TEST(ColorSettingDialogs, RulerValuesAndTheirRanges) {
  struct Case {
    const char* height;
    const char* width;
    const char* maximum;
    const char* minimum;
    bool taken;
    const char* range; // part of the refusing message
  };
  const std::vector<Case> cases{
      {"300", "120", "25", "-15", true, ""},
      {"1", "1", "0", "-100", true, ""},
      {"1000", "300", "100", "99.5", true, ""},
      {"1001", "120", "25", "-15", false, "1 到 1000"},
      {"300", "301", "25", "-15", false, "1 到 300"},
      {"300", "120", "101", "-15", false, "0 到 100"},
      {"300", "120", "25", "-101", false, "-100 到 25"},
      {"300", "120", "25", "30", false, "-100 到 25"}, // minimum above the maximum
      {"300", "120", "25", "25", false, "-100 到 25"}, // equal limits: no span to colour by
  };
  for (const Case& c : cases) {
    Owner owner;
    CDlgColorRulerSetting dlg(&owner);
    dlg.m_setting = {250, 90, 20.0, -10.0};
    MessageBoxRecorder boxes;
    const std::string script = std::string("type 3160 ") + c.height + "\ntype 3162 " + c.width + "\ntype 3164 " +
                               c.maximum + "\ntype 3166 " + c.minimum + "\nOK\n";
    const int result = ColorSettingDialogsShowWith(dlg, script, boxes);
    if (c.taken) {
      EXPECT_EQ(result, IDOK) << script;
      ASSERT_EQ(owner.sent.size(), 1u) << script;
      EXPECT_EQ(owner.sent[0].message, WM_USER + 102u);
      EXPECT_EQ(owner.sent[0].wParam, 1u);
      EXPECT_EQ(owner.sent[0].ruler.height, std::stoi(c.height));
      EXPECT_EQ(owner.sent[0].ruler.width, std::stoi(c.width));
      EXPECT_EQ(owner.sent[0].ruler.maximum, std::stod(c.maximum));
      EXPECT_EQ(owner.sent[0].ruler.minimum, std::stod(c.minimum));
    } else {
      EXPECT_NE(result, IDOK) << script;
      EXPECT_TRUE(owner.sent.empty()) << script;
      ASSERT_EQ(boxes.Calls().size(), 1u) << script;
      EXPECT_NE(boxes.Calls()[0].text.find(c.range), std::string::npos) << boxes.Calls()[0].text;
    }
  }
}

} // namespace

#include "CDlgLinHeatTransResShow.h"

namespace {

// Keeps what the edit shows when OK is pressed.
class ReadOutProbe : public CDlgLinHeatTransResShow {
public:
  std::string shown;
  void OnOK() override {
    if (CWnd* edit = GetDlgItem(IDC_TEXT))
      shown = edit->GetText();
    CDlgLinHeatTransResShow::OnOK();
  }
};

TEST(ColorSettingDialogs, LinearHeatTransferTextIsShownInItsEdit) {
  ReadOutProbe dlg;
  dlg.m_sText = "窗口节点A线性传热系数:0.12\r\n\r\n\r\n窗口节点B线性传热系数:0.3\r\n\r\n\r\n";
  CUiTextLines lines("OK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.shown, dlg.m_sText);
}

} // namespace
