// SelectEnvelopeElements.h - the commands that pick envelope elements by orientation and filters
// and leave them as the drawing's pick-first selection: "XZWQ2" exterior walls, "XZWC2" their
// windows (and glass curtain walls), "XZWM2" their doors, "XZYTGQ" walls towards an enclosed
// balcony, "XZZZ" the columns in exterior walls as the building model finds them.
#pragma once

// Kind 0 walls, 1 windows, 2 doors (CSelOptDlg::Kind).
void SelectEnvelopeElements(int kind);

void CmdSelExtWalls();    // "XZWQ2"
void CmdSelExtWindows();  // "XZWC2"
void CmdSelExtDoors();    // "XZWM2"
void CmdSelBalconyWalls(); // "XZYTGQ"
void CmdSelColumns();     // "XZZZ"
