// Doe2B1Options.h - which report feeds the dwelling summary table B1, and the EER factors of the
// energy-saving options.
//
// Section "DOE2" of "vesk.ini": "公建B1" for a public project, "居建B1" for a residential one.
// Absent or "SS-D": the plant totals; "LS-D/EER" (residential): the building totals divided by the
// EER factors; "BEPU" (residential): the BEPU electricity times the EER factors; any other value:
// the building totals unchanged.
#pragma once

// True when the current project is not residential.
bool IsPublicProject();
// True when the key of the project's kind is absent or reads "SS-D".
bool IsB1FromSsd();
// True for a residential project whose "居建B1" reads "LS-D/EER".
bool IsB1FromLsdEer();
// True for a residential project whose "居建B1" reads "BEPU".
bool IsB1FromBepu();
// The summer and winter EER of the energy-saving options while their dialog object exists, read
// by their leading number; 1.0 each otherwise.
void GetOptionEerFactors(double& summer, double& winter);
// Cooling ÷ the summer factor, heating ÷ the winter factor; a factor not above 0 divides nothing.
void DivideByOptionEer(double& heating, double& cooling);
