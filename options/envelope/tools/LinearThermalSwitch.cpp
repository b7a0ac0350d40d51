// LinearThermalSwitch.cpp - the switch of "TSXXCR".
#include "tools/LinearThermalSwitch.h"

namespace {
bool g_linearThermalSwitch = true;
} // namespace

bool IsLinearThermalSwitchOn() { return g_linearThermalSwitch; }

void CmdLinearThermalSwitch() { g_linearThermalSwitch = !g_linearThermalSwitch; }
