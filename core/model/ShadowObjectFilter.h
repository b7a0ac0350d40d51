// ShadowObjectFilter.h - the selection filter of the drawing objects that stand for shading
// obstacles outside the storeys (neighbouring buildings, balconies, roofs, solids).
#pragma once

struct resbuf;

// A new filter chain (the caller frees it with acutRelRb): slabs, closed polylines and circles
// thicker than 10 mm on the sunlight-building, balcony or roof layers; balconies on the balcony or
// sunlight-building layers; roofs and solids on the roof or sunlight-building layers; polyface
// meshes on those layers. Layer names come from the current drawing's standard layer table; a key
// without a name leaves its part of a layer list empty.
resbuf* BuildShadowObjectFilter();
