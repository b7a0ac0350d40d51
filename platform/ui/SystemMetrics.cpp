// SystemMetrics.cpp - the fixed primary screen.
#include "ui/SystemMetrics.h"

int GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXSCREEN:
    return kPrimaryScreenWidth;
  case SM_CYSCREEN:
    return kPrimaryScreenHeight;
  case SM_CXDRAG:
  case SM_CYDRAG:
    return kDragDistance;
  default:
    return 0;
  }
}
