// InspectorBridge.h - the plug-in's commands.
#pragma once

// "JZSX": removes the module's palette properties and registers a fresh set.
void CmdJZSX();
// "XZSX": removes them.
void CmdXZSX();
