// MessageBoxServiceTest.cpp - message boxes reach the responder, are recorded and answered sanely.
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxService, without_a_responder_a_box_gets_its_default_button) {
  struct Case {
    unsigned type;
    int expected;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONSTOP, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      // A default-button flag past the last button falls back to the first one.
      {MB_OK | MB_DEFBUTTON3, IDOK},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AfxMessageBox("x", c.type), c.expected) << "type 0x" << std::hex << c.type;
}

TEST(MessageBoxService, recorder_answers_from_its_script_and_records_every_box) {
  MessageBoxRecorder recorder({IDNO, IDCANCEL});
  EXPECT_EQ(AfxMessageBox("是否保存?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox("文件不存在", "提示", MB_OKCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
  // Script used up: the default button.
  EXPECT_EQ(AfxMessageBox("Characters must be a number.\n", MB_ICONSTOP, 0xF111), IDOK);

  ASSERT_EQ(recorder.Calls().size(), 3u);
  EXPECT_EQ(recorder.Calls()[0].text, "是否保存?");
  EXPECT_EQ(recorder.Calls()[0].caption, "");
  EXPECT_EQ(recorder.Calls()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
  EXPECT_EQ(recorder.Calls()[0].answer, IDNO);
  EXPECT_EQ(recorder.Calls()[1].caption, "提示");
  EXPECT_EQ(recorder.Calls()[1].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(recorder.Calls()[2].helpId, 0xF111u);
  EXPECT_EQ(recorder.Calls()[2].answer, IDOK);
}

TEST(MessageBoxService, an_answer_the_box_does_not_offer_becomes_its_default_button) {
  MessageBoxRecorder recorder({IDYES});
  EXPECT_EQ(AfxMessageBox("only OK", MB_OK), IDOK);
  EXPECT_EQ(recorder.Calls().at(0).answer, IDOK);

  MessageBoxService::Responder previous = MessageBoxService::SetResponder([](const MessageBoxCall&) { return 42; });
  EXPECT_EQ(AfxMessageBox("?", MB_YESNO | MB_DEFBUTTON2), IDNO);
  MessageBoxService::SetResponder(std::move(previous));
}

TEST(MessageBoxService, nested_recorders_restore_the_outer_one) {
  MessageBoxRecorder outer;
  {
    MessageBoxRecorder inner({IDCANCEL});
    EXPECT_EQ(AfxMessageBox("inner", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(inner.Calls().size(), 1u);
  }
  AfxMessageBox("outer");
  ASSERT_EQ(outer.Calls().size(), 1u);
  EXPECT_EQ(outer.Calls()[0].text, "outer");
}

} // namespace
