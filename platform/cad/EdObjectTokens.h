// EdObjectTokens.h - tokens that stand for objects in LISP values.
//
// LISP arguments and results carry integers, and some calls between modules hand over an object
// (a building model, a document writer). Instead of its address, the caller passes a token the host
// hands out: a positive number, never reused while the process lives, that only the host can turn
// back into the object. A forged or stale token gives null rather than a wild pointer.
#pragma once

// The token of an object (the same token while it is held); 0 for null.
long EdTokenOf(void* object);
// The object of a token; null when the token was never handed out or was released.
void* EdObjectOf(long token);
// Forgets a token (when the object goes away). False when it was not held.
bool EdReleaseToken(long token);
