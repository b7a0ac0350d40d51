// XScreenDc.cpp - the headless screen device (out of line so that its vtable has one home).
#include "draftkernel/XScreenDc.h"

XScreenDc::~XScreenDc() = default;
