// MessageBoxService.cpp - message boxes answered by a responder, and their recorder.
#include "ui/MessageBoxService.h"

#include "ui/CUiResponder.h"

#include <algorithm>

namespace {

MessageBoxService::Responder& CurrentResponder() {
  static MessageBoxService::Responder responder;
  return responder;
}

} // namespace

MessageBoxService::Responder MessageBoxService::SetResponder(Responder responder) {
  Responder old = std::move(CurrentResponder());
  CurrentResponder() = std::move(responder);
  return old;
}

std::vector<int> MessageBoxService::Buttons(unsigned type) {
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {IDOK, IDCANCEL};
  case MB_ABORTRETRYIGNORE:
    return {IDABORT, IDRETRY, IDIGNORE};
  case MB_YESNOCANCEL:
    return {IDYES, IDNO, IDCANCEL};
  case MB_YESNO:
    return {IDYES, IDNO};
  case MB_RETRYCANCEL:
    return {IDRETRY, IDCANCEL};
  default:
    return {IDOK};
  }
}

int MessageBoxService::DefaultButton(unsigned type) {
  const std::vector<int> buttons = Buttons(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxService::Show(std::string_view text, std::string_view caption, unsigned type, unsigned helpId,
                            bool* dontShowAgain) {
  MessageBoxCall call{std::string(text), std::string(caption), type, helpId, 0, false};
  const Responder& responder = CurrentResponder();
  int answer = 0;
  bool ticked = false;
  if (responder)
    answer = responder(call);
  else if (CUiResponder* ui = CUiResponder::Current())
    answer = ui->AnswerMessageBox(call, ticked);
  if (dontShowAgain)
    *dontShowAgain = ticked && (type & MB_DONTSHOWAGAIN) != 0;
  const std::vector<int> buttons = Buttons(type);
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
    return DefaultButton(type);
  return answer;
}

MessageBoxRecorder::MessageBoxRecorder(std::vector<int> answers) : m_answers(answers.begin(), answers.end()) {
  m_previous = MessageBoxService::SetResponder([this](const MessageBoxCall& call) { return Respond(call); });
}

MessageBoxRecorder::~MessageBoxRecorder() { MessageBoxService::SetResponder(std::move(m_previous)); }

int MessageBoxRecorder::Respond(const MessageBoxCall& call) {
  int answer = MessageBoxService::DefaultButton(call.type);
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  const std::vector<int> buttons = MessageBoxService::Buttons(call.type);
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
    answer = MessageBoxService::DefaultButton(call.type);
  m_calls.push_back(call);
  m_calls.back().answer = answer;
  return answer;
}

int AfxMessageBox(std::string_view text, unsigned type, unsigned helpId) {
  return MessageBoxService::Show(text, {}, type, helpId);
}

int MessageBox(std::string_view text, std::string_view caption, unsigned type) {
  return MessageBoxService::Show(text, caption, type, 0);
}
