// EntityXData.h - one value of extended entity data per application name: (1001: name) followed by
// a 16-bit integer (1070) or a double (1040).
//
// The integer form holds 16 bits in the drawing: a value outside -32768..32767 would wrap silently,
// so the writer refuses it, says so on the command line with the entity's handle, and keeps the old
// value.
#pragma once

#include <string>

class AcDbObject;

// The stored value, or `fallback` when the application's data is absent or its value item has
// another group code.
int ReadXDataShort(const AcDbObject* obj, const char* app, int fallback);
double ReadXDataReal(const AcDbObject* obj, const char* app, double fallback);
// The first text item (1000) of the application's data; empty when absent.
std::string ReadXDataText(const AcDbObject* obj, const char* app);
// Replaces the application's data (registering the name in the drawing when it lacks it). False
// when nothing was written: no object, or (integer form) a value outside the 16-bit range.
bool WriteXDataShort(AcDbObject* obj, const char* app, int value);
bool WriteXDataReal(AcDbObject* obj, const char* app, double value);
