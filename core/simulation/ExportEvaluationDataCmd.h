// ExportEvaluationDataCmd.h - "CPJK": the key figures of the energy evaluation of the current
// project written to an XML file the user names.
//
// The figures come from the end-use result files the last simulation left in the project folder
// (CBEPUData): heating and cooling energy of the design building per floor area, their sum, and the
// energy-saving rate against the reference building. Nothing is simulated.
#pragma once

// The handler of "CPJK": a data set "NewDataSet" with one record "JZCP_Xmxxb" holding "Gnhrl"
// (heating, kWh/m²), "Kthll" (cooling, kWh/m²), "jnl" (saving rate, %) and "Qnnhl" (their sum),
// written as UTF-8 to the file chosen in the save-as dialog. A missing result file, energies below
// 0.001 or a building area of about 0 are told in a message box and nothing is written; so is
// nothing when the dialog is cancelled. g_bExpTinyXmlAsUTF8 is as before afterwards.
void ExportEvaluationDataCmd();

// The saving rate of the design building's energy `design` against the reference building's
// `reference` (both per floor area) by the applied standard's evaluation method: 1 − D ÷ (R ÷ f)
// for methods 0 and 1, with f = 1 − the standard's saving rate (0.5 when f < 0.001); 1 − D ÷ R for
// method 2; 0 for any other method. False, `rate` untouched, when either energy is below 0.001.
bool CalcEnergySavingRate(double design, double reference, double& rate);
