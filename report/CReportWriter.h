// CReportWriter.h - the compliance report's writer: the shared word-processor writer plus the
// reference document "ReportRef.doc", whose bookmarked texts the report copies in as notes.
#pragma once

#include "writer/CWordWriter.h"
#include "writer/TemplatePackage.h"

#include <memory>
#include <string>

class CReportWriter : public CWordWriter {
public:
  CReportWriter() = default;
  // Closes the reference document first.
  ~CReportWriter();

  // Once: opens a new document from "ReportRef.doc" found in the installation's folders. True when
  // the reference document is open.
  bool OpenReferenceDocument();
  // Copies the reference document's bookmark into the report at its selection; nothing for an empty
  // name or without the reference document. Errors of the word processor are shown and swallowed.
  void CopyReferenceText(const std::string& bookmark);
  // Closes the reference document without saving and activates the report again.
  void CloseReferenceDocument();

  static constexpr const char* kReferenceDocument = "ReportRef.doc";

private:
  std::shared_ptr<office::Document> m_refDoc;
  bool m_bRefTried = false;
};

