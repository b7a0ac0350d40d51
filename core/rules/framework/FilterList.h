// FilterList.h - comma lists that restrict check items to some kinds of rooms or openings.
//
// A filter text names usages (or other names) separated by "," or the full-width "，". The pieces are
// kept as written, blanks included ("卧室, 客厅" gives "卧室" and " 客厅"); only the whole text is
// trimmed. Whether a match takes a room in or leaves it out is the item's choice.
#pragma once

#include "draftkernel/XStringList.h"

// Splits the text into `list`. A null or empty text leaves the list as it was; otherwise the list is
// emptied first and gets the non-empty pieces in order.
void SplitFilterList(const char* text, XStringList* list);

// True when the list is empty or null, or some entry occurs in the name (case counts).
bool MatchFilterList(const char* name, const XStringList* list);
