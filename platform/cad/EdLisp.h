// EdLisp.h - LISP functions of the modules: definition, calls by name, arguments and results.
//
// A module defines its functions with acedDefun when a drawing is loaded (kLoadDwgMsg); each goes
// into the current document's table with the module that defined it and its function code. A call
// (acedInvoke, or a "C:name" function run as a command) finds the function in the current
// document, sends its module kInvkSubrMsg, and during that message acedGetFunCode tells which
// function is meant, acedGetArgs gives the arguments and acedRet* sets the result (nil unless set).
// Calling a name nobody defined fails quietly with RTERROR and no result.
#pragma once

#include "cad/EdCodes.h"

struct resbuf;

// Defines a function in the current document (replacing one of the same name). RTNORM; RTERROR for
// an empty name.
int acedDefun(const char* name, int funcCode);
// Removes a function of that name and code from the current document. RTNORM, or RTERROR.
int acedUndef(const char* name, int funcCode);
// The code of the function being called now; RTERROR outside a call.
int acedGetFunCode();
