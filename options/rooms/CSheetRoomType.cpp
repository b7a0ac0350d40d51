// CSheetRoomType.cpp - the room type sheet.
#include "rooms/CSheetRoomType.h"

#include "systems/CAllEnergySetDlg.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"

std::function<bool()> CSheetRoomType::s_loadForYear = [] { return IsLoadForYear(); };

CSheetRoomType::CSheetRoomType() = default;

std::vector<CSheetRoomType::Page> CSheetRoomType::TabsFor(int productCode, bool wholeEnergy, bool loadForYear) {
  std::vector<Page> tabs;
  if (productCode != kPilkProduct) {
    tabs.push_back(kLoad);
    if (wholeEnergy) {
      tabs.push_back(kLight);
    } else {
      tabs.push_back(kSchedule);
      tabs.push_back(kHolidaySchedule);
    }
    return tabs;
  }
  tabs.push_back(kPilk);
  if (loadForYear) {
    tabs.push_back(kSchedule);
    tabs.push_back(kHolidaySchedule);
  }
  if (wholeEnergy)
    tabs.push_back(kLight);
  return tabs;
}

int CSheetRoomType::ProductCode() { return archSet.m_nProductCode; }

bool CSheetRoomType::IsWholeEnergy() {
  TWorkSet* ws = GetCurWorkSet();
  return ws && ws->GetEnType() == kWholeEnergyKind;
}

void CSheetRoomType::AddTabs() {
  const bool whole = IsWholeEnergy();
  m_pageRoomType.m_bWholeEnergy = whole;
  CPropertyPage* pages[] = {&m_pageRoomType, &m_pageSchedule, &m_pageHoliday, &m_pagePilk, &m_pageLight};
  for (Page p : TabsFor(ProductCode(), whole, s_loadForYear()))
    AddPage(pages[p]);
}

void CSheetRoomType::SetRoomType(CPrRoomType* type) {
  m_pRoomType = type;
  const bool whole = IsWholeEnergy();
  m_pageRoomType.m_bWholeEnergy = whole;
  auto showSchedules = [&] {
    for (CPageRoomSchedule* page : {static_cast<CPageRoomSchedule*>(&m_pageSchedule),
                                    static_cast<CPageRoomSchedule*>(&m_pageHoliday)}) {
      page->SetRoomType(type);
      if (page->IsWindow())
        page->ShowAll(0);
    }
  };
  auto showLight = [&] {
    m_pageLight.SetRoomType(type);
    if (type)
      m_pageLight.Show(*type);
  };
  if (ProductCode() != kPilkProduct) {
    m_pageRoomType.SetRoomType(type);
    m_pageRoomType.Show();
    if (whole)
      showLight();
    else
      showSchedules();
    return;
  }
  m_pagePilk.SetRoomType(type);
  m_pagePilk.Show();
  if (s_loadForYear())
    showSchedules();
  if (whole)
    showLight();
}

bool CSheetRoomType::StoreRoomType(CPrRoomType* type, bool withSchedules) {
  if (!type)
    return false;
  const bool whole = IsWholeEnergy();
  m_pageRoomType.m_bWholeEnergy = whole;
  // The pages are stored into a copy, taken only when every page's typed numbers read whole: a
  // refused number leaves the room type as it was, never half of the form.
  CPrRoomType form = *type;
  auto storeSchedules = [&] {
    for (CPageRoomSchedule* page : {static_cast<CPageRoomSchedule*>(&m_pageSchedule),
                                    static_cast<CPageRoomSchedule*>(&m_pageHoliday)}) {
      if (!page->IsWindow())
        continue;
      CPrRoomType* shown = page->GetRoomType();
      page->SetRoomType(&form);
      page->StoreAll();
      page->SetRoomType(shown);
    }
  };
  auto storePages = [&] {
    if (ProductCode() != kPilkProduct) {
      if (!m_pageRoomType.Store(form))
        return false;
      if (whole) {
        if (m_pageLight.IsWindow())
          return m_pageLight.Store(form);
      } else if (withSchedules) {
        storeSchedules();
      }
      return true;
    }
    if (!m_pagePilk.Store(form))
      return false;
    if (s_loadForYear() && withSchedules)
      storeSchedules();
    if (whole && m_pageLight.IsWindow())
      return m_pageLight.Store(form);
    return true;
  };
  if (!storePages())
    return false;
  *type = form;
  return true;
}
