// PrDocTestSchema.h - a small simulation input schema for the document, object, BDL and row-data
// tests, and helpers to look at a document's tree.
//
// Commands, in schema order:
//   DAY-SCHEDULE   日时间表  group 时间表, named, TYPE (Choice, not written), HOURS and VALUES repeated
//                            and required (up to 24 groups); tag DAY-SCHEDULE
//   WEEK-SCHEDULE  周时间表  group 时间表, named, DAYS and DAY-SCHEDULE (refers to tag DAY-SCHEDULE)
//                            repeated and required; tag WEEK-SCHEDULE
//   SCHEDULE       年时间表  group 时间表, named, THRU (Date) and WEEK-SCHEDULE repeated and required
//   SYSTEM         空调系统  group 系统, named, required; SYSTEM-TYPE (Choice, default PSZ),
//                            HEAT-SOURCE (Choice, conditional defaults), FAN-SCH (refers to tag
//                            SCHEDULE), SUPPLY-T (Real, list of 3 values)
//   SYSTEM-VAV     变风量系统 group 系统, named, writes the command SYSTEM (TrueName)
//   PLANT-PARAMETERS 机房参数 no group, one object (MaxCount 1), not named; ELEC-COST (Real)
//   DAY-RESET-SCH  重设时间表 group 重设, named; TYPE, SUPPLY-HI, SUPPLY-LO
//   LONG-NAMED     八个汉字的长名称  group 系统, named: a caption of 8 Chinese characters (16 bytes)
#pragma once

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"

#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <string>

