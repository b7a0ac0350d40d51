// LeaveBayWinSlab.h - leaves the bay-window parts too shallow to count as envelope out of a list of
// weighted items, so that the K and D means of roofs, walls and floors do not see them.
//
// The depth of a part is the reach of a bay-window slab (its outline area over its width) or the
// width of a bay-window side wall; the limit is the applied standard's bay-window depth ("凸出长度",
// metres). The building's attribute keys, the construction lookup by group key and the regional
// rule sets filter their lists with it.
#pragma once

class SCalMeanValue;

// Removes every element item whose element is a bay-window part other than the main window and
// reaches no deeper than the limit: compared at 3 decimals in metres, or with the limit × 1000 at
// 0 decimals while the element's building is still in drawing millimetres. A part that is neither a
// slab nor an exterior wall has no depth and always goes; other items stay in their order.
void LeaveBayWinSlab(SCalMeanValue& items);
