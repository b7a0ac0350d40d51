// SettingsLink.h - the application shell answers the settings' questions (settings/SettingsContext.h).
//
// The provider is installed when the library loads. The working-set questions are answered from the
// current working set (CurWorkSet.h); while none is current they answer "none" (false, null). The building
// model is not part of the program yet: its questions answer their error values (NaN, -1)
// and say so on the command line, and no property record can be written (false, said likewise).
#pragma once

class ISettingsContext;

// The shell's provider (the one installed at load), for tests that put it in force themselves.
ISettingsContext& CoreSettingsLink();