inline const char* PrDocTestSchemaXml() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<root Name="测试系统">
<UnitTable>
<UnitConvertion IPUnit="F" SIUnit="℃" Multiplier="0.55555555555555556" Plus="-32"/>
</UnitTable>
<CKCs>
<CKC Name="END"/>
</CKCs>
<Objects>
<Object Name="DAY-SCHEDULE" ChsName="日时间表" MaxCount="0" MaxRepeatCount="24" NeedName="true" Group="时间表">
<References><Reference Name="DAY-SCHEDULE"/></References>
<Propertys>
<Property Name="TYPE" ChsName="类型" OutputBdl="false" Type="Choice">
<Keys><Key Name="FRACTION" ChsName="分数"/><Key Name="TEMP" ChsName="温度"/><Key Name="RADT" ChsName="辐射温度"/></Keys>
</Property>
<Property Name="HOURS" ChsName="时刻" Required="true" MaxCount="2" Repeat="true" Type="Int" Minimum="1" Maximum="24"/>
<Property Name="VALUES" ChsName="值" Required="true" MaxCount="24" Repeat="true" Type="Real"/>
</Propertys>
</Object>
<Object Name="WEEK-SCHEDULE" ChsName="周时间表" MaxCount="0" MaxRepeatCount="8" NeedName="true" Group="时间表">
<References><Reference Name="WEEK-SCHEDULE"/></References>
<Propertys>
<Property Name="DAYS" ChsName="星期" Required="true" MaxCount="2" Repeat="true" Type="Text"/>
<Property Name="DAY-SCHEDULE" ChsName="日时间表" Required="true" Repeat="true" Type="ObjectList" ObjectList="DAY-SCHEDULE"/>
</Propertys>
</Object>
<Object Name="SCHEDULE" ChsName="年时间表" MaxCount="0" MaxRepeatCount="12" NeedName="true" Group="时间表">
<References><Reference Name="SCHEDULE"/></References>
<Propertys>
<Property Name="THRU" ChsName="截止日期" Required="true" Repeat="true" Type="Date"/>
<Property Name="WEEK-SCHEDULE" ChsName="周时间表" Required="true" Repeat="true" Type="ObjectList" ObjectList="WEEK-SCHEDULE"/>
</Propertys>
</Object>
<Object Name="SYSTEM" ChsName="空调系统" MaxCount="0" MaxRepeatCount="1" Required="true" NeedName="true" Group="系统">
<References><Reference Name="SYSTEM"/></References>
<Propertys>
<Property Name="SYSTEM-TYPE" ChsName="系统类型" Required="true" Type="Choice" Default="PSZ">
<Keys><Key Name="PSZ" ChsName="单区"/><Key Name="PVAVS" ChsName="变风量"/><Key Name="PTAC" ChsName="窗机"/></Keys>
</Property>
<Property Name="HEAT-SOURCE" ChsName="热源" Type="Choice">
<Defaults>
<Default Value="HOT-WATER"><Conditions><Condition PropertyName="SYSTEM-TYPE" PropertyValue="PVAVS"/></Conditions></Default>
<Default Value="ELECTRIC"><Conditions><Condition PropertyName="SYSTEM-TYPE" PropertyValue="PTAC"/><Condition PropertyName="SYSTEM-TYPE" PropertyValue="PSZ"/></Conditions></Default>
<Default Value="NEVER"><Conditions/></Default>
</Defaults>
<Keys><Key Name="HOT-WATER" ChsName="热水"/><Key Name="ELECTRIC" ChsName="电"/></Keys>
</Property>
<Property Name="FAN-SCH" ChsName="风机时间表" Type="ObjectList" ObjectList="SCHEDULE"/>
<Property Name="SUPPLY-T" ChsName="送风温度" MaxCount="3" Type="Real"/>
</Propertys>
</Object>
<Object Name="SYSTEM-VAV" TrueName="SYSTEM" ChsName="变风量系统" MaxCount="0" NeedName="true" Group="系统">
<Propertys>
<Property Name="SYSTEM-TYPE" ChsName="系统类型" Type="Choice" Default="PVAVS"/>
</Propertys>
</Object>
<Object Name="PLANT-PARAMETERS" ChsName="机房参数" MaxCount="1">
<Propertys>
<Property Name="ELEC-COST" ChsName="电价" Type="Real" Required="true" Default="0.5"/>
</Propertys>
</Object>
<Object Name="DAY-RESET-SCH" ChsName="重设时间表" MaxCount="0" NeedName="true" Group="重设">
<Propertys>
<Property Name="TYPE" ChsName="类型" Type="Choice">
<Keys><Key Name="TEMP" ChsName="温度"/><Key Name="RATIO" ChsName="比例"/></Keys>
</Property>
<Property Name="SUPPLY-HI" ChsName="送风上限" Type="Real"/>
<Property Name="SUPPLY-LO" ChsName="送风下限" Type="Real"/>
</Propertys>
</Object>
<Object Name="LONG-NAMED" ChsName="八个汉字的长名称" MaxCount="0" NeedName="true" Group="系统"/>
</Objects>
</root>
)";
}

// The schema above, read as the program reads its schema files.
inline void LoadPrDocTestSchema(CPrMgr& schema) {
  CMarkup xml(PrDocTestSchemaXml());
  ASSERT_TRUE(schema.LoadFrom(xml));
}

// The tree as lines "<depth blanks><kind>:<show name>", kinds G group, C class, O object, N none.
inline std::string TreeShape(const CPrDocNode& node, int depth = 0) {
  std::string text;
  if (depth > 0) {
    const char* kind = node.IsGroup() ? "G" : node.IsClass() ? "C" : node.IsObject() ? "O" : "N";
    text += std::string(static_cast<std::size_t>(2 * (depth - 1)), ' ') + kind + ":" + node.GetShowName() + "\n";
  }
  for (int i = 0; i < node.GetChildCount(); ++i)
    text += TreeShape(*node.GetChild(i), depth + 1);
  return text;
}

// The document's XML text.
inline std::string DocXml(const CPrDoc& doc) {
  CMarkup xml;
  doc.SaveTo(xml);
  return xml.GetDoc();
}

// The values of an object's properties in order, as "KEYWORD=value" joined with ";".
inline std::string PropList(const CPrObject& obj) {
  std::string text;
  for (int i = 0; i < obj.GetPropertyCount(); ++i) {
    const CPrProperty& p = *obj.GetProperty(i);
    text += (i ? ";" : "") + p.GetClass().GetName() + "=" + p.GetValue();
  }
  return text;
}
