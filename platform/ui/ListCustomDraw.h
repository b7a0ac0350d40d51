// ListCustomDraw.h - custom draw of list controls: the NM_CUSTOMDRAW notification through which a
// list's parent chooses the text and background colours of a row or of one cell as the list paints.
//
// A paint sends the stages in this order (the payload is an NMLVCUSTOMDRAW):
//   CDDS_PREPAINT                    once; the parent's answer CDRF_NOTIFYITEMDRAW asks for rows
//   CDDS_ITEMPREPAINT                per row (nmcd.dwItemSpec), clrText and clrTextBk preset to the
//                                    list's colours; what the parent leaves there paints the row;
//                                    its answer CDRF_NOTIFYSUBITEMDRAW asks for the row's cells
//   CDDS_ITEMPREPAINT | CDDS_SUBITEM per cell of that row (iSubItem the column), preset to the
//                                    row's colours
// A parent that does not answer (result 0, CDRF_DODEFAULT) gets the list's own colours everywhere.
// CLR_DEFAULT in a colour means the list's own colour of that kind.
#pragma once

#include "ui/UiDefs.h"

#include <cstdint>

constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);

constexpr UINT CDDS_PREPAINT = 0x00000001;
constexpr UINT CDDS_ITEM = 0x00010000;
constexpr UINT CDDS_SUBITEM = 0x00020000;
constexpr UINT CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;

constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;

constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct NMCUSTOMDRAW {
  NMHDR hdr;
  UINT dwDrawStage = 0;
  std::uintptr_t dwItemSpec = 0;
};

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = CLR_DEFAULT;
  COLORREF clrTextBk = CLR_DEFAULT;
  int iSubItem = 0;
};
