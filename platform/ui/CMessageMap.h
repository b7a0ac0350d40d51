// CMessageMap.h - the table that binds a window's messages, commands and notifications to handlers.
//
// A window class fills its table in its constructor, one entry per message-map line:
//   GetMessageMap().OnCommand(IDC_BROWSE, [this] { OnBrowse(); });
//   GetMessageMap().OnCommand(IDC_KIND, [this] { OnKindChange(); }, CBN_SELCHANGE);
//   GetMessageMap().OnNotify(TVN_SELCHANGED, IDC_TREE, [this](NMHDR* n, LRESULT* r) { ... });
//   GetMessageMap().OnMessage(WM_USER + 202, [this](WPARAM w, LPARAM l) { return OnTreeSel(w, l); });
// Entries are searched in the order they were added; the first that matches handles the message.
#pragma once

#include "ui/UiDefs.h"

#include <functional>
#include <vector>

class CMessageMap {
public:
  // WM_COMMAND from control `id` with notification `code` (BN_CLICKED by default).
  void OnCommand(int id, std::function<void()> handler, UINT code = BN_CLICKED);
  // WM_COMMAND from any control in [firstId, lastId]; the handler gets the id.
  void OnCommandRange(int firstId, int lastId, std::function<void(int)> handler, UINT code = BN_CLICKED);
  // WM_NOTIFY with `code` from control `id`.
  void OnNotify(UINT code, int id, std::function<void(NMHDR*, LRESULT*)> handler);
  // Any other message (WM_TIMER, WM_SIZE, private WM_USER + n messages, registered messages).
  void OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);

  // Runs the first matching entry; false when none matches.
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;
  std::size_t Size() const { return m_entries.size(); }

private:
  struct Entry {
    UINT message;
    UINT code;
    int firstId;
    int lastId;
    std::function<LRESULT(WPARAM, LPARAM)> handler;
  };
  std::vector<Entry> m_entries;
};
