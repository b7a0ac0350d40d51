// StdPredicates.h - which regional or national rule set is in force, told by the literal texts by
// which the suite recognises a standard.
#pragma once

// 1 when the climate city of the current project settings contains "安徽"; 0 otherwise and when
// no project is current.
int IsAnHuiStd();
