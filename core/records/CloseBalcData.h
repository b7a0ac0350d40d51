// CloseBalcData.h - the closed-balcony flag of a wall, kept as extended entity data of the
// application "QEL_HAVE_CLOSEBALC_DATA": (1001: name)(1070: 1 or 0).
#pragma once

class AcDbObject;

// Writes the flag (registering the application name when the drawing lacks it).
void SetHaveCloseBalcData(AcDbObject* obj, bool on);
// True, with `on` set, when the object holds the data with a 1070 item; else false and `on` unchanged.
int GetHaveCloseBalcData(const AcDbObject* obj, bool& on);
