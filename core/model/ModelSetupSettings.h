// ModelSetupSettings.h - the base options of the core settings file that shape how the model is
// cut from the drawing (section "基本设置"); the set-up road reads them at every set-up.
#pragma once

// 1 (default): exposed-floor and storey roof areas through the polygon engine; 0: through the
// drawing's region entities.
extern int g_nNoDbRegion;
// 1: the floor cut and the no-floor check report cells and spaces whose areas disagree; 0 (default)
// silent.
extern int g_nFloorCheck;
// 1 (default): cells of the floor and roof-slab cuts keep their holes (outer with the contours
// directly inside it, cut into hole-free pieces); 0: each region's outline alone.
extern int g_nAnsInOutFloor;
