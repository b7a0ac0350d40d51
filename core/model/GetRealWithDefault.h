// GetRealWithDefault.h - a real number asked on the command line with its current value shown as
// the default.
#pragma once

// Prints `prompt` + "<" + value + ">:" on the command line, sets the input controls `initFlags`
// (acedInitGet bits) for the answer and reads a real with an empty prompt. Returns the host's
// code: 5100 (RTNORM) with `value` replaced by the answer, 5000 (RTNONE) on a plain Enter with
// `value` kept, the cancel code (value kept) when the user cancels.
int GetRealWithDefault(const char* prompt, double& value, int initFlags);
