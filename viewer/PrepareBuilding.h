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
