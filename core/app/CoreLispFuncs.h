// CoreLispFuncs.h - EnergyModel's LISP functions: their table, their definition in every drawing
// and the dispatch of the host's calls.
//
// The position of an entry in its table is its function code with the host. A name whose second
// character is ':' (a one-letter prefix, a colon, a command name) runs as a command would: inside
// one undo group, its exceptions dropped, returning nothing to the caller.
#pragma once

// One LISP function: its name with the host and its handler (no arguments; the integer it returns
// is not passed on).
struct SCoreLispFunc {
  const char* name;
  int (*handler)();
};

// EnergyModel's LISP functions: 0 "G_ApartmentLayerMode", 1 "S_ApartmentLayerMode".
constexpr int kCoreLispFuncCount = 2;
extern const SCoreLispFunc g_CoreLispFuncs[kCoreLispFuncCount];

// Defines every function of g_CoreLispFuncs in the current drawing, with its index as function
// code. Returns RTNORM.
int RegisterLispFunctions();

// Dispatches the host's call now running (acedGetFunCode) to g_CoreLispFuncs.
int InvokeLispFunction();

// Dispatches function `code` of `table` (`count` entries). "CMDECHO" and "BLIPMODE" are 0 during
// the call and restored afterwards, also when the handler throws. A code outside the table calls
// nothing and answers RTERROR; otherwise RTNORM. A handler whose name is not of the ':' form lets
// its exceptions pass on to the caller.
int DispatchLispFunction(const SCoreLispFunc* table, int count, int code);
