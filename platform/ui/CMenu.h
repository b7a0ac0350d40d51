// CMenu.h - menus made from a module's menu resources, and popup menus shown headless.
//
// Nothing pops up: TrackPopupMenu records the menu, the place and the owner with the popup-menu
// recorder in force, and takes its answer from it (a command id, or 0 for a menu dismissed). With no
// recorder the menu is dismissed. A greyed item (MF_GRAYED) is shown but cannot be chosen: an
// answer naming it dismisses the menu. The chosen command goes to the owner as WM_COMMAND, as a menu
// does when it closes, or comes back as the result with TPM_RETURNCMD.
#pragma once

#include "ui/CUiResources.h"
#include "ui/UiDefs.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CWnd;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // Loads menu `id` of the current module, else of the host; false when neither has it.
  bool LoadMenu(UINT id);
  bool LoadMenu(std::string_view module, UINT id);
  bool CreatePopupMenu();
  // Adds a command (MF_STRING), a separator (MF_SEPARATOR); false before the menu is made.
  bool AppendMenu(UINT flags, UINT id = 0, std::string_view text = {});
  bool DestroyMenu();
  // Non-null once the menu is loaded or made.
  const void* GetSafeHmenu() const { return m_made ? this : nullptr; }

  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // The command id at `pos`; 0 for a separator, 0xFFFFFFFF for a submenu or a position out of range.
  UINT GetMenuItemID(int pos) const;
  std::string GetMenuString(int pos) const;
  // Whether the item at `pos` is greyed.
  bool IsItemGrayed(int pos) const;
  // The submenu at `pos`; null when the item is none.
  CMenu* GetSubMenu(int pos) const;

  // Shows the menu at screen point (x, y) for `owner` (see above); returns the command with
  // TPM_RETURNCMD, else nonzero when a command was chosen.
  int TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect* rect = nullptr);

private:
  void Fill(const std::vector<CMenuItemTemplate>& items);

  struct Item {
    UINT id = 0;
    std::string text;
    std::unique_ptr<CMenu> popup;
    bool grayed = false;
  };
  bool m_made = false;
  std::vector<Item> m_items;
};

// One popup menu as shown, and the answer it got.
struct PopupMenuCall {
  std::vector<UINT> ids;           // the items' command ids (0: separator, 0xFFFFFFFF: submenu)
  std::vector<std::string> texts;  // the items' texts
  std::vector<bool> grayed;        // whether each item is greyed
  CPoint at;                       // screen point
  UINT flags = 0;
  const CWnd* owner = nullptr;
  UINT answer = 0;                 // the command chosen, 0 when dismissed
};

// Records every popup menu shown while it lives and answers them in turn from `answers` (0
// dismisses a menu; an id the menu does not have counts as dismissing it); when the answers run
// out, menus are dismissed. Restores the recorder in force before it.
class CPopupMenuRecorder {
public:
  explicit CPopupMenuRecorder(std::vector<UINT> answers = {});
  ~CPopupMenuRecorder();
  CPopupMenuRecorder(const CPopupMenuRecorder&) = delete;
  CPopupMenuRecorder& operator=(const CPopupMenuRecorder&) = delete;

  void Answer(UINT command) { m_answers.push_back(command); }
  const std::vector<PopupMenuCall>& Calls() const { return m_calls; }

  // The recorder in force, null when none.
  static CPopupMenuRecorder* Current();
  // A script's answer for the next popup menu shown (a command id in decimal, or an item's text):
  // it is taken before the recorder's; a menu without such an item is dismissed.
  static void QueueScriptAnswer(std::string answer);
  static bool HasScriptAnswer();

private:
  friend class CMenu;
  UINT Respond(PopupMenuCall call);

  std::deque<UINT> m_answers;
  std::vector<PopupMenuCall> m_calls;
  CPopupMenuRecorder* m_previous;
};
