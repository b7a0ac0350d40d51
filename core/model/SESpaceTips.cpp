// SESpaceTips.cpp - the tips of a space.
#include "model/SESpace.h"

#include "model/ObjectTipRows.h"

#include "settings/CVesStdSetting.h"

void SESpace::GetObjTips(XList<SObjectTipEx>& tips) const {
  TipRows::Add(tips, "房间编号", GetCode(), "");
  TipRows::Add(tips, "房间名称", GetDesc(), "");
  TipRows::Add(tips, "房间功能", GetUsage(), "");
  TipRows::Add(tips, "系统分区", GetSysLabel(), "");
  TipRows::Add(tips, "轴线面积", TipRows::F2(GetBaseArea()), TipRows::kUnitM2);
  TipRows::Add(tips, "使用面积", TipRows::F2(GetUseAreaM2()), TipRows::kUnitM2);
  TipRows::Add(tips, "房间体积", TipRows::F3(GetVolume()), TipRows::kUnitM3);
  if (CVesStdSetting::g_stdSet.GetBldgType() == CVesStdSetting::BT_RESIDENTIAL)
    TipRows::Add(tips, "集中供暖", HasFeature(kHeated) ? "是" : "否", "");
  TipRows::Add(tips, "楼下相通", HasFeature(kNoFloor) ? "是" : "否", "");
}
