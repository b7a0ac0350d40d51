// AttribRowsFrame.h - the frame of a check item whose result rows are its own attribute rows: the
// item row, the attribute rows the item lays out, then the item's value table, its requirement
// text and its combined status.
//
// Statuses combine as CombineCheckStatus does; conclusions are worded as ItemRowText.h says.
#pragma once

#include "foundation/VeskCheckStatus.h"

#include <functional>
#include <string>

class CReportItem;
class CRItemAttrib;
class CRItemCheck;
class CRItemCheckList;

// The label of an attribute row: the key's text after its first "-", or the whole key.
std::string AttribRowLabel(const std::string& key);

// A new row named item title "\" label of the attribute's key; the caller fills the rest.
CRItemCheck* NewAttribRow(const CReportItem& item, const CRItemAttrib& attrib);

// Without a requirement level: 0 and no row. Otherwise appends the item row (named by the parent's
// title "\" the item's title, or the title alone), then the rows `makeRows` appends (each row's
// status folds into the item's, which starts at 0), then folds in the value table evaluated with
// the parameters of the item and its ancestors (-1 as -3 when the item allows the trade-off). The
// item row gets the requirement description, the conclusion and the status, which is returned.
Vesk::CheckStatus ValidateWithAttribRows(const CReportItem& item, CRItemCheckList& rows,
                                         const std::function<void(CRItemCheckList&)>& makeRows);
