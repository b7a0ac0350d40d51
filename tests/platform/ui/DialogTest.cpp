// DialogTest.cpp - data exchange, the modal loop without a script, timers, modeless dialogs, file
// dialogs and the terminal.
#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "ui/CAcUiDialog.h"
#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CDialog.h"
#include "ui/CFileDialog.h"
#include "ui/CModelessDialog.h"
#include "ui/CResizeCtrl.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTerminalResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/DialogDataExchange.h"
#include "ui/FileDia.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UINT kDialogDlg = 4000;

void RegisterForm() {
  CDialogTemplate t;
  t.id = kDialogDlg;
  t.caption = "数据";
  t.Add("edit", 11).Add("edit", 12).Add("edit", 13).Add("check3", 14).Add("combodrop", 15).Items({"甲", "乙"});
  t.Add("default", IDOK, "确定").Add("button", IDCANCEL, "取消");
  CUiResources::Register("", t);
}

struct FormDialog : CDialog {
  std::string text = "名";
  int count = 3;
  double value = 0.1;
  int check = 2;
  std::string combo = "乙";
  bool validateCount = true;
  FormDialog() : CDialog(kDialogDlg) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 11, text);
    DDX_Text(pDX, 12, count);
    if (validateCount)
      DDV_MinMaxInt(pDX, count, 1, 99);
    DDX_Text(pDX, 13, value);
    DDX_Check(pDX, 14, check);
    DDX_CBString(pDX, 15, combo);
  }
};

class Dialog : public ::testing::Test {
protected:
  void SetUp() override { RegisterForm(); }
};

int RunScript(CDialog& dlg, const char* script, CUiScriptResponder** out = nullptr) {
  static CUiTextLines lines;
  lines = CUiTextLines(script);
  static std::unique_ptr<CUiScriptResponder> responder;
  responder = std::make_unique<CUiScriptResponder>(lines);
  CUiResponderScope scope(responder.get());
  const int r = dlg.DoModal();
  if (out)
    *out = responder.get();
  return r;
}

TEST_F(Dialog, data_exchange_loads_the_members_and_reads_them_back_on_ok) {
  FormDialog dlg;
  EXPECT_EQ(RunScript(dlg, "type 13 2.5e-3\ncheck 14 0\ntype 15 丙\nOK\n"), IDOK);
  EXPECT_EQ(dlg.text, "名") << "untouched controls give the loaded value back";
  EXPECT_EQ(dlg.count, 3);
  EXPECT_DOUBLE_EQ(dlg.value, 0.0025);
  EXPECT_EQ(dlg.check, 0);
  EXPECT_EQ(dlg.combo, "丙") << "an editable combo keeps typed text";
}

TEST_F(Dialog, a_failed_exchange_stops_at_its_control_and_keeps_the_dialog_open) {
  // Each bad count text: the box it shows (help id), and the member afterwards: a text that is no
  // number leaves it alone; a number out of range is stored before its check fails.
  const struct {
    const char* count;
    unsigned helpId;
    int member;
  } cases[] = {
      {"abc", kPromptParseIntId, 3}, {"", kPromptParseIntId, 3},        {"1.5", kPromptParseIntId, 3},
      {"99999999999", kPromptParseIntId, 3}, {"0", kPromptIntRangeId, 0}, {"100", kPromptIntRangeId, 100},
  };
  for (const auto& c : cases) {
    FormDialog dlg;
    MessageBoxRecorder boxes;
    const std::string script = std::string("type 12 ") + c.count + "\ntype 13 7\nOK\n";
    EXPECT_EQ(RunScript(dlg, script.c_str()), IDCANCEL) << c.count << ": the script ran out after the failed OK";
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.count;
    EXPECT_EQ(boxes.Calls()[0].helpId, c.helpId) << c.count;
    EXPECT_EQ(dlg.count, c.member) << c.count;
    EXPECT_DOUBLE_EQ(dlg.value, 0.1) << c.count << ": routines after the failure did not run";
  }
  FormDialog dlg;
  dlg.validateCount = false;
  EXPECT_EQ(RunScript(dlg, "type 12 \" -7 \"\nOK\n"), IDOK);
  EXPECT_EQ(dlg.count, -7) << "blanks around a number are allowed";
}

