// SELinearThermalTips.cpp - the tips of a linear thermal bridge drawn as a strip.
#include "model/SELinearThermal.h"

#include "model/ObjectTipRows.h"

#include "library/CLinearThermalType.h"

void SELinearThermal::GetObjTips(XList<SObjectTipEx>& tips) const {
  TipRows::Add(tips, "线性热桥类型", CLinearThermalType(GetType()).GetTypeChsStr(), "");
  if (GetCode() >= 0 && !GetIndexName().empty())
    TipRows::Add(tips, "索引号", GetIndexName(), "");
  TipRows::Add(tips, "长度", TipRows::F2(GetLength()), "m");
  TipRows::Add(tips, "线性传热系数", TipRows::F2(GetTran()), TipRows::kUnitPsi);
}
