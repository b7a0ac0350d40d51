// CRptOutSettings.h - the chapters a compliance report or a Guangdong calculation book writes, per
// open drawing: a list of chapter titles with a tick state each, chosen in the dialog "输出设置".
//
// Each drawing has one record: a prescriptive and a performance list, filled from the standard's
// rule files, and the Guangdong list. The report reads the records, not the dialog; a title that is
// not in a list counts as ticked.
#pragma once

#include "foundation/XList.h"

#include <memory>
#include <string>
#include <vector>

class AcApDocument;

class CRptOutItem {
public:
  // The state-image numbers of the three-state tree.
  enum State : int { kOff = 1, kPartly = 2, kOn = 3 };
  CRptOutItem(std::string title, int state) : m_sTitle(std::move(title)), m_state(state) {}
  virtual ~CRptOutItem() = default;

  std::string m_sTitle; // the rule item's TITLE
  int m_state = kOn;
};

using CRptOutItemList = std::vector<std::unique_ptr<CRptOutItem>>;

// The compliance report's two lists of one drawing.
class CRptOutItems {
public:
  // Both lists emptied and filled from the rule files.
  void Rebuild();
  // Fills the list of the mode from the standard's rule file: only when the list is empty, the
  // standard names a rule file for the mode and no rule set is current.
  void FillFromRuleFile(bool performance);
  // The state of the first item of that title in the list of the mode; kOn when there is none.
  int GetState(const std::string& title, bool performance) const;
  CRptOutItemList& List(bool performance) { return performance ? m_perf : m_presc; }

private:
  CRptOutItemList m_presc;
  CRptOutItemList m_perf;
};

// The Guangdong book's list of one drawing.
class CRptOutGdItems {
public:
  void SetItems(const std::vector<std::string>& names);
  int GetState(const std::string& title) const;
  CRptOutItemList& List() { return m_items; }

private:
  CRptOutItemList m_items;
};

class CRptOutDoc {
public:
  explicit CRptOutDoc(const AcApDocument* doc) : m_pDoc(doc) {}
  const AcApDocument* m_pDoc;
  CRptOutItems m_items;
  CRptOutGdItems m_gdItems;
};

// The records of the open drawings, at most one each; the reactor deletes a drawing's record when the
// drawing is about to be destroyed.
extern std::vector<std::unique_ptr<CRptOutDoc>> g_RptOutDocs;
// The mode chosen with the dialog's radio buttons: 0 prescriptive, 1 performance.
extern int g_nOutputMode;

// The record of the current drawing, made (with its compliance lists filled) on first use; null
// when no drawing is current.
CRptOutDoc* GetCurRptOutDoc();
// The state of a chapter title in the current drawing's list of the mode (kOn when not listed).
int GetRptOutItemState(const std::string& title, bool performance);
// The state in the current drawing's Guangdong list (kOn when not listed).
int GetRptOutGdItemState(const std::string& title);

// The document-manager reactor that drops a closing drawing's record; attached while the plug-in is
// loaded.
void AttachRptOutDocReactor();
void DetachRptOutDocReactor();
