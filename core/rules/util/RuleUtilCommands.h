// RuleUtilCommands.h - the developer command "TEXPR" and the LISP functions of the apartment layer,
// "G_ApartmentLayerMode" and "S_ApartmentLayerMode" (EnergyModel's command and LISP tables name them).
#pragma once

// "TEXPR": evaluates a fixed condition tree ("Z" > 1 and "D" >= 2 over K = 2, D = 2, precision 2)
// and writes "\nCheck Result: " with "满足", "不满足" or "未知" (it prints "未知": Z is undecided).
void TExprCmd();

// "G_ApartmentLayerMode": the on/off mode of the apartment layer (layer key "建筑-房间-套房") as
// GetLayerOnOffMode reports it: 1 on, 0 off, -1 no such layer.
int GApartmentLayerMode();
// "S_ApartmentLayerMode": switches the apartment layer on or off (SetLayerOnOffMode); the new mode.
int SApartmentLayerMode();
