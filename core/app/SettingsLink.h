// SettingsLink.h - the application shell answers the settings' questions (settings/SettingsContext.h).
//
// The provider is installed when the library loads. The working-set questions are answered from the
// current working set (CurWorkSet.h); while none is current they answer "none" (false, null). The
// building questions are answered from the model in square metres and metres; a model whose length
// unit is neither millimetres nor metres gives NaN and says so on the command line. A property record
// is written only on a door or window open for write (false otherwise).
#pragma once

class ISettingsContext;

// The shell's provider (the one installed at load), for tests that put it in force themselves.
ISettingsContext& CoreSettingsLink();