TEST_F(Dialog, bound_control_members_take_what_the_template_gave) {
  CDialogTemplate t;
  t.id = 4200;
  t.Add("radio", 21, "南").Add("radio", 22, "北").Add("combo", 23).Items({"甲", "乙"});
  CUiResources::Register("", t);
  struct Bound : CDialog {
    CButton south, north; // push buttons until bound
    CComboBox list;
    int side = 0;
    Bound() : CDialog(4200) {}
    void DoDataExchange(CDataExchange* pDX) override {
      DDX_Control(pDX, 21, south);
      DDX_Control(pDX, 22, north);
      DDX_Control(pDX, 23, list);
      DDX_Radio(pDX, 21, side);
    }
  } dlg;
  EXPECT_EQ(RunScript(dlg, "press 22\nselect 23 乙\nOK\n"), IDOK);
  EXPECT_EQ(dlg.side, 1) << "the bound members are radio buttons of one group";
  EXPECT_EQ(dlg.list.GetCount(), 2) << "the template's items";
  EXPECT_EQ(dlg.list.GetText(), "乙");
}

TEST_F(Dialog, disabled_buttons_cannot_be_pressed) {
  struct D : FormDialog {
    bool OnInitDialog() override {
      FormDialog::OnInitDialog();
      GetDlgItem(IDOK)->EnableWindow(false);
      return true;
    }
  } dlg;
  CUiScriptResponder* responder = nullptr;
  EXPECT_EQ(RunScript(dlg, "OK\npress 1\nCancel\n", &responder), IDCANCEL);
  EXPECT_EQ(responder->Errors(), 2);
}

TEST_F(Dialog, without_answers_a_dialog_runs_its_timers_and_may_close_itself) {
  struct Auto : CDialog {
    int ticks = 0;
    Auto() : CDialog(kDialogDlg) {}
    bool OnInitDialog() override {
      SetTimer(1, 1);
      return true;
    }
    void OnTimer(UINT) override {
      if (++ticks == 3)
        EndDialog(IDOK);
    }
  } dlg;
  const long long t0 = CWnd::Now();
  EXPECT_EQ(dlg.DoModal(), IDOK) << "no responder at all";
  EXPECT_EQ(dlg.ticks, 3);
  EXPECT_EQ(CWnd::Now() - t0, 3);

  struct Endless : CDialog {
    Endless() : CDialog(kDialogDlg) {}
    bool OnInitDialog() override {
      SetTimer(1, 10);
      return true;
    }
  } endless;
  EXPECT_EQ(endless.DoModal(), IDCANCEL) << "a timer that never closes the dialog gives up after a bound";
}

TEST_F(Dialog, modeless_dialogs_take_actions_by_template_and_leave_the_list_when_closed) {
  struct Tool : CModelessDialog {
    int clicks = 0;
    Tool() : CModelessDialog(kDialogDlg) { GetMessageMap().OnCommand(14, [this] { ++clicks; }); }
  } tool;
  ASSERT_TRUE(tool.Create());
  EXPECT_EQ(CModelessDialog::FindOpen(kDialogDlg), &tool);
  std::string error;
  EXPECT_TRUE(CModelessDialog::ApplyScriptLine("in 4000 check 14 1", error)) << error;
  EXPECT_EQ(tool.clicks, 1);
  EXPECT_FALSE(CModelessDialog::ApplyScriptLine("in 4001 press 1", error));
  EXPECT_TRUE(CModelessDialog::ApplyScriptLine("in 4000 Cancel", error)) << error;
  EXPECT_FALSE(tool.IsWindow());
  EXPECT_EQ(CModelessDialog::FindOpen(kDialogDlg), nullptr);
}

