// ModelSetupCommands.h - the commands that switch options of the model set-up.
#pragma once

// "bMergeFaces": flips whether roof meshes merge their faces and says which mode is now on.
void MergeFacesSwitchCmd();
// "AllowMixRoof": flips the current working set's project switch that forbids mixed roofs and says
// whether mixed roofs are now allowed; "\n error!" without a working set.
void AllowMixRoofCmd();
