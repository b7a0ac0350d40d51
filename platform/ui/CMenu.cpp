// CMenu.cpp - menus from resources, and the popup-menu recorder.
#include "ui/CMenu.h"

#include "ui/CWnd.h"

#include <algorithm>

namespace {

CPopupMenuRecorder* g_recorder = nullptr;
// Answers of "menu" script lines waiting for the next popup menus.
std::deque<std::string> g_scriptAnswers;

constexpr UINT kSubmenuId = 0xFFFFFFFFu;

} // namespace

CMenu::~CMenu() = default;

void CMenu::Fill(const std::vector<CMenuItemTemplate>& items) {
  for (const CMenuItemTemplate& t : items) {
    Item item;
    item.id = t.id;
    item.text = t.text;
    if (t.IsPopup()) {
      item.popup = std::make_unique<CMenu>();
      item.popup->m_made = true;
      item.popup->Fill(t.popup);
    }
    m_items.push_back(std::move(item));
  }
}

bool CMenu::LoadMenu(UINT id) {
  const CMenuTemplate* t = CUiResources::FindMenu(id);
  if (!t || m_made)
    return false;
  m_made = true;
  Fill(t->items);
  return true;
}

bool CMenu::LoadMenu(std::string_view module, UINT id) {
  const CMenuTemplate* t = CUiResources::FindMenu(module, id);
  if (!t || m_made)
    return false;
  m_made = true;
  Fill(t->items);
  return true;
}

bool CMenu::CreatePopupMenu() {
  if (m_made)
    return false;
  m_made = true;
  return true;
}

bool CMenu::AppendMenu(UINT flags, UINT id, std::string_view text) {
  if (!m_made)
    return false;
  Item item;
  if (!(flags & MF_SEPARATOR)) {
    item.id = id;
    item.text = std::string(text);
    item.grayed = (flags & MF_GRAYED) != 0;
  }
  m_items.push_back(std::move(item));
  return true;
}

bool CMenu::DestroyMenu() {
  if (!m_made)
    return false;
  m_items.clear();
  m_made = false;
  return true;
}

UINT CMenu::GetMenuItemID(int pos) const {
  if (pos < 0 || pos >= GetMenuItemCount())
    return kSubmenuId;
  const Item& item = m_items[static_cast<std::size_t>(pos)];
  return item.popup ? kSubmenuId : item.id;
}

std::string CMenu::GetMenuString(int pos) const {
  return pos < 0 || pos >= GetMenuItemCount() ? std::string() : m_items[static_cast<std::size_t>(pos)].text;
}

bool CMenu::IsItemGrayed(int pos) const {
  return pos >= 0 && pos < GetMenuItemCount() && m_items[static_cast<std::size_t>(pos)].grayed;
}

CMenu* CMenu::GetSubMenu(int pos) const {
  return pos < 0 || pos >= GetMenuItemCount() ? nullptr : m_items[static_cast<std::size_t>(pos)].popup.get();
}

int CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect*) {
  if (!m_made || !owner)
    return 0;
  PopupMenuCall call;
  for (int i = 0; i < GetMenuItemCount(); ++i) {
    call.ids.push_back(GetMenuItemID(i));
    call.texts.push_back(GetMenuString(i));
    call.grayed.push_back(IsItemGrayed(i));
  }
  call.at = CPoint(x, y);
  call.flags = flags;
  call.owner = owner;
  UINT chosen = 0;
  if (!g_scriptAnswers.empty()) {
    // A script answer names the command by id or by the item's text.
    const std::string want = g_scriptAnswers.front();
    g_scriptAnswers.pop_front();
    for (std::size_t i = 0; i < call.ids.size() && !chosen; ++i)
      if (call.ids[i] != 0 && call.ids[i] != kSubmenuId && (call.texts[i] == want || std::to_string(call.ids[i]) == want))
        chosen = call.ids[i];
    call.answer = chosen;
    if (g_recorder)
      g_recorder->m_calls.push_back(call);
  } else if (g_recorder) {
    chosen = g_recorder->Respond(call);
  }
  const auto at = std::find(call.ids.begin(), call.ids.end(), chosen);
  if (chosen == kSubmenuId || at == call.ids.end() || call.grayed[static_cast<std::size_t>(at - call.ids.begin())])
    chosen = 0; // only a command of this menu that is not greyed can be chosen
  if (flags & TPM_RETURNCMD)
    return static_cast<int>(chosen);
  if (chosen)
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen ? 1 : 0;
}

CPopupMenuRecorder::CPopupMenuRecorder(std::vector<UINT> answers)
    : m_answers(answers.begin(), answers.end()), m_previous(g_recorder) {
  g_recorder = this;
}

CPopupMenuRecorder::~CPopupMenuRecorder() { g_recorder = m_previous; }

CPopupMenuRecorder* CPopupMenuRecorder::Current() { return g_recorder; }

void CPopupMenuRecorder::QueueScriptAnswer(std::string answer) { g_scriptAnswers.push_back(std::move(answer)); }

bool CPopupMenuRecorder::HasScriptAnswer() { return !g_scriptAnswers.empty(); }

UINT CPopupMenuRecorder::Respond(PopupMenuCall call) {
  UINT answer = 0;
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  call.answer = answer;
  m_calls.push_back(std::move(call));
  return answer;
}