TEST_F(Dialog, any_top_level_modeless_dialog_takes_script_lines_and_enter_reaches_a_hidden_ok) {
  // A plain dialog made modeless, with its OK and Cancel hidden as a window with its own close
  // button has them: Enter and Esc still reach their commands, a disabled OK still refuses.
  struct Plain : CDialog {
    int oks = 0, cancels = 0;
    Plain() : CDialog(kDialogDlg) {}
    bool OnInitDialog() override {
      GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
      GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
      return true;
    }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
  };
  std::string error;
  {
    Plain plain;
    ASSERT_TRUE(plain.Create());
    EXPECT_EQ(CDialog::FindModeless(kDialogDlg), &plain);
    EXPECT_EQ(CModelessDialog::FindOpen(kDialogDlg), &plain);
    EXPECT_TRUE(CModelessDialog::ApplyScriptLine("in 4000 OK", error)) << error;
    EXPECT_TRUE(CModelessDialog::ApplyScriptLine("in 4000 Cancel", error)) << error;
    EXPECT_EQ(plain.oks, 1);
    EXPECT_EQ(plain.cancels, 1);
    plain.GetDlgItem(IDOK)->EnableWindow(false);
    EXPECT_FALSE(CModelessDialog::ApplyScriptLine("in 4000 OK", error));
    EXPECT_EQ(plain.oks, 1);
    // A destroyed window leaves the list though its object lives on.
    plain.DestroyWindow();
    EXPECT_EQ(CDialog::FindModeless(kDialogDlg), nullptr);
    ASSERT_TRUE(plain.Create());
    EXPECT_EQ(CDialog::ModelessDialogs().size(), 1u);
  }
  // Deleting the object takes it off the list.
  EXPECT_TRUE(CDialog::ModelessDialogs().empty());
  EXPECT_FALSE(CModelessDialog::ApplyScriptLine("in 4000 OK", error));
}

TEST(FileDialogs, a_missing_folder_and_a_read_only_file_are_refused_when_the_flags_say_so) {
  const std::string readOnly = MakeTempFile("vesk-ui-ro", ".txt");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const std::string folder = readOnly.substr(0, readOnly.find_last_of('/') + 1);
  const std::string fresh = folder + "vesk-ui-fresh-never-made.txt";
  const std::string missing = folder + "vesk-no-such-folder/x.txt";
  const bool roHolds = IsReadOnlyFile(readOnly); // a privileged user may write it anyway
  {
    // Without the flags both answers are taken as they stand.
    CUiTextLines lines("file " + missing + "\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CFileDialog save(false, "txt", nullptr, 0, "文本(*.txt)|*.txt||");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), missing);
  }
  CUiTextLines lines("file " + missing + "\nfile " + readOnly + "\nfile " + fresh + "\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  CFileDialog save(false, "txt", nullptr, OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN, "文本(*.txt)|*.txt||");
  EXPECT_EQ(save.DoModal(), IDOK);
  if (roHolds) {
    EXPECT_EQ(save.GetPathName(), fresh);
    EXPECT_EQ(lines.Remaining(), 0u) << "the missing folder and the read-only file were both refused";
  } else {
    EXPECT_EQ(save.GetPathName(), readOnly);
  }
  std::remove(readOnly.c_str());
}

// "show" writes the dialog as the terminal prints it to the command line and changes nothing.
TEST_F(Dialog, show_writes_the_open_modeless_dialog_to_the_command_line) {
  CModelessDialog tool(kDialogDlg);
  ASSERT_TRUE(tool.Create());
  std::string error;
  AdsOutCapture out;
  EXPECT_TRUE(CModelessDialog::ApplyScriptLine("in 4000 show", error)) << error;
  EXPECT_EQ(out.Text(), "\n" + tool.DescribeDialog());
  EXPECT_NE(out.Text().find("\n  edit 11 "), std::string::npos) << out.Text();
  EXPECT_FALSE(CModelessDialog::ApplyScriptLine("in 4000 show 11", error)) << "show takes no argument";
  EXPECT_TRUE(tool.IsWindow());
  tool.DestroyWindow();
}

// A plain dialog's controls registered with CResizeCtrl follow their shares (parts of 100) of the
// change of the client size, counted from the sizes at registration.
TEST_F(Dialog, resize_helper_moves_and_stretches_registered_controls_by_their_shares) {
  CModelessDialog dlg(kDialogDlg);
  ASSERT_TRUE(dlg.Create());
  CRect e11, e12, e13;
  dlg.GetDlgItem(11)->GetWindowRect(&e11);
  dlg.GetDlgItem(12)->GetWindowRect(&e12);
  dlg.GetDlgItem(13)->GetWindowRect(&e13);
  CRect client;
  dlg.GetClientRect(&client);
  CResizeCtrl resize;
  ASSERT_TRUE(resize.Create(&dlg, true, 100));
  EXPECT_TRUE(resize.Add(11, 0, 0, 100, 100));
  EXPECT_TRUE(resize.Add(12, 0, 100, 0, 0));
  EXPECT_TRUE(resize.Add(13, 50, 0, 50, 0));
  EXPECT_FALSE(resize.Add(99, 0, 0, 0, 0)) << "no such control";
  resize.Layout(client.Width() + 40, client.Height() + 30);
  CRect r;
  dlg.GetDlgItem(11)->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(e11.left, e11.top, e11.right + 40, e11.bottom + 30));
  dlg.GetDlgItem(12)->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(e12.left, e12.top + 30, e12.right, e12.bottom + 30));
  dlg.GetDlgItem(13)->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(e13.left + 20, e13.top, e13.right + 40, e13.bottom));
  dlg.DestroyWindow();
}

