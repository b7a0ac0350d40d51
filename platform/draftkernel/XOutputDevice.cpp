// XOutputDevice.cpp - the output device base.
#include "draftkernel/XOutputDevice.h"

XOutputDevice::~XOutputDevice() = default;
