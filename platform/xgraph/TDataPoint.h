// TDataPoint.h - one point of a curve: 16 bytes, x then y. The record is the one the automation
// layer carries across the chart interfaces; the kit uses it as it stands.
#pragma once

#include "base/Dispatch.h"
