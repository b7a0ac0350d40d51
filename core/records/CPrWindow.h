// CPrWindow.h - the window predicates and the curtain-wall flag that the group keys read.
#pragma once

class AcDbEntity;

class CPrWindow {
public:
  // Drawing openings of kinds 1-6, corner windows, louvers, skylight outlines, walls with their
  // window flag, curtain walls, and faces whose usage (layer fallback) is glass curtain, skylight or
  // window, or whose roof border kind is 3.
  static int IsWindow(const AcDbEntity* entity);
  // A circle or lightweight polyline whose outline is closed, not self-intersecting and on the
  // skylight layer ("建筑-门窗-天窗", names compared exactly).
  static int IsLouver(const AcDbEntity* entity);
  // The key "VESK_WIN_IS_CURTAIN" ("%d"); 0 when absent.
  static int GetIsCurtain(const AcDbEntity* entity);
  static void SetIsCurtain(AcDbEntity* entity, int on);
};
