// CAuditDoc.h - the document back-end of a review-form fill.
//
// The same form filler fills word-processor templates (fields are bookmarks), spreadsheet templates
// (fields are defined names) and drawing templates (fields are texts on a marked layer). A back-end
// hides the kind: it opens the template, lists its field names, writes values, dates and value rows
// into fields, pastes the clipboard at a field, and ends (Finish) or abandons (Quit) the fill.
//
// One fill: CreateAuditDoc (which opens), GetFieldNames, any number of SetDateField, SetFieldValue,
// SetFieldTable and at most one PasteAt, then Finish or, after an error, Quit; after a quiet fill
// also Close; last the destructor. While the keyword-value cache is quiet, values and dates go into
// the cache under the field name instead of the document, and nothing is shown.
#pragma once

#include <string>
#include <vector>

class CRptEnergyData;

class CAuditDoc {
public:
  enum Kind { kDrawing = 0, kSpreadsheet = 1, kWordProcessor = 2 };

  CAuditDoc() = default;
  CAuditDoc(const CAuditDoc&) = delete;
  CAuditDoc& operator=(const CAuditDoc&) = delete;
  virtual ~CAuditDoc() = default;

  virtual bool Open(const std::string& templatePath);
  virtual void Show(bool visible);
  virtual void GetFieldNames(std::vector<std::string>& names);
  virtual int SetDateField(const std::string& field, const std::string& picture);
  virtual int SetFieldValue(const std::string& field, const std::string& value, bool red);
  // Writes the values from (row, column) of the sheet on, along the row (direction 1) or the column
  // (direction 2). The base writes nothing and answers 1.
  virtual int SetFieldTable(const std::vector<std::string>& values, int sheet, int row, int col, int direction);
  virtual int PasteAt(const std::string& field);
  // Shows the document, or keeps it hidden while the cache is quiet.
  virtual void Finish();
  virtual void Quit();
  virtual void Close();

  CRptEnergyData* m_pOwner = nullptr; // the run that drives the back-end; not owned
  int m_nKind = kDrawing;
};

// Today's date as the review forms store it: "2024年03月05日" (the office programs' clock).
std::string AuditDateText();

// The back-end for a template by its extension (without regard to case): ".doc"/".dot" the word
// processor, ".xls"/".xlt" the spreadsheet program, ".dwx" (and ".dwg"/".dwt", read from the ".dwx"
// of that name) the drawing; it has opened the template. Null, with nothing left open, for any other
// extension, for a template that is missing or cannot be read, or when the program cannot be started.
CAuditDoc* CreateAuditDoc(const std::string& templatePath);
