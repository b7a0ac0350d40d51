// EdResponder.h - where the host's answers come from: one responder for every prompt.
//
// Nothing is drawn and nobody clicks: every command name, prompt answer, point pick, entity pick,
// selection, jig drag and user break is read as one line of text from the current responder - a
// script (tests, `cadhost --script`) or the terminal. Text posted to the command line
// (acedPostCommand) is read before the responder, as if typed ahead. The answer syntax is the
// script format of docs/script-format.md.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the host is asking for; a responder may answer differently (the terminal prints a hint).
enum class EdAskKind {
  kCommand,   // the command prompt: a command name, or Enter to repeat the last one
  kPoint,     // a point (also corners)
  kDistance,  // a number or a point
  kReal,
  kInt,
  kString,
  kKeyword,
  kEntity,    // one entity: "handle=1A" or a point
  kSelection, // selection-set answers, one a line, Enter ends
  kJig,       // a drag: a point or a keyword
  kOther,     // dialogs and message boxes of other layers
};

class EdResponder {
public:
  virtual ~EdResponder() = default;
  // The next answer to `prompt` (already printed on the command line). False when no answer is
  // left: the script is used up or the terminal closed.
  virtual bool Answer(EdAskKind kind, std::string_view prompt, std::string& answer) = 0;
  // True, once, when the user asked to break the running work (a waiting "^C" line).
  virtual bool TakeBreak() { return false; }
  // Whether answers are echoed on the command line (a script's are; a terminal user saw them typed).
  virtual bool EchoesAnswers() const { return false; }
};

// The answer text that cancels a prompt and breaks a run (the Esc key).
inline constexpr std::string_view kEdCancelAnswer = "^C";

// The current responder (null: every question is answered by running out, i.e. cancelled).
EdResponder* EdCurrentResponder();
// Replaces the current responder and returns the previous one; the caller keeps ownership.
EdResponder* EdSetResponder(EdResponder* responder);

// A filter that sees each answer read from the responder before the asker does; an answer it
// takes (returns true for) is no answer, and the next one is read. The host routes actions on
// modeless windows this way while a command waits. Returns the previous filter.
using EdAnswerFilter = std::function<bool(std::string_view)>;
EdAnswerFilter EdSetAnswerFilter(EdAnswerFilter filter);

// Asks for the next answer: posted input first, then the current responder; echoes scripted answers
// after the prompt. False when nothing is left; then EdInputRanOut() becomes true.
bool EdAsk(EdAskKind kind, std::string_view prompt, std::string& answer);
// True once a question found no answer (the script ran out mid-prompt); cleared by EdResetRanOut.
bool EdInputRanOut();
void EdResetRanOut();

// Input posted to the command line: split into answers at newlines and blanks (as typed), escape
// characters cancel whatever is pending and are dropped. A lone blank is one empty answer (Enter).
void EdPostInput(std::string_view text);
bool EdHasPostedInput();
void EdClearPostedInput();

// Arguments of a synchronous command (acedCommand): while a feed is open, questions are answered
// from it alone, and a question it cannot answer is cancelled (the script is not read).
class EdFeedScope {
public:
  explicit EdFeedScope(std::deque<std::string> answers);
  ~EdFeedScope();
  EdFeedScope(const EdFeedScope&) = delete;
  EdFeedScope& operator=(const EdFeedScope&) = delete;
  // Answers the command did not take.
  std::deque<std::string>& Rest();
};

// Cancels seen by prompts while a command runs: a prompt notes its cancel, the command runner
// takes the note when the command ends.
void EdNoteCancel();
bool EdTakeCancel();

// Sets a responder for the life of the guard.
class EdResponderScope {
public:
  explicit EdResponderScope(EdResponder* responder) : m_previous(EdSetResponder(responder)) {}
  ~EdResponderScope() { EdSetResponder(m_previous); }
  EdResponderScope(const EdResponderScope&) = delete;
  EdResponderScope& operator=(const EdResponderScope&) = delete;

private:
  EdResponder* m_previous;
};
