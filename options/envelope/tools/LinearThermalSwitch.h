// LinearThermalSwitch.h - the module-wide switch of the linear thermal bridge tools: on when the
// module loads, flipped silently by the command "TSXXCR".
#pragma once

bool IsLinearThermalSwitchOn();
void CmdLinearThermalSwitch();
