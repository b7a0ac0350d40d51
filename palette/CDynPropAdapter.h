// CDynPropAdapter.h - the component objects the host's palette holds: each forwards the host's
// calls to the parts of one property object (which it does not own).
//
// CDynPropAdapter answers ICategorizeProperties and IDynamicProperty; CDynPropEnumAdapter answers
// IDynamicEnumProperty too. A new adapter holds one reference (the caller's) and a lock on the
// module; its final release gives the lock back and frees it.
//
// Writing a value locks the drawing's document for the write and releases the lock on every way
// out; DraftKernel's document-data word (SDocData::m_iAutoUpdate) is saved, cleared for the write
// and put back, also when SetValue throws.
#pragma once

#include "palette/CDynProperty.h"

// The module's lock count: one per live adapter.
LONG DynModuleLockCount();
// A lock taken and given back by the module's other component objects.
void DynLockModule();
void DynUnlockModule();

// New adapters with one reference each (the caller's).
IUnknown* DynCreatePlainAdapter(const SDynPropParts& parts);
IUnknown* DynCreateEnumAdapter(const SDynPropParts& parts);
// The adapter kind by the object's parts: a value list gets the choice adapter.
IUnknown* DynCreateAdapter(const SDynPropParts& parts);
