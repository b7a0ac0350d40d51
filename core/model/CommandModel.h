// CommandModel.h - the model of the current drawing as a command builds it, and what a command
// does when the model cannot be built.
//
// Every command that builds a model goes through SetupCommandModel (directly, or through the model
// builders of the calculations), so that a drawing whose model cannot be built ends every such
// command the same way: "\n模型错误!" on the command line after the set-up's own message, and the
// running command marked failed, which a script run of the host reports in its exit status.
#pragma once

class SEBuilding;

// SEBuilding::SetupModel with the set-up mode and the shading choice; when it fails,
// ReportModelError. True when the model was built.
bool SetupCommandModel(SEBuilding& building, int mode, bool useShade);

// "\n模型错误!" on the command line, and the running command (if any) marked failed.
void ReportModelError();
