// OpeningSealGrades.h - the airtightness gradings of windows and curtain walls.
//
// An opening's airtightness is graded from its air permeability at a pressure difference of 10 Pa:
// q1, the flow per metre of opening joint (m³/(m·h)), and q2, the flow per square metre of opening
// area (m³/(m²·h)). Four gradings are in use, each a published table of class limits:
//
//   windows, 8 classes      GB/T 7106-2008 外门窗气密性能分级 (q1 and q2)
//   windows, 5 classes      GB/T 7107-2002 建筑外窗气密性能分级 (q1 and q2)
//   curtain walls, 4 classes GB/T 21086-2007 建筑幕墙开启部分 (qL) and 幕墙整体 (qA) 气密性能分级
//   curtain walls, 5 classes GB/T 15225-94 建筑幕墙物理性能分级, 空气渗透性能: opening part and
//                            fixed part
//                            (that standard counts its grades I best to V worst; here the tightest
//                            class is 5 so that a higher level is always tighter)
//
// Every table here gives, per class from the tightest down, the upper limits of that class: they are
// the flows written when a class is set, and a flow no greater than the limit falls in the class. A
// flow is classed by its full value (GB/T 8170-2008 4.3.1), never as rounded for a test report: q1
// 1.54 lies above class 6's 1.5 and is class 5. The last row of a table is its loosest class; it also
// stands for any level the table does not list and for any flow above the limit of the class before it.
#pragma once

enum class ESealGrading {
  WinNew8,  // windows, GB/T 7106-2008
  WinOld5,  // windows, GB/T 7107-2002
  CurtNew4, // curtain walls, GB/T 21086-2007
  CurtOld5, // curtain walls, GB/T 15225-94
};

struct SSealGrade {
  int level;         // class number, higher is tighter
  double flowPerLen; // upper limit of q1 (qL for curtain walls), m³/(m·h)
  // The second limit: q2 (qA for the 4-class curtain walls), m³/(m²·h); for the 5-class curtain
  // walls the fixed-part flow per joint length, m³/(m·h).
  double second;
};

// The row of `level` in a grading; the loosest row (class 1) for a level the grading does not list.
const SSealGrade& SealGradeOfLevel(ESealGrading grading, int level);

// The class of a flow per joint length (m³/(m·h)) by its full value: the first class, from the
// tightest down, whose limit the flow does not exceed; class 1 above them all.
int SealLevelOfFlow(ESealGrading grading, double flowPerLen);

// The class of a window by both of its flows, q1 per joint length (m³/(m·h)) and q2 per area
// (m³/(m²·h)), each by its full value: a window is graded by both figures and takes the lower of
// the two classes (GB/T 7106-2008 and GB/T 7107-2002 give each class a limit of q1 and of q2). For
// the curtain-wall gradings, whose second figure grades another part of the wall, the class of q1.
int SealLevelOfFlows(ESealGrading grading, double flowPerLen, double flowPerArea);

// The joint coefficient of a door or window by its class on the older 5-class scale: 1.2, 0.8, 0.5,
// 0.3 and 0.1 for classes 1 to 5; 0 for any other level.
double SealGapCoOfOldLevel(int level);
