// ModelBuilders.h - building a model of the current drawing for a calculation: set up, converted
// to metres and turned so that north is +y.
#pragma once

#include <functional>

class SEBuilding;
class TWorkSet;

// The model of the current drawing that every calculation, check, command figure and report reads
// (docs/envelope-conventions.md): set up in `mode` (1 with the faces of a storey merged), converted
// to metres, turned so that north is +y, and its bay windows converted as the applied standard treats
// them (treatment 0: left as drawn). False when the model cannot be built, which is reported as
// every command reports it (model/CommandModel.h).
bool SetupCalcModel(SEBuilding& building, int mode, bool useShade);
// The same, with `beforeConversion` called on the model in metres and turned north just before the
// bay windows are converted (not called when the model cannot be built): what the model was before
// the conversion replaced its walls by pieces (the gbXML export records it).
bool SetupCalcModel(SEBuilding& building, int mode, bool useShade,
                    const std::function<void(SEBuilding&)>& beforeConversion);
// 2 (standard storeys expanded) for the energy kinds that simulate storey by storey, 1 otherwise.
// Kind 33 (dwelling heating) follows its loaded engine when there is one: 1 for an engine whose
// description begins with "DOE" (any case), 2 for another.
int GetSetupModelFlag(int energyType);
// Copies the current working set into `ws`, makes it the building's and builds the model with the
// set-up mode of its energy kind and the shading choice `useShade`; false when the model cannot be
// built, which is reported as every command reports it (model/CommandModel.h). `announce` off leaves
// out the progress line (a command building its second model has said it once).
bool InitBuilding(SEBuilding& building, TWorkSet& ws, bool useShade = true, bool announce = true);
// The same for the energy-efficiency calculation: the copied working set's energy kind becomes 5
// (the label calculation's kind in label mode), the set-up mode follows that kind, shading on.
bool InitVeskBuilding(SEBuilding& building, TWorkSet& ws);
// Builds the model for the rules with the building's own working set (mode 1, shading on), then
// renumbers the model objects; false when it cannot be built (reported as in InitBuilding). When the
// shading settings switch environment shading on for energy calculations ("能耗计算启用环境遮阳"),
// every window's environment shading coefficient is then computed by rays and written into the
// drawing, the steps printed on the command line; grids, shade cache and geometry caches are freed
// again.
bool InitRuleAndBud(SEBuilding& building);
