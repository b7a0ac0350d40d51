// CAuditWordDoc.h - the word-processor back-end of the review forms: fields are bookmarks, and every
// operation goes through a word-processor writer.
#pragma once

#include "forms/CAuditDoc.h"

#include "writer/CWordWriter.h"

class CAuditWordDoc : public CAuditDoc {
public:
  CAuditWordDoc() { m_nKind = kWordProcessor; }

  // Starts the word processor and makes a new document from the template.
  bool Open(const std::string& templatePath) override;
  void Show(bool visible) override;
  // Every bookmark of the document, in the word processor's order.
  void GetFieldNames(std::vector<std::string>& names) override;
  // Today's date in the picture at the bookmark; quiet: the date text into the cache.
  int SetDateField(const std::string& field, const std::string& picture) override;
  int SetFieldValue(const std::string& field, const std::string& value, bool red) override;
  // Pastes the clipboard at the bookmark, then goes to the end of the document.
  int PasteAt(const std::string& field) override;
  // The default documents folder becomes the working set's folder, so that the document left to the
  // user lands in the project; then shown (not while quiet).
  void Finish() override;
  // Quits the word processor without saving.
  void Quit() override;
  void Close() override;

  virtual CWordWriter& GetWriter() = 0;
};

// Holds its own writer: the factory's back-end for word-processor templates. The writer lets go of
// the word processor without closing it, so the filled document stays open.
class CAuditWordFileDoc : public CAuditWordDoc {
public:
  CWordWriter& GetWriter() override { return m_writer; }

private:
  CWordWriter m_writer;
};

// Works on a writer that the caller owns and has opened.
class CAuditWordHostDoc : public CAuditWordDoc {
public:
  explicit CAuditWordHostDoc(CWordWriter* writer) : m_pWriter(writer) {}
  CWordWriter& GetWriter() override { return *m_pWriter; }

private:
  CWordWriter* m_pWriter;
};
