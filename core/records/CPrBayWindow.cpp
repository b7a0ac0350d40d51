// CPrBayWindow.cpp - the bay-window slab ids in the opening xrecord.
#include "records/CPrBayWindow.h"

#include "records/COpeningXrecData.h"
#include "records/QelPrBayWindow.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

namespace {
template <class F>
void ChangeBay(AcDbEntity* entity, F change) {
  ChangeRecord<QelPrBayWindow, tagPrBayWindow>(entity, change);
}

tagPrBayWindow ReadBay(const AcDbEntity* entity) { return ReadRecord<QelPrBayWindow, tagPrBayWindow>(entity); }
} // namespace

void tagPrBayWindow::_GetDataFrom(const AcDbEntity* entity) {
  COpeningXrecData xrec;
  if (!xrec.GetFrom(entity))
    return;
  m_lBottomSlabStructID = StoredStructId(xrec.m_sBottomSlabID, m_lBottomSlabStructID);
  m_lSideSlabStructID = StoredStructId(xrec.m_sSideSlabID, m_lSideSlabStructID);
  m_lTopSlabStructID = StoredStructId(xrec.m_sTopSlabID, m_lTopSlabStructID);
}

void tagPrBayWindow::_SetDataTo(AcDbEntity* entity) const {
  COpeningXrecData xrec;
  xrec.GetFrom(entity); // keeps the items of the other records
  xrec.m_sBottomSlabID = StrFormat("%ld", m_lBottomSlabStructID);
  xrec.m_sSideSlabID = StrFormat("%ld", m_lSideSlabStructID);
  xrec.m_sTopSlabID = StrFormat("%ld", m_lTopSlabStructID);
  xrec.SetTo(entity);
}

void CPrBayWindow::ClearData() {
  CPrWindow::ClearData();
  tagPrBayWindow::ClearData();
}

void CPrBayWindow::GetDataFrom(const AcDbEntity* entity) {
  CPrWindow::GetDataFrom(entity);
  tagPrBayWindow::_GetDataFrom(entity);
}

void CPrBayWindow::SetDataTo(AcDbEntity* entity) const {
  CPrWindow::SetDataTo(entity);
  tagPrBayWindow::_SetDataTo(entity);
}

long CPrBayWindow::GetBottomSlabStructID(const AcDbEntity* entity) { return ReadBay(entity).m_lBottomSlabStructID; }
long CPrBayWindow::GetSideSlabStructID(const AcDbEntity* entity) { return ReadBay(entity).m_lSideSlabStructID; }
long CPrBayWindow::GetTopSlabStructID(const AcDbEntity* entity) { return ReadBay(entity).m_lTopSlabStructID; }
void CPrBayWindow::SetBottomSlabStructID(AcDbEntity* entity, long id) {
  ChangeBay(entity, [&](tagPrBayWindow& d) { d.m_lBottomSlabStructID = id; });
}
void CPrBayWindow::SetSideSlabStructID(AcDbEntity* entity, long id) {
  ChangeBay(entity, [&](tagPrBayWindow& d) { d.m_lSideSlabStructID = id; });
}
void CPrBayWindow::SetTopSlabStructID(AcDbEntity* entity, long id) {
  ChangeBay(entity, [&](tagPrBayWindow& d) { d.m_lTopSlabStructID = id; });
}
