// SchemaHtml.cpp - the schema documents itself as linked HTML pages: an index of the commands, a
// page per command listing its keywords, a page per keyword with its choices.
//
// For a schema read from D\N.xml (or its cache D\N.PrMgr) the pages lie in D\html\N\: N.htm, the
// command pages "<command>.htm" and the keyword pages "<command>--<keyword>.htm". They link the style
// sheet "../support/qel.css" and the choice pictures "../img/key/<code-word>.png" of the
// installation's D\html\ folder, which the pages do not write.
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrPropertyClass.h"
#include "simulation/SchemaHtmlPages.h"

#include "draftkernel/CMarkup.h"

#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"

#include <filesystem>

namespace {

bool PageExists(const std::string& path) { return FileExists(ResolvePath(path)); }

// A page name from the schema that holds a separator would put the page outside its folder: such a
// page is not written.
bool IsPlainFileName(const std::string& name) { return name.find_first_of("\\/") == std::string::npos; }

void MakeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directory(ResolvePath(path), ec); // an existing folder is no error
}

} // namespace

// ---- Schema ----

std::string CPrMgr::GetFileNameNoPath() const {
  // The last backslash, else (a path of this platform) the last slash.
  std::size_t separator = m_sFileName.rfind('\\');
  if (separator == std::string::npos)
    separator = m_sFileName.rfind('/');
  const std::size_t dot = m_sFileName.rfind('.');
  if (separator == std::string::npos || dot == std::string::npos || dot < separator)
    return {};
  return m_sFileName.substr(separator + 1, dot - separator - 1);
}

std::string CPrMgr::GetBaseDirPath() const {
  const std::string folder = GetPath(m_sFileName);
  const std::string name = GetFileNameNoPath();
  if (name.empty())
    return {};
  if (!m_sHtmlFolder.empty())
    return m_sHtmlFolder + name + "\\";
  if (folder.empty())
    return {};
  return folder + "html\\" + name + "\\";
}

std::string CPrMgr::FindPage(const std::string& page) const {
  if (page.empty())
    return {};
  const std::string base = GetBaseDirPath();
  if (!base.empty() && PageExists(base + page))
    return base + page;
  const std::string folder = GetPath(m_sFileName);
  const std::string name = GetFileNameNoPath();
  if (m_sHtmlFolder.empty() || folder.empty() || name.empty())
    return {};
  const std::string shipped = folder + "html\\" + name + "\\" + page;
  return PageExists(shipped) ? shipped : std::string();
}

std::string CPrMgr::GetBaseDir() const {
  const std::string base = GetBaseDirPath();
  if (!base.empty()) {
    MakeFolder(m_sHtmlFolder.empty() ? GetPath(m_sFileName) + "html" : m_sHtmlFolder);
    MakeFolder(base);
  }
  return base;
}

std::string CPrMgr::GetIndexFileNameNoPath() const {
  const std::string name = GetFileNameNoPath();
  return name.empty() ? std::string() : name + ".htm";
}

void CPrMgr::WriteIndexHtml() const {
  const std::string base = GetBaseDir();
  const std::string name = GetFileNameNoPath();
  if (base.empty() || name.empty())
    return;
  WriteSchemaPage(base + name + ".htm", [&](CStdioFile& file) {
    WriteSchemaPageHead(file, name);
    file.WriteString("<p>对象类型列表：</p>");
    for (const auto& cls : m_classes)
      file.WriteString(StrFormat("<li><a href=\"%s\">%s</a></li>\n", cls->GetSubHtmlFileName(), cls->GetChsName()));
    WriteSchemaPageTail(file);
  });
}

void CPrMgr::WriteSubHtml() const {
  WriteIndexHtml();
  const std::string base = GetBaseDir();
  if (base.empty())
    return;
  for (const auto& cls : m_classes) {
    const std::string page = cls->GetSubHtmlFileName();
    if (page.empty() || !IsPlainFileName(page))
      continue;
    const EPageWrite written = WriteSchemaPage(base + page, [&](CStdioFile& file) {
      WriteSchemaPageHead(file, cls->GetName());
      cls->WriteSubHtml(file, true);
      WriteSchemaPageTail(file);
    });
    if (written == EPageWrite::Failed)
      break;
  }
}

void CPrMgr::WriteHtml() const {
  const std::string folder = GetPath(m_sFileName);
  if (folder.empty())
    return;
  for (const auto& cls : m_classes) {
    if (!IsPlainFileName(cls->GetName()))
      continue;
    const EPageWrite written = WriteSchemaPage(folder + "html\\" + cls->GetName() + ".htm", [&](CStdioFile& file) {
      file.WriteString("<html>\n");
      file.WriteString("<head>\n");
      file.WriteString("\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n");
      file.WriteString("\t<title>" + ReplacedChar(cls->GetName(), '-', ' ') + "</title>\n");
      file.WriteString("\t<link href=\"support/qel.css\" rel=\"stylesheet\" type=\"text/css\">\n");
      file.WriteString("</head>\n");
      file.WriteString("<body>\n");
      cls->WriteHtml(file);
      WriteSchemaPageTail(file);
    });
    if (written == EPageWrite::Failed)
      break;
  }
}

