// CMDIFrameWnd.h - headless MDI frames: a top-level frame whose client window holds child frames,
// one of them active.
//
// The frame's client window (MDIGetClient) fills the frame; child frames are its children, in the
// order they were made. Making a child activates it; destroying the active child activates the
// child made before it (or after it, when it was the first). MDITile lays the children side by side
// across the client area, each as high as the client area.
#pragma once

#include "ui/CWnd.h"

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

private:
  friend class CMDIChildWnd;
  void ChildDestroyed(CMDIChildWnd* child);
  CWnd m_client;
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
