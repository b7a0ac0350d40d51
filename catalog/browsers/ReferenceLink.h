// ReferenceLink.h - the page a reference button shows for a topic key: named in the applied
// standard's file or in "sys\vesk.ini" (section "工程构造"), else a default.
#pragma once

#include <string>

// Looks `key` up (exact, case-sensitive) in section "工程构造" of the standard's file "sys\std\" +
// `stdName` (or its standard sub-folder), then of "sys\vesk.ini"; the first entry of that key gives
// the link, quotes removed; without one the link is `defaultLink`. An empty result gives false.
// Leading blanks are trimmed; a link beginning "http" or "HTTP" stays as written; any other is a
// path inside the installation folder (one that climbs out gives false), and a page inside a
// compiled help file (".chm::/") becomes "mk:@MSITStore:" + that path.
bool FindReferenceLink(const std::string& stdName, const std::string& key, const std::string& defaultLink,
                       std::string& link);

class CWnd;
// The lookup with the current project's standard; a link found is shown in the module's help page
// window. False when there is no link.
bool ShowReference(CWnd* parent, const std::string& key, const std::string& defaultLink);
