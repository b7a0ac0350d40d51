// TDataSource.h - the record of a material: a snapshot of it as it stood in the library it came
// from, so that a project's material grid can show which values were changed.
//
// The document is an XML text: root element "root" with the optional child "id" (the id of the
// grid row) and the child "mat" holding one material in its XML form.
#pragma once

#include <string>

class CArchive;
class TMaterial;

class TDataSource {
public:
  TDataSource() = default;
  TDataSource(const TDataSource&) = default;
  TDataSource& operator=(const TDataSource&) = default;
  virtual ~TDataSource() = default;

  bool operator==(const TDataSource& other) const {
    return m_doc == other.m_doc && m_label == other.m_label;
  }
  bool operator!=(const TDataSource& other) const { return !(*this == other); }

  // Stores / loads the label and the document as archive texts.
  void operator>>(CArchive& ar) const;
  void operator<<(CArchive& ar);

  // The text of the "id" child of "root"; the whole document when it is not XML or has no "root";
  // empty when "root" has no "id".
  std::string GetId() const;
  // Adds "root" when missing and, when "root" has no "id", an "id" with the text (an existing one
  // is left unchanged). False, document unchanged, when "root" cannot be entered.
  bool SetId(const std::string& id);
  // Writes the material's XML form into "root\mat" (both added when missing). False, document
  // unchanged, when they cannot be entered.
  bool SetMat(const TMaterial& mat);
  // Reads the material's XML form from "root\mat"; false when the document is not XML or has no
  // "root", or when a number of the material is not one finite number (`mat` unchanged then and
  // `refusal` naming the field and the text).
  bool GetMat(TMaterial& mat, std::string* refusal = nullptr) const;

  const std::string& GetLabel() const { return m_label; }
  void SetLabel(std::string label) { m_label = std::move(label); }
  const std::string& GetDoc() const { return m_doc; }
  void SetDoc(std::string doc) { m_doc = std::move(doc); }

private:
  std::string m_label;
  std::string m_doc;
};
