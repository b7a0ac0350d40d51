// CSheetShadeType.h - the pages of the shading type dialog in one sheet without tabs: the page
// always follows the kind of the record shown.
//
// Pages, in this order: no shading, flat plate, louvre, given coefficients. The louvre page is the
// slat form (CPageShutterShade2) when the applied standard's external-shading method is neither 0
// nor 2. Showing a record activates the page of its kind and then locks all four pages: a page
// chosen any other way (its tab, the keyboard) gives way at once to the page that was active, by a
// posted PSM_SETCURSEL.
#pragma once

#include "tools/CShadePages.h"

#include "ui/CPropertySheet.h"

#include <set>

class CPrExtShadeData;

class CSheetShadeType : public CPropertySheet {
public:
  static constexpr int kPageCount = 4;

  CSheetShadeType();

  // Whether a standard's external-shading method takes the slat form of the louvre page.
  static bool UsesSlatPage(int method) { return method != 0 && method != 2; }
  // The page of a kind of device (a kind outside 0..3 has the page of no shading).
  static int PageOfKind(int kind);

  // Adds the four pages, the louvre page by the applied standard; before the sheet is created.
  void AddPages();
  // Hands every page the record, activates and fills the page of its kind (null: the pages keep
  // what they show) and locks the pages.
  void ShowRecord(CPrExtShadeData* record);
  // The active page's fields into `record`, whose kind becomes the page's; false (`record`
  // untouched) when a field is not a number.
  bool StoreShown(CPrExtShadeData& record);

  CShadePage* ShadePage(int index) const { return dynamic_cast<CShadePage*>(GetPage(index)); }
  bool IsLocked(int index) const { return m_locked.count(index) != 0; }

protected:
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  CPageNonShade m_none;
  CPageSlabShade m_slab;
  CPageShutterShade m_shutter;
  CPageShutterShade2 m_shutter2;
  CPageInputShade m_input;
  std::set<int> m_locked;
};