TEST(ElasticDialog, controls_follow_their_share_of_a_size_change) {
  CDialogTemplate t;
  t.id = 4100;
  t.rect = {0, 0, 300, 200};
  t.Add("edit", 11, "", {10, 10, 110, 30}).Add("default", IDOK, "确定", {200, 160, 280, 185});
  CUiResources::Register("", t);
  struct Resizable : CAcUiDialog {
    Resizable() : CAcUiDialog(4100) {}
    bool OnInitDialog() override {
      StretchControlX(11, 100);
      MoveControlXY(IDOK, 100, 50);
      MoveWindow(CRect(0, 0, 350, 240)); // 50 wider, 40 higher
      SetTimer(1, 1);
      return true;
    }
    void OnTimer(UINT) override { EndDialog(IDOK); }
  } dlg;
  CRect edit, ok;
  dlg.GetMessageMap().OnMessage(WM_TIMER, [&](WPARAM, LPARAM) {
    dlg.GetDlgItem(11)->GetWindowRect(&edit);
    dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
    dlg.EndDialog(IDOK);
    return LRESULT(0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(edit, CRect(10, 10, 160, 30));
  EXPECT_EQ(ok, CRect(250, 180, 330, 205));
}

TEST(FileDialogs, answers_get_the_default_extension_and_replacements_are_asked) {
  // A name of no dot of its own, so the dialog's default extension is what completes it.
  const std::string folder = GetTempFolder() + "vesk-ui-save-" + std::to_string(::getpid());
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder;
  const std::string base = folder + "/report";
  const std::string existing = base + ".txt";
  ASSERT_TRUE(WriteFileAtomic(existing, ""));
  CUiTextLines lines("file " + base + "\nbox no\nfile " + base + "\nbox yes\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  CFileDialog save(false, "txt", nullptr, OFN_OVERWRITEPROMPT, "文本(*.txt)|*.txt||");
  EXPECT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), existing);
  EXPECT_EQ(save.GetFileExt(), "txt");
  EXPECT_EQ(lines.Remaining(), 0u) << "asked twice: No, then Yes";

  std::string path;
  CUiTextLines none("OK\n");
  CUiScriptResponder r2(none);
  CUiResponderScope s2(&r2);
  EXPECT_EQ(GetFileDia(path, 1, "wea", "wea file"), kFileDiaCancelled) << "a line that is no file answer cancels";
  EXPECT_EQ(none.Remaining(), 1u);
  EXPECT_EQ(GetFolderDia(nullptr, "folder"), "");
  std::remove(existing.c_str());
  ::rmdir(folder.c_str());
}

// A folder answer naming no folder is refused with a box that says so, in the user's language.
TEST(FileDialogs, a_folder_that_does_not_exist_is_refused_in_chinese) {
  CUiTextLines lines("file /nonexistent-vesk-folder/下级\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  MessageBoxRecorder boxes({IDOK});
  EXPECT_EQ(GetFolderDia(nullptr, "选择文件夹"), "");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "/nonexistent-vesk-folder/下级\n文件夹不存在。");
}

TEST(TerminalResponder, prints_the_dialog_and_reads_actions_boxes_and_paths) {
  RegisterForm();
  std::istringstream in("nonsense\n?\ntype 11 终端\nOK\ny\n\n");
  std::ostringstream out;
  CUiTerminalResponder terminal(in, out);
  CUiResponderScope scope(&terminal);
  struct Ask : FormDialog {
    int answer = 0;
    void OnOK() override {
      answer = AfxMessageBox("继续?", MB_YESNO);
      FormDialog::OnOK();
    }
  } dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.text, "终端");
  EXPECT_EQ(dlg.answer, IDYES);
  std::string path;
  EXPECT_EQ(GetFileDia(path, 1, "txt", "save"), kFileDiaCancelled) << "an empty path cancels";
  const std::string shown = out.str();
  EXPECT_NE(shown.find("dialog 4000 \"数据\""), std::string::npos);
  EXPECT_NE(shown.find("edit 11 \"名\""), std::string::npos);
  EXPECT_NE(shown.find("not an action: nonsense"), std::string::npos);
  EXPECT_NE(shown.find("(Yes/No; Enter: Yes)"), std::string::npos);
}

} // namespace

