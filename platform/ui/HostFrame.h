// HostFrame.h - the CAD host's main frame window.
//
// The headless host has no frame on screen; its frame is a live window without parent that code
// can bring to the front, show or ask about like any other (CWnd.h).
#pragma once

class CWnd;

// The host's main frame: made on first use, alive for the rest of the run.
CWnd* acedGetAcadFrame();
// The host's drawing view: a child of the main frame, made on first use and alive for the rest of
// the run. Keyboard focus given to it means the command line takes the input.
CWnd* acedGetAcadDwgView();
