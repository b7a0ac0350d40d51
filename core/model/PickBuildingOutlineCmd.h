// PickBuildingOutlineCmd.h - the command "JN_JZGD": outlines of surrounding buildings for the
// sunlight shading, made from closed polylines and circles or edited on existing slabs.
#pragma once

// Selects closed polylines, circles and slabs, asks a building height and a base elevation (the
// first selected object's as defaults) and gives every selected object that height and base on
// the standard layer "日照-建筑": slabs are changed in place, polylines and circles replaced by
// slabs of their outline (clockwise in plan). A polyline or circle whose normal is not +z, an
// invalid or self-intersecting polyline is reported and stays; a cancel changes nothing.
void PickBuildingOutlineCmd();
