// PrepareBuilding.h - the building model that the model views and the shading commands look at:
// built on a copy of the current working set, in metres and turned so that north is +y.
#pragma once

#include <memory>

class SEBuilding;
class TWorkSet;

// Copies the current working set into `ws` and builds the plain model on it (set-up mode 2, shading
// on), scaled to metres, bay windows converted when the applied standard asks for it, turned to
// north. On failure "\n模型错误!" is written and nothing is returned. The caller owns the building,
// which refers to `ws`.
std::unique_ptr<SEBuilding> PrepareBuilding(TWorkSet& ws);

// The design or the reference building, chosen at a prompt when the applied standard has a
// reference building (evaluation method 1, or 2 for the base building): "D" (or Enter) the design
// building, "R" / "B" the reference one; "X", a cancel or an error give nothing. The model is built
// as above (set-up mode 2, shading for the design building only) with its fire-compartment areas;
// the reference building is then made in place by the last "TradeOff" item of the standard's
// performance rules. Nothing is returned after "\n模型错误!", "\n计算或语法发生错误!" (the
// reference building cannot be made) or "\n标准仅支持设计建筑." (no such item).
std::unique_ptr<SEBuilding> PrepareChosenBuilding(TWorkSet& ws);
