// ProxyArchObjects.h - the architecture objects of a drawing that the building model cannot read.
//
// An architecture object saved by a later release of the architecture library (a class version
// above the one this program knows) is kept in the drawing as a proxy: it is saved back unchanged,
// but the model, which reads architecture objects by their classes, does not see it. A wall left
// out changes rooms, areas and every check, so the user is told which objects were left out and
// why when the drawing is opened.
#pragma once

class AcDbDatabase;

// Prints one line per architecture object of the model space kept as a proxy (its DXF name and
// handle, and why), at most kProxyLinesShown of them and then how many more; nothing when there is
// none. Answers how many there are.
int ReportProxyArchObjects(AcDbDatabase* db);

// Lines printed before the rest is only counted.
constexpr int kProxyLinesShown = 20;
