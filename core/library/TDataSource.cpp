// TDataSource.cpp - the record of a material.
#include "library/TDataSource.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "library/TMaterial.h"

void TDataSource::operator>>(CArchive& ar) const { ar << m_label << m_doc; }

void TDataSource::operator<<(CArchive& ar) { ar >> m_label >> m_doc; }

std::string TDataSource::GetId() const {
  CMarkup xml;
  if (!xml.SetDoc(m_doc) || !xml.FindElem("root"))
    return m_doc;
  if (!xml.FindChildElem("id"))
    return {};
  return xml.GetChildData();
}

bool TDataSource::SetId(const std::string& id) {
  CMarkup xml;
  xml.SetDoc(m_doc);
  if (!xml.FindElem("root") && !xml.AddElem("root"))
    return false;
  if (!xml.FindChildElem("id") && !xml.AddChildElem("id", id))
    return false;
  m_doc = xml.GetDoc();
  return true;
}

bool TDataSource::SetMat(const TMaterial& mat) {
  CMarkup xml;
  xml.SetDoc(m_doc);
  if (!xml.FindElem("root") && !xml.AddElem("root"))
    return false;
  if (!xml.FindChildElem("mat") && !xml.AddChildElem("mat"))
    return false;
  if (!xml.IntoElem() || !xml.IntoElem())
    return false;
  mat.FormatTo(xml);
  m_doc = xml.GetDoc();
  return true;
}

bool TDataSource::GetMat(TMaterial& mat, std::string* refusal) const {
  CMarkup xml;
  if (!xml.SetDoc(m_doc) || !xml.FindElem("root"))
    return false;
  if (xml.FindChildElem("mat") && xml.IntoElem() && xml.IntoElem())
    return mat.InitFrom(xml, refusal);
  return true;
}
