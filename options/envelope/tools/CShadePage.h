// CShadePage.h - a page of the shading type sheet: the fields of one kind of external shading
// device, filled from a shading type record and stored back into one.
//
// Every page shows the record it is given; storing takes the page's fields into the part of the
// record of the page's kind (the other parts stay as they are) and sets the record's kind. The
// remark and the manufacturer are one pair per record, kept with the given-coefficient part
// (Desc, ManuInfo), which every page with those fields shows and stores. Numbers are shown with
// "%g"; a field that is not a number refuses the store with the data exchange's message and leaves
// the record as it was. The button "η*" (10060) opens the help on the baffle's transmittance.
#pragma once

#include "ui/CDataExchange.h"
#include "ui/CPropertyPage.h"

#include <string>

class CPrExtShadeData;

// Reads a page's fields for a store. A field that is not a number fails the read: with the data
// exchange's message and the focus on it, or, `quiet`, without either.
class CShadeFieldReader {
public:
  CShadeFieldReader(CWnd* page, bool quiet) : m_page(page), m_quiet(quiet), m_dx(page, true) {}
  double Number(int id);
  bool Checked(int id) const;
  std::string Text(int id) const;
  bool Failed() const { return m_failed; }

private:
  CWnd* m_page;
  bool m_quiet;
  CDataExchange m_dx;
  bool m_failed = false;
};

class CShadePage : public CPropertyPage {
public:
  static constexpr int IDC_ETA_HELP = 10060;

  CShadePage(UINT templateId, int kind) : CPropertyPage(templateId), m_kind(kind) {}

  // The kind of device the page edits (0 none, 1 plate, 2 louvre, 3 given coefficients).
  int GetKind() const { return m_kind; }
  void SetRecord(CPrExtShadeData* record) { m_pRecord = record; }
  CPrExtShadeData* GetRecord() const { return m_pRecord; }

  // Fills the fields from the page's record (nothing without one, or before the page exists).
  void ShowRecord();
  // Fills the fields from `record`.
  virtual void Show(const CPrExtShadeData& record) { (void)record; }
  // The fields into `record` and its kind set; false, `record` untouched, when a field is not a
  // number (the message shown).
  bool Store(CPrExtShadeData& record);

protected:
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The page's part of `record` from its fields; the kind is set by Store.
  virtual bool StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) {
    (void)record;
    return !in.Failed();
  }
  // The page's values stored into a fresh record and shown again from it, so that derived fields
  // follow and values the record refuses fall back to the fresh record's (the focus left a field
  // that needs it). A field that is not a number leaves the page as it is, without a message.
  void Reshow();

  void SetNumber(int id, double value);
  // The remark and the manufacturer of the record into these fields, and back.
  void ShowRemarks(const CPrExtShadeData& record, int remarkId, int makerId);
  static void StoreRemarks(CPrExtShadeData& record, const CShadeFieldReader& in, int remarkId, int makerId);

private:
  int m_kind;
  CPrExtShadeData* m_pRecord = nullptr;
};
