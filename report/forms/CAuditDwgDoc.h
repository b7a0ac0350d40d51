// CAuditDwgDoc.h - the review-form back-end of drawing templates.
//
// A drawing template marks its fields as texts (single-line, multiline or architecture texts) on
// the layer "报审表属性": the text is the field's keyword. Drawing tables on the table layers
// (TableLayers) are filled with the building's windows, openings and constructions while the
// fields are listed. The template is read into a side database; Finish inserts the filled form
// into the current drawing at a point the user picks (the template's origin is its lower-left
// corner). While the keyword-value cache is quiet, values and the date go into the cache and the
// drawing is left alone.
#pragma once

#include "forms/CAuditDoc.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbObjectId.h"

#include <string>
#include <unordered_map>
#include <vector>

class CAuditDwgDoc : public CAuditDoc {
public:
  CAuditDwgDoc();
  ~CAuditDwgDoc() override;

  // Reads the drawing (a ".dwg"/".dwt" name stands for the ".dwx" of that name); false when it
  // does not read.
  bool Open(const std::string& templatePath) override;
  void GetFieldNames(std::vector<std::string>& names) override;
  // The date as "2024年03月05日", into the single-line texts of the field only.
  int SetDateField(const std::string& field, const std::string& picture) override;
  // An empty value erases the field's texts; line breaks become paragraphs of multiline texts;
  // `red` colours the texts red.
  int SetFieldValue(const std::string& field, const std::string& value, bool red) override;
  void Finish() override;

  // The layer of the field texts and the table layers, in the order they are looked up.
  static const char* const kFieldLayer;
  static const std::vector<std::string>& TableLayers();

  AcDbDatabase& SideDatabase() { return m_db; }

private:
  AcDbDatabase m_db;
  std::unordered_map<std::string, std::vector<AcDbObjectId>> m_fields;
};
