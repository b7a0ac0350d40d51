// EnvelopeStructPages.cpp - the group lists of the envelope construction pages.
#include "project/EnvelopeStructPages.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

std::vector<std::string> CExtStructPage::Groups(const TWorkSet* ws) {
  std::vector<std::string> groups = {"屋顶"};
  if (CVesStdSetting::g_stdSet.HasSideRoof() && !(ws && ws->IfUseAntiFireBar(1)))
    groups.push_back("周边屋顶");
  for (const char* g : {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "挑空楼板", "凸窗侧板", "凸窗顶板", "凸窗底板"})
    groups.push_back(g);
  return groups;
}

CExtStructPage::CExtStructPage(TWorkSet* ws) : TEnvelopeStructPage(ws, Groups(ws), "外围护结构") {}

CBalStructPage::CBalStructPage(TWorkSet* ws) : TEnvelopeStructPage(ws, {"接触室外顶板", "接触室外底板", "栏板"}, "封闭阳台构造") {}

CAntiFireStructPage::CAntiFireStructPage(TWorkSet* ws) : TEnvelopeStructPage(ws, {"外墙分仓带", "梁柱分仓带"}, "防火分仓带") {}

CAntiFireBarStructPage::CAntiFireBarStructPage(TWorkSet* ws)
    : TEnvelopeStructPage(ws, {"屋顶防火隔离带", "外墙防火隔离带", "热桥防火隔离带"}, "防火隔离带") {}

std::vector<std::string> CInnerStructPage::Groups() {
  std::vector<std::string> groups = {"户墙", "分户墙", "内墙", "控温与非控温空间隔墙", "楼板", "控温与非控温空间楼板"};
  if (CVesStdSetting::g_stdSet.IfShowOpeningGrdTopFlr())
    groups.push_back("与室外连通的地下室顶板");
  return groups;
}

CInnerStructPage::CInnerStructPage(TWorkSet* ws) : TEnvelopeStructPage(ws, Groups(), "内围护结构") {}
