// EdObjectTokens.h - tokens that stand for objects in LISP values.
//
// LISP arguments and results carry integers, and some calls between modules hand over an object
// (a building model, a document writer). Instead of its address, the caller passes a token the host
// hands out: a positive number, never reused while the process lives, that only the host can turn
// back into the object. A forged or stale token gives null rather than a wild pointer.
//
// A token may carry the kind of its object (a name both modules agree on, "SEBuilding",
// "CWordWriter"): the typed look-up answers null for a token of another kind, so a building's token
// passed where a writer is expected is refused instead of being used as a writer.
#pragma once

// The token of an object (the same token while it is held); 0 for null.
long EdTokenOf(void* object);
// The same, recording the object's kind. An object held without a kind takes this one; one held
// under another kind keeps its token and its first kind.
long EdTokenOf(void* object, const char* kind);
// The object of a token; null when the token was never handed out or was released.
void* EdObjectOf(long token);
// The same, null also when the token was handed out for another kind (or without one).
void* EdObjectOf(long token, const char* kind);
// Typed forms: the kind is the caller's name of T.
template <class T> long EdTokenOfKind(T* object, const char* kind) { return EdTokenOf(static_cast<void*>(object), kind); }
template <class T> T* EdObjectOfKind(long token, const char* kind) { return static_cast<T*>(EdObjectOf(token, kind)); }
// Forgets a token (when the object goes away). False when it was not held.
bool EdReleaseToken(long token);