void CPrMgr::Test() {
  const std::string path = CPrDoc::g_sPath + "SYSTEM_IDD.xml";
  CPrMgr schema;
  if (!schema.LoadFromXml(path, true)) {
    AfxMessageBox("错误!");
    return;
  }
  // The copy is written in the code page of the schema files.
  CMarkup xml("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n");
  schema.SaveTo(xml);
  schema.WriteTo(GetPrMgrFileName(path), true, true);
  xml.Save(CPrDoc::g_sPath + "SYSTEM_IDD--1.xml");
}

// ---- Command ----

std::string CPrObjectClass::GetSubHtmlFileName() const {
  return m_sName.find('*') != std::string::npos ? std::string() : m_sName + ".htm";
}

std::string CPrObjectClass::GetWeb() const {
  const std::string found = m_owner ? m_owner->FindPage(GetSubHtmlFileName()) : std::string();
  if (!found.empty())
    return found;
  return m_sWeb;
}

void CPrObjectClass::WriteSubHtml(CStdioFile& file, bool withKeywordPages) const {
  const std::string index = m_owner ? m_owner->GetIndexFileNameNoPath() : std::string();
  const std::string back = StrFormat("<p class=\"returnRef\"><a href=\"%s\">目录</a></p>\n", index);
  file.WriteString(back);
  file.WriteString(StrFormat("    <p class=\"title\">%s</p>\n    <p class=\"context\"> %s</p>\n", m_sChsName, m_sNote));
  for (const auto& property : m_properties)
    file.WriteString(
        StrFormat("<li><a href=\"%s\">%s</a></li>\n", property->GetSubHtmlFileName(), property->GetChsName()));
  file.WriteString(back);
  if (!withKeywordPages)
    return;
  const std::string base = m_owner ? m_owner->GetBaseDir() : std::string();
  if (base.empty())
    return;
  for (const auto& property : m_properties) {
    const std::string page = property->GetSubHtmlFileName();
    if (page.empty() || !IsPlainFileName(page))
      continue;
    const EPageWrite written = WriteSchemaPage(base + page, [&](CStdioFile& keywordFile) {
      WriteSchemaPageHead(keywordFile, property->GetName());
      property->WriteSubHtml(keywordFile);
      WriteSchemaPageTail(keywordFile);
    });
    if (written == EPageWrite::Failed)
      break;
  }
}

void CPrObjectClass::WriteHtml(CStdioFile& file) const {
  file.WriteString(StrFormat("    <p class=\"title\">%s</p>\n    <p class=\"context\"> %s</p>\n", m_sChsName, m_sNote));
  for (const auto& property : m_properties)
    property->WriteHtml(file);
}

// ---- Keyword ----

std::string CPrPropertyClass::GetSubHtmlFileName() const {
  if (m_sName.find('*') != std::string::npos)
    return {};
  const std::string page = ReplacedChar(m_owner->GetName() + "--" + m_sName + ".htm", '/', '_');
  return page.find('*') != std::string::npos ? std::string() : page;
}

std::string CPrPropertyClass::GetWeb() const {
  const CPrMgr* schema = m_owner->GetMgr();
  const std::string found = schema ? schema->FindPage(GetSubHtmlFileName()) : std::string();
  if (!found.empty())
    return found;
  return m_owner->GetWebRef() + "#" + GetAbbreviation();
}

void CPrPropertyClass::WriteChoiceTable(CStdioFile& file, bool withImages) const {
  file.WriteString("\t\t\t<table border=\"1\" class=\"contextTable\">\n");
  file.WriteString("            <tr bgcolor=\"Silver\" class=\"titleTable\">\n");
  file.WriteString("                <td>\n");
  file.WriteString("                    </td>\n");
  file.WriteString("                <td>\n");
  file.WriteString(StrFormat("                    %s</td>\n", m_sChsName));
  file.WriteString("            </tr>\n");
  int number = 0;
  for (const auto& key : m_keys) {
    file.WriteString("            <tr>\n");
    file.WriteString("                <td>\n");
    file.WriteString(StrFormat("                    %d</td>\n", ++number));
    file.WriteString("                <td>\n");
    std::string image;
    if (withImages && IsKeyWithImg())
      image = StrFormat("<br /><img src=\"../img/key/%s.png\" />", key->GetName());
    file.WriteString(StrFormat("                    %s%s</td>\n", key->GetChsName(), image));
    file.WriteString("            </tr>\n");
  }
  file.WriteString("            </table>\n");
}

void CPrPropertyClass::WriteSubHtml(CStdioFile& file) const {
  const std::string back = StrFormat("<p class=\"returnRef\">上一级:<a href=\"%s\">%s</a></p>\n",
                                     m_owner->GetSubHtmlFileName(), m_owner->GetChsName());
  file.WriteString(back);
  file.WriteString(StrFormat("    <p class=\"titleSub\"><a name=%s>%s</a></p>\n    <p class=\"contextSub\"> %s</p>\n",
                             GetAbbreviation(), m_sChsName, m_sNote));
  if (m_type == Choice)
    WriteChoiceTable(file, true);
  file.WriteString(back);
}

void CPrPropertyClass::WriteHtml(CStdioFile& file) const {
  file.WriteString(StrFormat("    <p class=\"titleSub\"><a name=%s>%s</a></p>\n    <p class=\"contextSub\"> %s</p>\n",
                             GetAbbreviation(), m_sChsName, m_sNote));
  if (m_type == Choice)
    WriteChoiceTable(file, false);
}
