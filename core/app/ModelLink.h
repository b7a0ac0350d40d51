// ModelLink.h - the application shell answers the building model's questions (model/ModelContext.h).
//
// The provider is installed when the library loads; the rule questions are answered by the rules.
#pragma once

class IModelContext;

// The shell's provider (the one installed at load), for tests that put it in force themselves.
IModelContext& CoreModelLink();
