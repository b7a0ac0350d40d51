// CheckRowAgreement.h - the rows of one check agree with the check's own row.
//
// Two things an item's rows must not say, mended after it validates. A row of the item below its
// own row that concludes ("满足", "不需要") on a figure without any requirement, while the check's own
// row reads "未知结论" because a limit it compares with is one the rule file never gave: the row has
// no limit to be judged by and reads "未知结论" with "限值未知". And the check's own row reading
// "未知结论" over rows that all need nothing ("不需要", "无"): it concludes what they do.
#pragma once

#include "foundation/VeskCheckStatus.h"

class CReportItem;
class CRItemCheckList;

// Mends the rows of `item` from `from` on (its own row first, as it validated them) and answers the
// item's status, changed only where its own row changed.
Vesk::CheckStatus AgreeCheckRows(const CReportItem& item, CRItemCheckList& rows, int from, Vesk::CheckStatus status);
