// EdResponder.cpp - the current responder, posted input and the one ask function.
#include "cad/EdResponder.h"

#include "base/AdsOut.h"

#include <vector>

namespace {

EdResponder* g_responder = nullptr;
bool g_ranOut = false;
std::deque<std::string> g_posted;
std::vector<std::deque<std::string>> g_feeds;
bool g_cancelled = false;
EdAnswerFilter g_filter;

} // namespace

EdResponder* EdCurrentResponder() { return g_responder; }

EdResponder* EdSetResponder(EdResponder* responder) {
  EdResponder* previous = g_responder;
  g_responder = responder;
  return previous;
}

bool EdAsk(EdAskKind kind, std::string_view prompt, std::string& answer) {
  if (!g_feeds.empty()) {
    std::deque<std::string>& feed = g_feeds.back();
    if (feed.empty()) {
      answer.clear();
      return false;
    }
    answer = std::move(feed.front());
    feed.pop_front();
    adsout << answer;
    return true;
  }
  if (!g_posted.empty()) {
    answer = std::move(g_posted.front());
    g_posted.pop_front();
    adsout << answer;
    return true;
  }
  for (;;) {
    if (!g_responder || !g_responder->Answer(kind, prompt, answer)) {
      g_ranOut = true;
      answer.clear();
      return false;
    }
    if (!g_filter || !g_filter(answer))
      break;
    // A window acted on at the prompt may have posted the answer (a button that types a keyword).
    if (!g_posted.empty()) {
      answer = std::move(g_posted.front());
      g_posted.pop_front();
      adsout << answer;
      return true;
    }
  }
  if (g_responder->EchoesAnswers())
    adsout << answer;
  return true;
}

EdAnswerFilter EdSetAnswerFilter(EdAnswerFilter filter) {
  EdAnswerFilter old = std::move(g_filter);
  g_filter = std::move(filter);
  return old;
}

bool EdInputRanOut() { return g_ranOut; }
void EdResetRanOut() { g_ranOut = false; }

void EdPostInput(std::string_view text) {
  std::string token;
  bool pending = false; // a token has started (also an empty one made by a lone separator)
  for (char c : text) {
    if (c == '\033') {
      // Esc cancels what was typed so far and anything still queued.
      g_posted.clear();
      token.clear();
      pending = false;
    } else if (c == '\n' || c == '\r' || c == ' ') {
      g_posted.push_back(token);
      token.clear();
      pending = false;
    } else {
      token += c;
      pending = true;
    }
  }
  if (pending)
    g_posted.push_back(token);
}

bool EdHasPostedInput() { return !g_posted.empty(); }
void EdClearPostedInput() { g_posted.clear(); }

EdFeedScope::EdFeedScope(std::deque<std::string> answers) { g_feeds.push_back(std::move(answers)); }
EdFeedScope::~EdFeedScope() { g_feeds.pop_back(); }
std::deque<std::string>& EdFeedScope::Rest() { return g_feeds.back(); }

void EdNoteCancel() { g_cancelled = true; }

bool EdTakeCancel() {
  const bool c = g_cancelled;
  g_cancelled = false;
  return c;
}
