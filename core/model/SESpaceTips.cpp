// SESpaceTips.cpp - the tips of a space.
#include "model/SESpace.h"

#include "model/ObjectTipRows.h"

#include "settings/CVesStdSetting.h"

using namespace TipRows;

void SESpace::GetObjTips(XList<SObjectTipEx>& tips) const {
  Add(tips, "房间编号", GetCode(), "");
  Add(tips, "房间名称", GetDesc(), "");
  Add(tips, "房间功能", GetUsage(), "");
  Add(tips, "系统分区", GetSysLabel(), "");
  Add(tips, "轴线面积", F2(GetBaseArea()), kUnitM2);
  Add(tips, "使用面积", F2(GetUseAreaM2()), kUnitM2);
  Add(tips, "房间体积", F3(GetVolume()), kUnitM3);
  if (CVesStdSetting::g_stdSet.GetBldgType() == CVesStdSetting::BT_RESIDENTIAL)
    Add(tips, "集中供暖", HasFeature(kHeated) ? "是" : "否", "");
  Add(tips, "楼下相通", HasFeature(kNoFloor) ? "是" : "否", "");
}
