// EdLisp.h - LISP functions of the modules: definition, calls by name, arguments and results.
//
// A module defines its functions with acedDefun when a drawing is loaded (kLoadDwgMsg); each goes
// into the current document's table with the module that defined it and its function code. A call
// (acedInvoke, or a "C:name" function run as a command) finds the function in the current
// document, sends its module kInvkSubrMsg, and during that message acedGetFunCode tells which
// function is meant, acedGetArgs gives the arguments and acedRet* sets the result (nil unless set).
// Calling a name nobody defined fails quietly with RTERROR and no result. Integers travel as
// 64-bit RTLONG; an object handed to another module travels as a token (EdObjectTokens.h), never
// as its address.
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
// The arguments of the function being called now (the host keeps them; null when there are none
// or outside a call).
resbuf* acedGetArgs();

// The result of the function being called now; the last call wins. acedRetList copies the chain;
// acedRetNil and acedRetVoid leave no result (the caller receives nothing); acedRetT gives the
// single item RTT. Outside a call they return RTERROR.
int acedRetList(const resbuf* rb);
int acedRetNil();
int acedRetVoid();
int acedRetT();
int acedRetInt(int value);
int acedRetReal(ads_real value);
int acedRetStr(const char* value);

// Calls a LISP function by name: `args` starts with the name (RTSTR) followed by the arguments.
// RTNORM when the function was found and called, with its result chain in *result (null for nil;
// the caller frees it with acutRelRb). RTERROR, with *result null, when no function of that name
// is defined in the current document or the list does not start with a name; nothing is printed.
int acedInvoke(const resbuf* args, resbuf** result);

// True when the current document defines a function of that name.
bool EdLispFunctionDefined(const char* name);
// Runs a "C:name" function of the current document as a command; false when there is none.
bool EdRunLispCommand(const char* name);
