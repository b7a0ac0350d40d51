// RunningPrograms.cpp - the table of running office programs and the documents they leave behind.
#include "office/RunningPrograms.h"

#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/WordApp.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <algorithm>
#include <filesystem>

namespace office {
namespace {

// Programs started and not yet quit, oldest first, one table per kind.
template <class App> std::vector<std::shared_ptr<App>>& Running() {
  static std::vector<std::shared_ptr<App>> running;
  return running;
}

template <class App> std::shared_ptr<App> Start() {
  std::shared_ptr<App> app(App::Create());
  if (app)
    Running<App>().push_back(app);
  return app;
}

template <class App> std::shared_ptr<App> Find(const App* app) {
  for (const auto& a : Running<App>())
    if (a.get() == app)
      return a;
  return nullptr;
}

template <class App> void Forget(const App* app) {
  auto& r = Running<App>();
  r.erase(std::remove_if(r.begin(), r.end(), [&](const auto& a) { return a.get() == app; }), r.end());
}

// The file name of a path without its extension.
std::string Stem(const std::string& path) {
  std::string name = PathFileName(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.erase(dot);
  return name;
}

// `base` + `ext` inside `folder`, or with "(2)", "(3)" ... before the extension when a file of that
// name exists; false when the name would leave the folder.
bool FreeFileName(const std::string& folder, const std::string& base, const std::string& ext, std::string& out) {
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? base + ext : base + "(" + std::to_string(n) + ")" + ext;
    std::string path;
    if (!ResolveInside(folder, name, path))
      return false;
    if (!FileExists(path) && !DirExists(path)) {
      out = path;
      return true;
    }
  }
}

// The folder a program saves into: its default documents folder (relative to the working folder),
// else the working folder.
std::string SaveFolder(const std::string& defaultPath) {
  std::error_code ec;
  const std::filesystem::path folder =
      defaultPath.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(defaultPath, ec);
  return ec ? defaultPath : folder.string();
}

// What the document or workbook holds that the user has not got as a file: changes since it was
// last saved, or the content of the template it was made from.
template <class Doc> bool HasUnsavedContent(const Doc& d, const std::string& templatePath) {
  return !d.Saved() || (d.FullName().empty() && !templatePath.empty());
}

// The name a file left to the user takes: that of the file or template it came from, else its own.
template <class Doc> std::string LeftName(const Doc& d, const std::string& templatePath) {
  if (!d.FullName().empty())
    return Stem(d.FullName());
  if (!templatePath.empty())
    return Stem(templatePath);
  return d.Name();
}

template <class Doc, class SaveFn>
LeftDocument SaveOne(Doc& d, const std::string& templatePath, const std::string& folder, const char* ext,
                     SaveFn save) {
  LeftDocument left;
  left.name = d.Name();
  std::string path;
  if (!FreeFileName(folder, LeftName(d, templatePath), ext, path)) {
    left.error = folder + ": no file name for \"" + LeftName(d, templatePath) + "\"";
    return left;
  }
  try {
    save(path);
    left.path = path;
  } catch (const OfficeError& e) {
    left.error = e.what();
  }
  return left;
}

void Print(const std::vector<LeftDocument>& left, const char* kind) {
  for (const LeftDocument& l : left) {
    if (l.error.empty())
      adsout << "\n已保存" << kind << " " << l.path;
    else
      adsout << "\n" << kind << " " << l.name << " 保存失败: " << l.error;
  }
}

} // namespace

std::shared_ptr<WordApp> StartWordApp() { return Start<WordApp>(); }
std::shared_ptr<ExcelApp> StartExcelApp() { return Start<ExcelApp>(); }

std::shared_ptr<WordApp> ActiveWordApp() {
  return Running<WordApp>().empty() ? nullptr : Running<WordApp>().back();
}

std::shared_ptr<ExcelApp> ActiveExcelApp() {
  return Running<ExcelApp>().empty() ? nullptr : Running<ExcelApp>().back();
}

std::shared_ptr<WordApp> FindRunning(const WordApp* app) { return Find(app); }
std::shared_ptr<ExcelApp> FindRunning(const ExcelApp* app) { return Find(app); }

int RunningProgramCount() {
  return static_cast<int>(Running<WordApp>().size() + Running<ExcelApp>().size());
}

void QuitProgram(WordApp& app) {
  // The table may hold the program's only reference, and a program its documents' only ones: both
  // are held here until the program has closed them.
  const std::shared_ptr<WordApp> keep = Find(&app);
  Forget(&app);
  std::vector<std::shared_ptr<Document>> docs;
  for (int i = 1; i <= app.DocumentCount(); ++i)
    docs.push_back(app.DocumentItem(i));
  app.Quit(0);
}

void QuitProgram(ExcelApp& app) {
  const std::shared_ptr<ExcelApp> keep = Find(&app);
  Forget(&app);
  std::vector<std::shared_ptr<Workbook>> books;
  for (int i = 1; i <= app.WorkbookCount(); ++i)
    books.push_back(app.WorkbookItem(i));
  app.Quit();
}

void QuitAllPrograms() {
  const auto words = Running<WordApp>();
  const auto books = Running<ExcelApp>();
  for (const auto& a : words)
    QuitProgram(*a);
  for (const auto& a : books)
    QuitProgram(*a);
}

std::vector<LeftDocument> SaveLeftDocuments(WordApp& app, const std::string& folder) {
  std::vector<LeftDocument> left;
  for (int i = 1; i <= app.DocumentCount(); ++i) {
    const std::shared_ptr<Document> d = app.DocumentItem(i);
    if (HasUnsavedContent(*d, d->AttachedTemplate()))
      left.push_back(SaveOne(*d, d->AttachedTemplate(), folder, ".docx",
                             [&](const std::string& path) { d->SaveAs(path, 16); }));
  }
  return left;
}

std::vector<LeftDocument> SaveLeftDocuments(ExcelApp& app, const std::string& folder) {
  std::vector<LeftDocument> left;
  for (int i = 1; i <= app.WorkbookCount(); ++i) {
    const std::shared_ptr<Workbook> b = app.WorkbookItem(i);
    if (HasUnsavedContent(*b, b->TemplatePath()))
      left.push_back(SaveOne(*b, b->TemplatePath(), folder, ".xlsx",
                             [&](const std::string& path) { b->SaveAs(path, 51); }));
  }
  return left;
}

std::vector<LeftDocument> LeaveDocumentsToUser() {
  std::vector<LeftDocument> all;
  for (const auto& app : std::vector(Running<WordApp>()))
    if (app->Visible()) {
      const auto left = SaveLeftDocuments(*app, SaveFolder(app->DefaultFilePath()));
      Print(left, "文档");
      all.insert(all.end(), left.begin(), left.end());
    }
  for (const auto& app : std::vector(Running<ExcelApp>()))
    if (app->Visible()) {
      const auto left = SaveLeftDocuments(*app, SaveFolder(app->DefaultFilePath()));
      Print(left, "工作簿");
      all.insert(all.end(), left.begin(), left.end());
    }
  QuitAllPrograms();
  return all;
}

} // namespace office
