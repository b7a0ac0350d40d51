// BridgeModes.h - what the user sees of a thermal-bridge model: the rectangles' display flag, the
// baseline layer and the result layer.
//
// The display flag is bit 21 of the drawing's configuration record (TDbConfig); the material
// rectangles read it when they draw themselves. The two layers are the standard layers of the keys
// "节能-热桥-基线" and "节能-热桥-结果". Functions that change the drawing from outside a command
// lock the current document while they run.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint32_t kHBRectModeBit = 0x200000;
constexpr const char* kHBBaselineLayerKey = "节能-热桥-基线";
constexpr const char* kHBResultLayerKey = "节能-热桥-结果";

// State word of a layer of the working drawing: 0 when it does not exist, else the sum of 1 on or
// 2 off, 4 thawed or 8 frozen, 16 unlocked or 32 locked, and 64 when it is the current layer
// ("CLAYER", compared without regard to ASCII case).
int GetLayerState(const std::string& layerName);

// Queues every material rectangle ("QEL_RECT") of the drawing for a redraw.
void RegenMaterialRects();
// Brings the display up to date after a layer change.
void RefreshView();

// The LISP functions (no arguments). Each sets the integer result and returns RTNORM, or RTERROR
// for the rectangle functions in a drawing without configuration record (result 0).
int GHBRectMode();      // 1 when the display flag is set
int SHBRectMode();      // flips the flag, redraws the rectangles, answers the new value
int GHBBaseLineMode();  // 1 when the baseline layer exists and is on
int SHBBaseLineMode();  // switches it, answers the new on-state; 0 and nothing done without it
int GHBResultMode();    // as the baseline functions, for the result layer
int SHBResultMode();

// Exported for the calculation tools, which save, set and restore the three states around their
// own picture output.
// True when the layer is on, and also when it does not exist.
bool GetCurLayerOnOffMode(const std::string& layerName);
// Switches an existing layer to the wanted state when it is not in it already (and refreshes the
// view). Always 5100; the LISP result is 1 when it switched the layer, else 0.
int AssureLayerOnOffMode(const std::string& layerName, bool on);
// The display flag; true when the drawing has no configuration record.
bool GetCurLinearHeatTranResMode();
// Sets the display flag; the rectangles are redrawn only when it changed. 5100, or -5001 when the
// drawing has no configuration record.
int AssureLinearHeatTranResMode(bool on);
