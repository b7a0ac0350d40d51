// BaselineCommands.h - the commands that make heat-transfer baselines: XZJX turns host lines into
// baselines.
#pragma once

void CmdXZJX();
