// CMessageMap.cpp - matching messages against the entries of a window's table.
#include "ui/CMessageMap.h"

void CMessageMap::OnCommand(int id, std::function<void()> handler, UINT code) {
  m_entries.push_back({WM_COMMAND, code, id, id, [h = std::move(handler)](WPARAM, LPARAM) {
                         h();
                         return LRESULT(0);
                       }});
}

void CMessageMap::OnCommandRange(int firstId, int lastId, std::function<void(int)> handler, UINT code) {
  m_entries.push_back({WM_COMMAND, code, firstId, lastId, [h = std::move(handler)](WPARAM w, LPARAM) {
                         h(static_cast<int>(LOWORD(w)));
                         return LRESULT(0);
                       }});
}

void CMessageMap::OnNotify(UINT code, int id, std::function<void(NMHDR*, LRESULT*)> handler) {
  m_entries.push_back({WM_NOTIFY, code, id, id, [h = std::move(handler)](WPARAM, LPARAM l) {
                         LRESULT result = 0;
                         h(reinterpret_cast<NMHDR*>(l), &result);
                         return result;
                       }});
}

void CMessageMap::OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  m_entries.push_back({message, 0, 0, 0, std::move(handler)});
}

bool CMessageMap::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
  for (const Entry& e : m_entries) {
    if (e.message != message)
      continue;
    if (message == WM_COMMAND) {
      const int id = static_cast<int>(LOWORD(wParam));
      if (HIWORD(wParam) != (e.code & 0xFFFF) || id < e.firstId || id > e.lastId)
        continue;
    } else if (message == WM_NOTIFY) {
      const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (!hdr || hdr->code != e.code || hdr->idFrom < e.firstId || hdr->idFrom > e.lastId)
        continue;
    }
    result = e.handler(wParam, lParam);
    return true;
  }
  return false;
}
