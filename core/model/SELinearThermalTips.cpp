// SELinearThermalTips.cpp - the tips of a linear thermal bridge drawn as a strip.
#include "model/SELinearThermal.h"

#include "model/ObjectTipRows.h"

#include "library/CLinearThermalType.h"

using namespace TipRows;

void SELinearThermal::GetObjTips(XList<SObjectTipEx>& tips) const {
  Add(tips, "线性热桥类型", CLinearThermalType(GetType()).GetTypeChsStr(), "");
  if (GetCode() >= 0 && !GetIndexName().empty())
    Add(tips, "索引号", GetIndexName(), "");
  Add(tips, "长度", F2(GetLength()), "m");
  Add(tips, "线性传热系数", F2(GetTran()), kUnitPsi);
}
