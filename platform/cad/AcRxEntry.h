// AcRxEntry.h - the messages the host sends to a plug-in's entry point, and the entry point's form.
//
// Every plug-in is a shared library exporting `acrxEntryPoint` with C linkage. The host calls it with
// a message and the application id it gave the module (the same pointer for every message to that
// module), and the module answers kRetOK (0) or kRetError.
#pragma once

namespace AcRx {

// The host may send codes not listed here (a module answers them with kRetOK): the type holds every int.
enum AppMsgCode : int {
  kNullMsg = 0,
  kInitAppMsg = 1,   // the module was loaded: register commands, classes, reactors
  kUnloadAppMsg = 2, // the module is about to be unloaded: remove everything it registered
  kLoadDwgMsg = 3,   // a drawing was opened (sent once per document, with it current)
  kUnloadDwgMsg = 4, // a drawing is about to be closed (with it current)
  kInvkSubrMsg = 5,  // one of the module's LISP functions is called (acedGetFunCode says which)
};

enum AppRetCode {
  kRetOK = 0,
  kRetError = 3,
};

} // namespace AcRx

extern "C" {
// The type of a module's entry point.
typedef AcRx::AppRetCode (*AcRxEntryPointFunc)(AcRx::AppMsgCode msg, void* appId);
}

// Command handlers: no arguments, no result.
typedef void (*AcRxFunctionPtr)();
