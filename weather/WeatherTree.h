// WeatherTree.h - the navigation tree of the annual weather dialog: the year, its months and their
// days, each item carrying its record (a base pointer) as item data; and the search of an item by
// its text.
//
// Images (normal / selected): the year 1 / 2, a month 3 / 4, a day 5 / 6, on a weekend of 2001
// 7 / 8, on a holiday 9 / 10.
#pragma once

#include "weather/SPubLoad.h"

#include "ui/CTreeCtrl.h"

#include <string>

// Deletes all items and inserts the year's; expands the root and selects nothing.
void FillWeatherTree(CTreeCtrl& tree, const CYearPubLoad& year);
// The record an item carries; null for none.
const SBaseLoad* WeatherTreeRecord(const CTreeCtrl& tree, HTREEITEM item);
// The first item whose text is `text`, searching depth first from the root; null when none is.
HTREEITEM FindWeatherTreeItem(const CTreeCtrl& tree, const std::string& text);
