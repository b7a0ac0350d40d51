// Workbook.cpp - sheets, names and styles of a workbook, and its files.
#include "office/Workbook.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/OoxmlPackage.h"
#include "office/XlsxFile.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/Text.h"

namespace office {

namespace {
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return AsciiLower(path.substr(dot));
}
} // namespace

Workbook::~Workbook() = default;

void Workbook::Load(const std::string& path) {
  const std::string file = FindOfficePackage(path, {".xltx", ".xlsx"});
  if (file.empty())
    throw OfficeError(path + ": no such workbook or template");
  OoxmlPackage package;
  std::string error;
  if (!package.Load(file, error)) {
    std::string head;
    ReadFileBytes(file, head);
    if (head.compare(0, 4, "\xD0\xCF\x11\xE0") == 0)
      error = file + ": a legacy binary workbook; save it as .xlsx or .xltx";
    throw OfficeError(error);
  }
  if (!XlsxFile::Read(package, *this, error))
    throw OfficeError(file + ": " + error);
  m_saved = true;
}

std::string Workbook::SavePathFor(const std::string& path, int fileFormat) {
  const std::string ext = ExtensionOf(path);
  const size_t dot = ext.empty() ? path.size() : path.size() - ext.size();
  if (ext == ".xls" || ext.empty())
    return path.substr(0, dot) + (fileFormat == 54 ? ".xltx" : ".xlsx");
  if (ext == ".xlt")
    return path.substr(0, dot) + ".xltx";
  return path;
}

void Workbook::SaveAs(const std::string& path, int fileFormat) {
  if (m_closed)
    throw OfficeError("the workbook is closed");
  const std::string target = SavePathFor(ResolvePath(path), fileFormat);
  const bool asTemplate = fileFormat == 54 || EndsWithNoCase(target, ".xltx");
  OoxmlPackage package;
  std::string error;
  if (!XlsxFile::Write(*this, asTemplate, package, error) || !package.Save(target, error))
    throw OfficeError(error);
  m_path = target;
  m_name = PathFileName(target);
  m_saved = true;
}

void Workbook::Close(bool saveChanges) {
  if (m_closed)
    return;
  if (saveChanges && !m_path.empty() && !m_saved)
    SaveAs(m_path);
  // The program may hold the only reference to this object: forgetting it is the last step.
  auto* app = m_app;
  MarkClosed();
  if (app)
    app->Forget(this);
}

Worksheet& Workbook::Sheet(int index) {
  if (index < 1 || index > SheetCount())
    throw OfficeError("Worksheets.Item(" + std::to_string(index) + "): the workbook has " +
                      std::to_string(SheetCount()) + " sheets");
  return *m_sheets[index - 1];
}

Worksheet& Workbook::Sheet(const std::string& name) {
  for (auto& s : m_sheets)
    if (EqualsNoCase(s->Name(), name))
      return *s;
  throw OfficeError("Worksheets.Item(\"" + name + "\"): no such sheet");
}

bool Workbook::IsFreeSheetName(const std::string& name, const Worksheet* except) const {
  for (const auto& s : m_sheets)
    if (s.get() != except && EqualsNoCase(s->Name(), name))
      return false;
  return true;
}

Worksheet& Workbook::AddSheet(const std::string& name) {
  std::string n = name;
  for (int k = SheetCount() + 1; n.empty(); ++k)
    if (IsFreeSheetName("Sheet" + std::to_string(k)))
      n = "Sheet" + std::to_string(k);
  auto sheet = std::make_unique<Worksheet>(this, "");
  sheet->SetName(n);
  m_sheets.push_back(std::move(sheet));
  Touch();
  return *m_sheets.back();
}

const DefinedName& Workbook::NameItem(int index) const {
  if (index < 1 || index > NameCount())
    throw OfficeError("Names.Item(" + std::to_string(index) + "): no such name");
  return m_names[index - 1];
}

void Workbook::AddName(const std::string& name, const std::string& refersTo) {
  // A name local to a sheet is written "Sheet!Name".
  const size_t bang = name.rfind('!');
  const std::string local = bang == std::string::npos ? name : name.substr(bang + 1);
  if (local.empty() || local.find_first_of(" !'\"=:") != std::string::npos ||
      (bang != std::string::npos && IsFreeSheetName(name.substr(0, bang))))
    throw OfficeError("Names.Add: \"" + name + "\" is not a valid name");
  std::string sheet;
  CellArea area;
  if (!ParseSheetReference(refersTo, sheet, area))
    throw OfficeError("Names.Add: \"" + refersTo + "\" is not a cell reference");
  const std::string text = "=" + SheetReference(sheet, area);
  for (auto& n : m_names)
    if (EqualsNoCase(n.name, name)) {
      n.refersTo = text;
      Touch();
      return;
    }
  m_names.push_back({name, text});
  Touch();
}

SheetRange Workbook::RefersToRange(int index) {
  const DefinedName& n = NameItem(index);
  std::string sheet;
  CellArea area;
  if (!ParseSheetReference(n.refersTo, sheet, area))
    throw OfficeError("Name \"" + n.name + "\": refers to no cell area (" + n.refersTo + ")");
  return Sheet(sheet).Area(area);
}

uint32_t Workbook::InternStyle(const CellStyle& s) {
  for (size_t i = 0; i < m_styles.size(); ++i)
    if (m_styles[i] == s)
      return static_cast<uint32_t>(i);
  m_styles.push_back(s);
  return static_cast<uint32_t>(m_styles.size() - 1);
}

} // namespace office
