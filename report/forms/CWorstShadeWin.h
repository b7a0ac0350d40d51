// CWorstShadeWin.h - the window of an orientation with the smallest shading value SD, its label,
// the kind text of its external shading ("无", "水平", "垂直", "挡板", "综合", "百叶", "环境遮阳",
// "活动遮阳") and the horizontal, vertical and baffle projections.
#pragma once

#include <string>

class SEBuilding;
class SEExtShading;
class SEWindow;

class CWorstShadeWin {
public:
  CWorstShadeWin(SEBuilding& building, int orient);
  // The kind text and projections of a device (environment shading: the working set uses it).
  void TakeShading(const SEExtShading& shading, bool envShading);

  SEWindow* m_pWindow = nullptr;
  std::string m_sLabel;
  std::string m_sKind = "无";
  double m_dSD = 1.0;
  double m_dHorizontal = 0.0, m_dVertical = 0.0, m_dBaffle = 0.0;
};
