// StdPredicates.h - which regional or national rule set is in force, told by the literal texts by
// which the suite recognises a standard.
#pragma once

// 1 when the climate city of the current project settings contains "安徽"; 0 otherwise and when
// no project is current.
int IsAnHuiStd();

class CVesStdSetting;
// The standard's name contains "江苏", "2013" or "2014", and "居住" or "居建" (the active-building
// enclosure series is shown); the second form asks the applied standard.
bool IfShowActiveBldEnclSeriesPro(const CVesStdSetting& std);
bool IfShowActiveBldEnclSeriesPro();

// 1 when the applied standard's name contains "2015" and also "公共建筑" or "公建" (the 2015 national
// public-building standard, whose tables name the orientations by facade); else 0.
int IsPublic2015GB_LMTmp();

// The Jiangsu public-building standard of 2010 is not among the standards the suite applies: 0 for
// every standard (the dew-point parameters then take the general order of sources).
int IsJiangSuPub2010();
