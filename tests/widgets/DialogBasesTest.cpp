// DialogBasesTest.cpp - hosted dialogs placed in their placeholders, and the dialog base classes.
#include "CDialogBarEx.h"
#include "CDialogCtrl.h"
#include "CDialogEx.h"
#include "CExPropertyPage.h"
#include "CFormViewEx.h"

#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/DialogDataExchange.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr UINT kHost = 7100;
constexpr UINT kInner = 7101;
constexpr int kPlaceholder = 300;
constexpr int kInnerEdit = 11;

void RegisterTemplates() {
  CDialogTemplate host;
  host.id = kHost;
  host.caption = "主窗";
  host.rect = {0, 0, 400, 300};
  host.Add("frame", kPlaceholder, "参数", {10, 20, 60, 50}).Add("button", 301, "其他", {10, 200, 90, 224});
  CUiResources::Register("", host);
  CDialogTemplate inner;
  inner.id = kInner;
  inner.caption = "参数页";
  inner.rect = {0, 0, 200, 100};
  inner.Add("edit", kInnerEdit, "", {10, 10, 110, 30});
  CUiResources::Register("", inner);
}

struct Inner : CDialogCtrl {
  UINT templateId = kInner;
  UINT GetDlgTemplateId() const override { return templateId; }
};

struct Host : CDialog {
  Host() : CDialog(kHost) {}
};

class DialogCtrl : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterTemplates();
    ASSERT_TRUE(host.Create());
  }
  CRect RectOf(const CWnd* w) const {
    CRect r;
    w->GetWindowRect(&r);
    return r;
  }
  // The place of `w` among the host's children (the z-order).
  long ZOf(const CWnd* w) const {
    const auto& c = host.GetChildren();
    return std::find(c.begin(), c.end(), w) - c.begin();
  }
  Host host;
};

TEST_F(DialogCtrl, the_dialog_sits_inside_its_placeholder_by_the_margins) {
  // The placeholder is at (10, 20); the hosted dialog's client area is 200 x 100.
  const struct {
    const char* what;
    bool margins;
    CRect margin;
    CRect dialog;
    CRect placeholder;
  } cases[] = {
      {"group box margins", true, {8, 16, 8, 8}, {18, 36, 218, 136}, {10, 20, 226, 144}},
      {"no margins", false, {}, {10, 20, 210, 120}, {10, 20, 210, 120}},
  };
  for (const auto& c : cases) {
    Host host2;
    ASSERT_TRUE(host2.Create());
    Inner inner;
    ASSERT_TRUE(inner.CreateDialogCtrl(&host2, kPlaceholder, 77, c.margins ? &c.margin : nullptr)) << c.what;
    CWnd* placeholder = host2.GetDlgItem(kPlaceholder);
    CRect r;
    inner.GetWindowRect(&r);
    EXPECT_EQ(r, c.dialog) << c.what;
    placeholder->GetWindowRect(&r);
    EXPECT_EQ(r, c.placeholder) << c.what;
    const auto& z = host2.GetChildren();
    const auto at = std::find(z.begin(), z.end(), placeholder);
    ASSERT_NE(at, z.end());
    ASSERT_NE(at + 1, z.end());
    EXPECT_EQ(*(at + 1), &inner) << c.what << ": directly after the placeholder in the z-order";
    EXPECT_EQ(at - z.begin(), 0) << c.what << ": the placeholder keeps its own place";
    EXPECT_EQ(inner.GetParent(), &host2);
    EXPECT_EQ(inner.GetNotifyId(), 77u);
  }
}

TEST_F(DialogCtrl, null_margins_mean_the_class_wide_default_and_a_position_needs_no_placeholder) {
  const CRect saved = CDialogCtrl::m_rectForGroupBox;
  CDialogCtrl::m_rectForGroupBox = CRect(2, 3, 4, 5);
  Inner a;
  const bool made = a.CreateDialogCtrl(&host, kPlaceholder, 1);
  CDialogCtrl::m_rectForGroupBox = saved;
  ASSERT_TRUE(made);
  EXPECT_EQ(RectOf(&a), CRect(12, 23, 212, 123));
  EXPECT_EQ(RectOf(host.GetDlgItem(kPlaceholder)), CRect(10, 20, 216, 128));

  Inner b;
  const CRect m(8, 16, 8, 8);
  ASSERT_TRUE(b.CreateDialogCtrl(&host, CRect(100, 150, 300, 250), 2, &m));
  EXPECT_EQ(RectOf(&b), CRect(108, 166, 308, 266));
}

TEST_F(DialogCtrl, a_missing_placeholder_template_or_parent_answers_failure_and_moves_nothing) {
  CWnd* placeholder = host.GetDlgItem(kPlaceholder);
  const CRect before = RectOf(placeholder);
  const std::size_t children = host.GetChildren().size();
  const CRect m(8, 16, 8, 8);
  Inner noPlaceholder;
  EXPECT_FALSE(noPlaceholder.CreateDialogCtrl(&host, 999, 1, &m));
  Inner noTemplate;
  noTemplate.templateId = 7199; // registered nowhere
  EXPECT_FALSE(noTemplate.CreateDialogCtrl(&host, kPlaceholder, 1, &m));
  EXPECT_FALSE(noTemplate.CreateDialogCtrl(&host, CRect(0, 0, 10, 10), 1, &m));
  Inner noParent;
  EXPECT_FALSE(noParent.CreateDialogCtrl(nullptr, kPlaceholder, 1, &m));
  for (const Inner* d : {&noPlaceholder, &noTemplate, &noParent})
    EXPECT_FALSE(d->IsWindow());
  EXPECT_EQ(RectOf(placeholder), before);
  EXPECT_EQ(host.GetChildren().size(), children);

  Inner twice;
  ASSERT_TRUE(twice.CreateDialogCtrl(&host, kPlaceholder, 1, &m));
  const CRect placed = RectOf(placeholder);
  EXPECT_FALSE(twice.CreateDialogCtrl(&host, kPlaceholder, 1, nullptr)) << "the dialog exists already";
  EXPECT_EQ(RectOf(placeholder), placed);
}

