// MessageBoxService.h - message boxes of a headless host: shown, answered by a responder, recorded.
//
// Code shows a message box with AfxMessageBox or MessageBox and the usual button-set, icon and
// default-button flags, and gets back the code of the button that closed it (IDOK, IDYES, ...).
// Nothing is drawn: the service hands every box to the current responder (a test script, the
// terminal of the host) and returns its answer. Without a responder a box is answered with its
// default button, as if the user had pressed Enter. MessageBoxRecorder collects the boxes shown
// while it lives and answers them from a script. A responder set here takes precedence over the
// dialog responder of the run (CUiResponder), which answers every other box.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Button sets (low four bits of the type).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button (the one Enter presses).
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;
// The box offers a "don't show again" check box; whether the user ticked it comes back beside the
// answer.
constexpr unsigned MB_DONTSHOWAGAIN = 0x01000000;

// Codes of the button that closed a box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One message box as shown, and the answer it got (0 until answered).
struct MessageBoxCall {
  std::string text;
  std::string caption;
  unsigned type = MB_OK;
  unsigned helpId = 0; // the help context; names the prompt for boxes shown by resource id
  int answer = 0;
  bool dontShowAgain = false; // the answer ticked "don't show again" (boxes with MB_DONTSHOWAGAIN)
};

class MessageBoxService {
public:
  // Gets the box (answer still 0) and returns the code of the button that closes it.
  using Responder = std::function<int(const MessageBoxCall&)>;

  // Replaces the responder (an empty one restores the default) and returns the previous one.
  static Responder SetResponder(Responder responder);

  // Shows a box and returns the answer. An answer that names no button of the box's set counts as
  // the default button, so a script mistake never leaves the caller with an impossible code.
  // `dontShowAgain`, when given, receives whether the "don't show again" box was ticked.
  static int Show(std::string_view text, std::string_view caption, unsigned type, unsigned helpId = 0,
                  bool* dontShowAgain = nullptr);

  // The buttons of a type's set, in display order, and the one Enter presses (the first when the
  // default-button flag points past the last button).
  static std::vector<int> Buttons(unsigned type);
  static int DefaultButton(unsigned type);
};

// Records every box shown while it lives and answers them in turn from `answers`; when the script
// has run out, a box gets its default button. Restores the previous responder when it ends.
class MessageBoxRecorder {
public:
  explicit MessageBoxRecorder(std::vector<int> answers = {});
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // Appends answers to the script.
  void Answer(int answer) { m_answers.push_back(answer); }
  const std::vector<MessageBoxCall>& Calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }

private:
  int Respond(const MessageBoxCall& call);

  std::deque<int> m_answers;
  std::vector<MessageBoxCall> m_calls;
  MessageBoxService::Responder m_previous;
};

// The application's message box: caption empty (the host shows the application's name).
int AfxMessageBox(std::string_view text, unsigned type = MB_OK, unsigned helpId = 0);
// A message box with its own caption.
int MessageBox(std::string_view text, std::string_view caption = {}, unsigned type = MB_OK);
