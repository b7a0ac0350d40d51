// RuleUtilCommands.h - the developer command "TEXPR" and the LISP functions of the apartment layer,
// "G_ApartmentLayerMode" and "S_ApartmentLayerMode", with their entries for EnergyModel's tables.
#pragma once

struct ArxCommandTable;

// "TEXPR": evaluates a fixed condition tree ("Z" > 1 and "D" >= 2 over K = 2, D = 2, precision 2)
// and writes "\nCheck Result: " with "满足", "不满足" or "未知" (it prints "满足": Z is undecided).
void TExprCmd();

// "G_ApartmentLayerMode": the on/off mode of the apartment layer (layer key "建筑-房间-套房") as
// GetLayerOnOffMode reports it: 1 on, 0 off, -1 no such layer.
int GApartmentLayerMode();
// "S_ApartmentLayerMode": switches the apartment layer on or off (SetLayerOnOffMode); the new mode.
int SApartmentLayerMode();

// The entry {"TEXPR", handler, flags 0} for EnergyModel's command table, and the count (1).
const ArxCommandTable* GetRuleUtilCommands(int& count);

// A LISP function of EnergyModel: its name and handler. The shell defines the functions in table
// order with function codes 0, 1, ... of its own numbering and calls the handler for the code; the
// handler's int is not passed to the LISP caller.
struct RuleLispFunction {
  const char* name;
  int (*handler)();
};
// {"G_ApartmentLayerMode", ...}, {"S_ApartmentLayerMode", ...} in this order, and the count (2).
const RuleLispFunction* GetApartmentLayerLispFunctions(int& count);
