// ModelSetupSettings.h - the process-wide values that steer the model set-up from a drawing, and
// the reading of the core settings file "VESK.INI" that refreshes some of them at every set-up.
#pragma once

#include "foundation/XList.h"

#include <string>

// Non-zero: the frame-mode floor-table rows are split where the energy model needs storeys of a
// standard storey apart (1 at load; a caller building a model for a system dialog sets 0 and
// restores it).
extern int g_bAutoMirrorSys;
// Non-zero: in mode 1 the lowest and the highest storey of a standard storey at the bottom or top
// of the building become storeys of their own (1 at load; set to 0 around a system dialog).
extern int g_bExtTopAndBot;
// The storey numbers that the next set-up splits off their standard storeys: filled by the
// heated/unheated storey test, emptied by the set-up that used it.
extern XList<int> g_lstExpandStorey;
// Numbers the spaces made from closed balconies; every set-up starts it at 0.
extern int g_iBalcSpaceCounter;
// Non-zero: roof meshes merge their faces (the "bMergeFaces" command flips it; off at load).
extern int g_bMergeFaces;
// True while the closing steps of a gbXML import run: the inside regions of spaces then drop the
// overlapping wall sides that a file's shared surfaces give (false at load).
extern bool g_bReadingGbXml;

// Values of "VESK.INI", each kept when the file is absent (value at load in brackets):
extern int g_iNoDbRegion;       // [基本设置] NoDbRegion (1): areas of roofs and exposed floors without regions
extern int g_iFloorCheck;       // [基本设置] FloorCheck (0): floors and virtual enclosures checked
extern int g_iCountLowStorey;   // [基本设置] CountLowStorey (1): low storeys count above ground
extern int g_iAutoExpandStorey; // [DOE2] 标准层自动全部展开 (0): expand every standard storey when needed
extern int g_iAnsInOutFloor;    // [基本设置] AnsInOutFloor (1): floors and roof slabs told inside from outside
// LowStoreyMaxH (g_dLowStoreyMaxH, SEBuilding.h) and the two [DOE2] area limits
// (g_iExFloorMinArea, g_iRoofMinArea, SEFloorSetting2.h) are read with them. The low-storey limit is
// in drawing millimetres as read; a model's conversion to metres scales it, so every set-up starts
// it afresh: from the file, or from its default when there is none.
constexpr double kLowStoreyMaxHDefault = 1000.0; // mm

// The path of the settings file on the support path; empty when it is not found.
std::string FindVeskIni();
// Reads every key of the file at `path` in its order; a key that is missing or blank takes its
// default, and so does a value that is not one whole number ("7abc", "1.5"), named on the command
// line with the file.
void ReadVeskIni(const std::string& path);

// The room filter mode of the check items, [其他设置] 房间过滤方式 of the settings file, read at every
// call: non-zero when room filters look at a room's usage name, 0 (also without the file or the key,
// or for a value that is no whole number, named) when they look at its room-type name.
int ReadRoomFilterMode();

// [基本设置] LoadGbXml of the settings file at `path` (0 when the key is missing): non-zero when a
// gbXML file beside the drawing stands in for the drawing.
int ReadLoadGbXml(const std::string& path);