// An open dialog that allows several files takes them in one answer; a missing one among them makes
// the dialog ask again when the files must exist. Without the flag the answer is one name.
TEST(FileDialogs, several_files_in_one_answer_each_checked) {
  const std::string a = MakeTempFile("vesk-ui-multi-a", ".xml");
  const std::string b = MakeTempFile("vesk-ui-multi-b", ".xml");
  const std::string missing = a.substr(0, a.find_last_of('/') + 1) + "vesk-ui-never-made.xml";
  CUiTextLines lines("file " + a + " | " + missing + "\nfile " + a + " | " + b + "\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  MessageBoxRecorder boxes;
  CFileDialog open(true, "xml", nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, "表(*.xml)|*.xml||");
  EXPECT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathNames(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(open.GetPathName(), a);
  ASSERT_EQ(boxes.Calls().size(), 1u) << "the missing file is reported";
  CUiTextLines one("file " + a + " | " + b + "\n");
  CUiScriptResponder oneResponder(one);
  CUiResponderScope oneScope(&oneResponder);
  CFileDialog single(true, nullptr, nullptr, 0, "表(*.xml)|*.xml||");
  EXPECT_EQ(single.DoModal(), IDOK);
  EXPECT_EQ(single.GetPathNames(), (std::vector<std::string>{a + " | " + b}));
  std::remove(a.c_str());
  std::remove(b.c_str());
}

// The modal loop tells the dialog each time it turns idle, before every action it waits for.
TEST(ModalLoop, the_dialog_hears_of_every_idle_turn) {
  RegisterForm();
  struct Counting : CDialog {
    Counting() : CDialog(kDialogDlg) {}
    int idle = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_KICKIDLE)
        ++idle;
      return CDialog::WindowProc(message, wParam, lParam);
    }
  } dlg;
  CUiTextLines lines("type 11 a\ntype 12 b\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.idle, 3);
}
