// SEWallTips.cpp - the tips of a wall and of its parts: columns, girders, the fire-barrier bar and
// wall, their fire-barrier bands and the summer inner-surface temperature.
#include "model/SEWall.h"

#include "model/ObjectTipRows.h"
#include "model/SEBandStruct.h"
#include "model/SEColumn.h"
#include "model/SEGirderData.h"

#include <string>

namespace {

const char* const kPartBandGroup = "梁柱分仓带";
const char* const kWallBandGroup = "外墙分仓带";

// What one column row group shows: the names of its K and D rows and the wall's measures of it.
struct ColumnRows {
  const char* kName;
  const char* dName;
  double area;
  double length;
  double bandArea;
};

// What one girder row group shows.
struct GirderRows {
  const char* kindName;
  const char* heightName;
  const char* lengthName;
  const char* areaName;
  const char* kName;
  const char* dName;
  bool withBand;
};

} // namespace

void SEWall::GetObjTips(XList<SObjectTipEx>& tips) const {
  SEMainEnclosure::GetObjTips(tips);
  if (!HasAntiFire())
    return;
  const SEBandStruct band(GetAntiFireStructId(), this, kWallBandGroup);
  GetObjTipsOfAntiFire(tips, band, GetAntiFireArea(true));
}

void SEWall::GetObjTipsOfAntiFire(XList<SObjectTipEx>& tips, const SEStructElement& band, double area) const {
  TipRows::Add(tips, "防火分仓带", "", "");
  TipRows::Add(tips, "    面积", TipRows::F2(area), TipRows::kUnitM2);
  TipRows::Add(tips, "    构造", band.GetStructName(), "");
  TipRows::Add(tips, "    K值", TipRows::F2(band.GetUValue()), TipRows::kUnitK);
  TipRows::Add(tips, "    D值", TipRows::F2(band.GetDValue()), "");
}

void SEWall::AppendInFaceMaxT(XList<SObjectTipEx>& tips, const SEStructElement& part) const {
  TipRows::AppendInnerSurfMaxT(tips, part.GetApplyStruct(), const_cast<SEWall*>(this)->CalOrientType1());
}

namespace {

void ColumnTips(const SEWall& wall, const SEColumn& col, const ColumnRows& r, XList<SObjectTipEx>& tips) {
  TipRows::Add(tips, "柱高", TipRows::F2(col.GetHeight()), TipRows::kUnitM);
  TipRows::Add(tips, "面积", TipRows::F2(r.area), TipRows::kUnitM2);
  TipRows::Add(tips, "构造名称", col.GetStructName(), "");
  TipRows::Add(tips, r.kName, TipRows::F2(col.GetUValue()), TipRows::kUnitK);
  TipRows::Add(tips, r.dName, TipRows::F2(col.GetDValue()), "");
  TipRows::Add(tips, "边长", TipRows::F2(r.length), TipRows::kUnitM);
  if (wall.HasAntiFire()) {
    const SEBandStruct band(col.GetFireStructId(), &col, kPartBandGroup);
    wall.GetObjTipsOfAntiFire(tips, band, r.bandArea);
  }
  wall.AppendInFaceMaxT(tips, col);
}

void GirderTips(const SEWall& wall, const SEGirderData& g, const GirderRows& r, double length, double area,
                double bandArea, XList<SObjectTipEx>& tips) {
  if (!g.IsPresent())
    return;
  TipRows::Add(tips, "构件类型", TipRows::Alias(r.kindName), "");
  TipRows::Add(tips, r.heightName, TipRows::F2(g.GetHeight()), TipRows::kUnitM);
  TipRows::Add(tips, r.lengthName, TipRows::F2(length), TipRows::kUnitM);
  TipRows::Add(tips, r.areaName, TipRows::F2(area), TipRows::kUnitM2);
  TipRows::Add(tips, "构造名称", g.GetStructName(), "");
  TipRows::Add(tips, r.kName, TipRows::F2(g.GetUValue()), TipRows::kUnitK);
  TipRows::Add(tips, r.dName, TipRows::F2(g.GetDValue()), "");
  if (r.withBand && wall.HasAntiFire()) {
    const SEBandStruct band(g.GetFireStructId(), &g, kPartBandGroup);
    wall.GetObjTipsOfAntiFire(tips, band, bandArea);
  }
  wall.AppendInFaceMaxT(tips, g);
}

} // namespace

void SEWall::GetObjTipsOfColuS(XList<SObjectTipEx>& tips) const {
  if (const SEColumn* c = GetStartColumn())
    ColumnTips(*this, *c, {"起点柱K值", "起点柱D值", CalColuSArea(), GetColuSLength(), GetColuSAntiFireA()}, tips);
}

void SEWall::GetObjTipsOfColuE(XList<SObjectTipEx>& tips) const {
  if (const SEColumn* c = GetEndColumn())
    ColumnTips(*this, *c, {"终点柱K值", "终点柱D值", CalColuEArea(), GetColuELength(), GetColuEAntiFireA()}, tips);
}

void SEWall::GetObjTipsOfColuMid(int i, XList<SObjectTipEx>& tips) const {
  const std::vector<SEColumn*>& mids = GetMidColumnLst();
  if (i < 0 || i >= static_cast<int>(mids.size()) || !mids[i])
    return;
  ColumnTips(*this, *mids[i], {"柱子K值", "柱子D值", CalColuMidArea(i), GetColuMidLength(i), GetColuMAntiFireA(i)},
             tips);
}

void SEWall::GetObjTipsOfGirder1(XList<SObjectTipEx>& tips) const {
  GirderTips(*this, *GetGirder(kGirder1), {"梁", "梁高", "梁长", "梁面积", "梁K值", "梁D值", true},
             GetGirderLength(kGirder1), CalGirderArea(kGirder1), GetGirder1AntiFireA(), tips);
}

void SEWall::GetObjTipsOfGirder2(XList<SObjectTipEx>& tips) const {
  GirderTips(*this, *GetGirder(kGirder2), {"板", "板厚", "板长", "板面积", "板K值", "板D值", true},
             GetGirderLength(kGirder2), CalGirderArea(kGirder2), GetGirder2AntiFireA(), tips);
}

void SEWall::GetObjTipsOfGirderBar(XList<SObjectTipEx>& tips) const {
  GirderTips(*this, *GetGirder(kGirderBar),
             {"热桥防火隔离带", "隔离带高", "隔离带长", "隔离带面积", "隔离带K值", "隔离带D值", false},
             GetGirderLength(kGirderBar), CalGirderArea(kGirderBar), 0.0, tips);
}

void SEWall::GetObjTipsOfGirderWall(XList<SObjectTipEx>& tips) const {
  GirderTips(*this, *GetGirder(kGirderWall),
             {"外墙防火隔离带", "隔离带高", "隔离带长", "隔离带面积", "隔离带K值", "隔离带D值", false},
             GetGirderLength(kGirderWall), CalGirderArea(kGirderWall), 0.0, tips);
}
