// SimShadingViewTest.cpp - MNZYMXGC in process on the sample house: the simulation state and the
// standard's insulated-enclosure switch are set while the command waits with the model view open,
// and put back afterwards whichever way the command ends (a line, a cancel, an exception thrown
// at its last prompt); leaving at the pick or the choice touches neither.
#include "viewer/CEmulate3DDlg.h"
#include "viewer/EnvShadingCommands.h"

#include "model/SEnergySimulator.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdResponder.h"
#include "draftkernel/ArchEntities.h"
#include "platform/cad/EdTestScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kSimShadingViewSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";

// What the command line is asked at "\n mxgc:", and the state seen then.
struct SWaitSeen {
  bool asked = false;
  int state = -1;
  bool insulation = false;
  bool view = false;
};

// Answers from a queue; at the command's last prompt records the state and answers as told
// ("" a line, "^C" a cancel, "throw" an exception).
class SimResponder : public EdResponder {
public:
  SimResponder(std::deque<std::string> answers, std::string atWait) : m_answers(std::move(answers)), m_atWait(std::move(atWait)) {}
  bool Answer(EdAskKind, std::string_view prompt, std::string& answer) override {
    if (prompt.find("mxgc:") != std::string_view::npos) {
      seen.asked = true;
      seen.state = g_nMNZY_state;
      seen.insulation = CVesStdSetting::g_stdSet.CalcInsulationEnc();
      seen.view = ObservationWindow() != nullptr;
      if (m_atWait == "throw")
        throw std::runtime_error("broken input");
      answer = m_atWait;
      return true;
    }
    if (m_answers.empty())
      return false;
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
  }
  SWaitSeen seen;

private:
  std::deque<std::string> m_answers;
  std::string m_atWait;
};

std::vector<std::string> OpeningHandles() {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(kSimShadingViewSample, text));
  std::vector<std::string> handles;
  const std::regex re("<object class=\"TDbOpening\" handle=\"([0-9A-F]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    handles.push_back((*it)[1].str());
  return handles;
}

class SimShadingView : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(kSimShadingViewSample, error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    m_state = g_nMNZY_state;
    m_standard = CVesStdSetting::g_stdSet;
  }
  void TearDown() override {
    CloseObservationWindow();
    g_nMNZY_state = m_state;
    CVesStdSetting::g_stdSet = m_standard;
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // Runs the command with the state at (5, insulation off); the output of the run.
  std::string Run(SimResponder& responder, bool& thrown) {
    g_nMNZY_state = 5;
    CVesStdSetting::g_stdSet.SetCalcInsulationEnc(false);
    EdTestScript quiet; // captures the command line
    EdResponderScope scope(&responder);
    thrown = false;
    try {
      CmdSimShadingModelView();
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    return quiet.Output();
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  int m_state = 0;
  CVesStdSetting m_standard;
};

TEST_F(SimShadingView, state_and_switch_are_set_while_waiting_and_put_back_on_every_way_out) {
  const std::vector<std::string> openings = OpeningHandles();
  ASSERT_FALSE(openings.empty());
  const std::string pick = "handle=" + openings.front();
  const struct {
    const char* choice;
    const char* atWait;
    int state; // g_nMNZY_state while waiting
  } cases[] = {{"", "", 1}, {"W", "^C", 2}, {"S", "throw", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("choice \"") + c.choice + "\", then " + c.atWait);
    SimResponder responder({pick, c.choice}, c.atWait);
    bool thrown = false;
    const std::string out = Run(responder, thrown);
    EXPECT_EQ(thrown, std::string(c.atWait) == "throw");
    ASSERT_TRUE(responder.seen.asked) << out;
    EXPECT_EQ(responder.seen.state, c.state);
    EXPECT_TRUE(responder.seen.insulation);
    EXPECT_TRUE(responder.seen.view) << "the model view is open while the command waits";
    // The run was made: its heading is printed before the view opens.
    const char* heading = c.state == 1 ? "1. 无外遮阳时" : c.state == 2 ? "2. 有外遮阳时" : "3. 窗辐照=0（SC=0）时";
    EXPECT_NE(out.find(heading), std::string::npos) << out;
    EXPECT_EQ(g_nMNZY_state, 5);
    EXPECT_FALSE(CVesStdSetting::g_stdSet.CalcInsulationEnc());
    CloseObservationWindow();
  }
}

TEST_F(SimShadingView, leaving_at_the_pick_or_the_choice_changes_nothing) {
  const std::vector<std::string> openings = OpeningHandles();
  ASSERT_FALSE(openings.empty());
  const std::vector<std::deque<std::string>> ways = {{"^C"}, {""}, {"handle=" + openings.front(), "X"},
                                                     {"handle=" + openings.front(), "^C"}};
  for (const auto& answers : ways) {
    SimResponder responder(answers, "");
    bool thrown = false;
    const std::string out = Run(responder, thrown);
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(responder.seen.asked) << out;
    EXPECT_EQ(ObservationWindow(), nullptr);
    EXPECT_EQ(g_nMNZY_state, 5);
    EXPECT_FALSE(CVesStdSetting::g_stdSet.CalcInsulationEnc());
  }
}

} // namespace
