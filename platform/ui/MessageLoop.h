// MessageLoop.h - a message loop of a control's own: takes the posted messages one by one.
//
// A control that holds the mouse capture while a button is down (a drag, a rubber band) reads the
// queue itself: each posted message is taken in turn and either consumed or dispatched
// (CWnd::DispatchLoopMessage). Headless input has no waiting: an empty queue ends such a loop.
#pragma once

#include "ui/UiDefs.h"

// Takes the oldest posted message out of the queue into *msg; false when the queue is empty.
bool TakeNextPostedMessage(MSG* msg);
