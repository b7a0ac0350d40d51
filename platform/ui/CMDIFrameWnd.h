// CMDIFrameWnd.h - headless MDI frames: a top-level frame whose client window holds child frames,
// one of them active.
//
// The frame's client window (MDIGetClient) fills the frame; child frames are its children, in the
// order they were made. Making a child activates it; destroying the active child activates the
// child made before it (or after it, when it was the first). MDITile lays the children side by side
// across the client area, each as high as the client area.
//
// A frame may carry a menu (SetFrameMenu): its commands go to the frame as WM_COMMAND, and the frame
// answers each command's state (GetCommandState: enabled, checked). A script acts on an open frame
// by its menu's id: "in MENU command ID" chooses a command (a disabled one is refused) and
// "in MENU states" prints every command of the menu with its state, one line each:
// "ID TEXT enabled|disabled [checked]".
#pragma once

#include "ui/CMenu.h"
#include "ui/CWnd.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMDIChildWnd;

class CMDIFrameWnd : public CWnd {
public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  // Makes the frame (top level) and its client window.
  bool CreateFrame(std::string_view caption, const CRect& rect);
  CWnd* MDIGetClient() { return &m_client; }
  // The active child; null when there is none.
  CMDIChildWnd* MDIGetActive() const { return m_active; }
  // Makes `child` (one of this frame's) the active child; WM_MDIACTIVATE goes to the child losing
  // and to the child taking the activation (wParam the one losing, lParam the one taking it).
  void MDIActivate(CMDIChildWnd* child);
  // The living child frames in the order they were made.
  std::vector<CMDIChildWnd*> MDIChildren() const;
  // Side by side: n children share the client width (the last takes what the division leaves).
  void MDITile();

  // Takes `menu` (loaded) as the frame's menu with its resource id.
  void SetFrameMenu(std::unique_ptr<CMenu> menu, UINT id);
  const CMenu* GetFrameMenu() const { return m_menu.get(); }
  UINT GetFrameMenuId() const { return m_menuId; }
  // The state of command `id` now: enabled and checked (all commands enabled and unchecked here).
  virtual void GetCommandState(UINT id, bool& enabled, bool& checked) const;
  // Chooses command `id` of the frame's menu as the user would: false with the reason when the menu
  // has no such command or it is disabled.
  bool ChooseMenuCommand(UINT id, std::string& error);
  // Every command of the menu with its text and state, one line each (see above).
  std::string DescribeCommandStates() const;

  // The open frame whose menu has resource id `menuId`; null when none.
  static CMDIFrameWnd* FindOpenFrame(UINT menuId);
  // The open frame a line "in MENU ..." names; null when the line is not of that form or no frame
  // has that menu.
  static CMDIFrameWnd* TargetOf(std::string_view line);
  // Applies "in MENU command ID" or "in MENU states" (the states go to `output`); false with the
  // reason otherwise.
  static bool ApplyScriptLine(std::string_view line, std::string& output, std::string& error);

protected:
  void OnDestroy() override;

private:
  friend class CMDIChildWnd;
  void ChildDestroyed(CMDIChildWnd* child);
  CWnd m_client;
  std::unique_ptr<CMenu> m_menu;
  UINT m_menuId = 0;
  CMDIChildWnd* m_active = nullptr;
};

class CMDIChildWnd : public CWnd {
public:
  ~CMDIChildWnd() override;
  // Makes the child in `frame`'s client window with its caption and rectangle, and activates it.
  bool Create(std::string_view title, const CRect& rect, CMDIFrameWnd* frame);
  CMDIFrameWnd* GetMDIFrame() const { return m_frame; }
  // Activates this child in its frame.
  void MDIActivate();

protected:
  void OnDestroy() override;

private:
  friend class CMDIFrameWnd;
  CMDIFrameWnd* m_frame = nullptr;
};

constexpr UINT WM_MDIACTIVATE = 0x0222;