TEST_F(DialogCtrl, notifications_are_posted_to_the_parent_with_the_notification_id) {
  std::vector<std::pair<WPARAM, LPARAM>> heard;
  host.GetMessageMap().OnMessage(WM_USER + 5, [&](WPARAM w, LPARAM l) {
    heard.emplace_back(w, l);
    return LRESULT(0);
  });
  Inner inner;
  EXPECT_FALSE(inner.PostMessageToParent(WM_USER + 5, 1)) << "no parent before creation";
  ASSERT_TRUE(inner.CreateDialogCtrl(&host, kPlaceholder, 42));
  EXPECT_TRUE(inner.PostMessageToParent(WM_USER + 5, 9));
  EXPECT_TRUE(heard.empty()) << "posted, not sent";
  CWnd::PumpMessages();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(WPARAM(42), LPARAM(9)));
}

TEST_F(DialogCtrl, a_script_reaches_the_controls_of_a_hosted_dialog) {
  struct Form : Inner {
    CEdit edit;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kInnerEdit, edit); }
  } form;
  ASSERT_TRUE(form.CreateDialogCtrl(&host, kPlaceholder, 1));
  CUiAction action;
  ASSERT_TRUE(CUiScriptResponder::ParseAction("type 11 外墙", action));
  std::string error;
  EXPECT_TRUE(host.ApplyAction(action, error)) << error;
  EXPECT_EQ(form.edit.GetText(), "外墙");
}

TEST(DialogBases, run_time_classes_name_each_base_and_lead_to_the_window_layer) {
  struct View : CFormViewEx {
    View() : CFormViewEx(kInner) {}
  };
  CDialogBarEx bar;
  View view;
  CExPropertyPage page;
  const struct {
    const CWnd* wnd;
    const char* name;
    const CRuntimeClass* base;
  } cases[] = {
      {&bar, "CDialogBarEx", RUNTIME_CLASS(CDialogBar)},
      {&view, "CFormViewEx", RUNTIME_CLASS(CFormView)},
      {&page, "CExPropertyPage", RUNTIME_CLASS(CPropertyPage)},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.wnd->GetRuntimeClass()->m_lpszClassName, c.name);
    EXPECT_TRUE(c.wnd->IsKindOf(c.base)) << c.name;
    EXPECT_TRUE(c.wnd->IsKindOf(RUNTIME_CLASS(CDialog))) << c.name;
    EXPECT_TRUE(c.wnd->IsKindOf(RUNTIME_CLASS(CWnd))) << c.name;
  }
  EXPECT_FALSE(bar.IsKindOf(RUNTIME_CLASS(CFormView)));
}

TEST(DialogBases, a_dialog_bar_made_by_number_is_made_by_its_resource_name) {
  RegisterTemplates();
  Host frame;
  ASSERT_TRUE(frame.Create());
  CDialogBarEx byNumber, byName, unknown, notANumber;
  ASSERT_TRUE(byNumber.Create(&frame, kInner, 0x2000, 501));
  ASSERT_TRUE(byName.Create(&frame, "#7101", 0x2000, 502));
  for (CDialogBarEx* bar : {&byNumber, &byName}) {
    EXPECT_EQ(bar->GetParent(), &frame);
    EXPECT_EQ(bar->GetText(), "参数页");
    EXPECT_EQ(bar->GetDefaultSize(), CSize(200, 100));
    EXPECT_NE(bar->GetDlgItem(kInnerEdit), nullptr);
  }
  EXPECT_EQ(frame.GetDlgItem(501), &byNumber);
  EXPECT_EQ(frame.GetDlgItem(502), &byName);
  EXPECT_FALSE(unknown.Create(&frame, 7199u, 0, 503));
  EXPECT_FALSE(notANumber.Create(&frame, "IDD_PARAM", 0, 504));
  EXPECT_FALSE(byNumber.Create(&frame, kInner, 0, 505)) << "made already";
}

TEST(DialogBases, pages_take_their_caption_from_a_string_resource_and_views_load_their_members) {
  RegisterTemplates();
  CUiResources::RegisterString("", 7300, "墙体材料");
  EXPECT_EQ(CExPropertyPage(kInner, 7300).GetTitle(), "墙体材料");
  EXPECT_EQ(CExPropertyPage(kInner).GetTitle(), "参数页") << "no caption id: the template's caption";
  EXPECT_EQ(CExPropertyPage("#7101").GetTemplateId(), kInner);
  EXPECT_EQ(CExPropertyPage("参数页").GetTemplateId(), 0u) << "a name that is no number finds no template";

  struct View : CFormViewEx {
    std::string text = "外墙";
    View() : CFormViewEx(kInner) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kInnerEdit, text); }
  };
  Host frame;
  ASSERT_TRUE(frame.Create());
  View view;
  ASSERT_TRUE(view.Create(&frame, 600, CRect(5, 5, 305, 205)));
  CRect r;
  view.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(5, 5, 305, 205));
  EXPECT_EQ(view.GetDlgItemText(kInnerEdit), "外墙") << "the first update loads the members";
  EXPECT_EQ(frame.GetDlgItem(600), &view);

  struct Plain : CDialogEx {
    Plain() : CDialogEx(kInner) {}
  } plain;
  EXPECT_EQ(plain.GetTemplateId(), kInner);
}

} // namespace
