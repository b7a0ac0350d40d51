// AcRxDynamicLinker.cpp - plug-in modules mapped with dlopen and driven by their entry messages.
#include "cad/AcRxDynamicLinker.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/EdLispRegistry.h"
#include "cad/EdMatchProperties.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Text.h"

#include <dlfcn.h>
#include <link.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <algorithm>

namespace {

std::string ModuleName(std::string_view path) {
  std::string name = PathFileName(path);
  if (EndsWithNoCase(name, ".so"))
    name.resize(name.size() - 3);
  if (name.rfind("lib", 0) == 0 && name.size() > 3)
    name.erase(0, 3);
  return name;
}

std::string ProgramFolder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0)
    return "./";
  buf[n] = '\0';
  return PathFolder(buf);
}

// Calls an entry point; an exception escaping a module counts as a refusal, never as a crash.
AcRx::AppRetCode CallEntry(const AcRxModule& m, AcRx::AppMsgCode msg, void* appId) {
  try {
    return m.entry(msg, appId);
  } catch (const std::exception& e) {
    adsout << "\n模块 " << m.name << " 处理消息 " << static_cast<int>(msg) << " 时出错: " << e.what() << "\n";
  } catch (...) {
    adsout << "\n模块 " << m.name << " 处理消息 " << static_cast<int>(msg) << " 时出错。\n";
  }
  return AcRx::kRetError;
}

// The entry point of exactly this library: dlsym also searches the libraries it links against, and
// a plug-in may link against another plug-in that exports an entry point of its own.
void* OwnEntryPoint(void* handle) {
  void* sym = dlsym(handle, "acrxEntryPoint");
  if (!sym)
    return nullptr;
  Dl_info info{};
  struct link_map* map = nullptr;
  if (!dladdr(sym, &info) || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
    return nullptr;
  char a[PATH_MAX], b[PATH_MAX];
  if (!info.dli_fname || !realpath(info.dli_fname, a) || !map->l_name || !realpath(map->l_name, b))
    return nullptr;
  return std::strcmp(a, b) == 0 ? sym : nullptr;
}

} // namespace

AcRxDynamicLinker* acrxDynamicLinkerPtr() {
  static AcRxDynamicLinker linker;
  return &linker;
}

const std::string& AcRxDynamicLinker::moduleFolder() const {
  if (m_folder.empty())
    const_cast<AcRxDynamicLinker*>(this)->m_folder = ProgramFolder();
  return m_folder;
}

std::string AcRxDynamicLinker::findFile(std::string_view fileName) const {
  if (fileName.find('/') != std::string_view::npos || fileName.find('\\') != std::string_view::npos) {
    const std::string p = ResolvePath(fileName);
    return FileExists(p) ? p : std::string();
  }
  const std::string& dir = moduleFolder();
  const std::string name(fileName);
  for (const std::string& candidate : {dir + "lib" + name + ".so", dir + name + ".so", dir + name})
    if (FileExists(candidate))
      return candidate;
  return {};
}

AcRxModule* AcRxDynamicLinker::record(void* appId) const {
  for (const auto& m : m_modules)
    if (m.get() == appId)
      return m.get();
  return nullptr;
}

const AcRxModule* AcRxDynamicLinker::findModule(std::string_view nameOrPath) const {
  for (const auto& m : m_modules)
    if (EqualsNoCase(m->name, nameOrPath) || m->path == nameOrPath || EqualsNoCase(m->name, ModuleName(nameOrPath)))
      return m.get();
  return nullptr;
}

std::vector<const AcRxModule*> AcRxDynamicLinker::modules() const {
  std::vector<const AcRxModule*> out;
  for (const auto& m : m_modules)
    out.push_back(m.get());
  return out;
}

void* AcRxDynamicLinker::setRunningApp(void* appId) {
  void* previous = m_running;
  m_running = appId;
  acedRegCmds()->setRegisteringApp(appId);
  return previous;
}

AcRx::AppRetCode AcRxDynamicLinker::sendMessage(void* appId, AcRx::AppMsgCode msg) {
  AcRxModule* m = record(appId);
  if (!m || !m->entry)
    return AcRx::kRetError;
  void* previous = setRunningApp(appId);
  const AcRx::AppRetCode rc = CallEntry(*m, msg, appId);
  setRunningApp(previous);
  return rc;
}

void AcRxDynamicLinker::sendToAll(AcRx::AppMsgCode msg) {
  // A module may unload another while it is told something: walk a copy of the ids.
  std::vector<void*> ids;
  for (const auto& m : m_modules)
    ids.push_back(m.get());
  for (void* id : ids)
    if (record(id))
      sendMessage(id, msg);
}

bool AcRxDynamicLinker::loadModule(const char* fileName, bool printIt) {
  if (!fileName || !*fileName)
    return false;
  if (findModule(fileName))
    return true;
  // Modules built into the host load without a file.
  if (EdLoadBuiltinModule(fileName))
    return true;
  const std::string path = findFile(fileName);
  if (path.empty()) {
    if (printIt)
      adsout << "\n未找到模块 " << fileName << "。\n";
    return false;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (printIt)
      adsout << "\n无法加载模块 " << path << ": " << dlerror() << "\n";
    return false;
  }
  void* sym = OwnEntryPoint(handle);
  if (!sym) {
    if (printIt)
      adsout << "\n模块 " << path << " 没有入口 acrxEntryPoint。\n";
    dlclose(handle);
    return false;
  }
  auto rec = std::make_unique<AcRxModule>();
  rec->name = ModuleName(path);
  rec->path = path;
  rec->handle = handle;
  rec->entry = reinterpret_cast<AcRxEntryPointFunc>(sym);
  AcRxModule* m = rec.get();
  m_modules.push_back(std::move(rec));

  if (sendMessage(m, AcRx::kInitAppMsg) != AcRx::kRetOK) {
    if (printIt)
      adsout << "\n模块 " << m->name << " 初始化失败，已卸载。\n";
    acedRegCmds()->removeCommandsOf(m);
    EdLispFunctions().removeApp(m);
    std::erase_if(m_modules, [&](const auto& p) { return p.get() == m; });
    dlclose(handle);
    return false;
  }
  // Every open drawing is loaded for the new module, each with its document current.
  AcApDocManager* dm = acDocManager;
  AcApDocument* current = dm->curDocument();
  for (AcApDocument* doc : dm->documents()) {
    dm->setCurDocument(doc);
    if (record(m))
      sendMessage(m, AcRx::kLoadDwgMsg);
  }
  if (current)
    dm->setCurDocument(current);
  return record(m) != nullptr;
}

bool AcRxDynamicLinker::isPlugIn(const char* fileName) const {
  if (!fileName)
    return false;
  const std::string path = findFile(fileName);
  if (path.empty())
    return false;
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle)
    return false;
  const bool yes = OwnEntryPoint(handle) != nullptr;
  dlclose(handle);
  return yes;
}

bool AcRxDynamicLinker::unloadModule(const char* fileName, bool force) {
  const AcRxModule* found = fileName ? findModule(fileName) : nullptr;
  if (!found || (found->locked && !force))
    return false;
  AcRxModule* m = record(const_cast<AcRxModule*>(found));
  sendMessage(m, AcRx::kUnloadAppMsg);
  // Whatever the module left registered would point into an unmapped library.
  acedRegCmds()->removeCommandsOf(m);
  EdLispFunctions().removeApp(m);
  void* handle = m->handle;
  std::erase_if(m_modules, [&](const auto& p) { return p.get() == m; });
  dlclose(handle);
  return true;
}

void AcRxDynamicLinker::unloadAll() {
  while (!m_modules.empty())
    unloadModule(m_modules.back()->path.c_str(), true);
}

bool AcRxDynamicLinker::unlockApplication(void* appId) {
  AcRxModule* m = record(appId);
  if (!m)
    return false;
  m->locked = false;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) {
  AcRxModule* m = record(appId);
  if (!m)
    return false;
  m->locked = true;
  return true;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
  AcRxModule* m = record(appId);
  if (!m)
    return false;
  m->mdiAware = true;
  return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) {
  AcRxModule* m = record(appId);
  if (!m)
    return false;
  m->mdiAware = false;
  return true;
}

bool AcRxDynamicLinker::isApplicationLocked(const char* name) const {
  const AcRxModule* m = name ? findModule(name) : nullptr;
  return m && m->locked;
}

bool acrxLoadModule(const char* moduleName, bool printIt, bool) {
  return acrxDynamicLinker->loadModule(moduleName, printIt);
}

bool acrxUnloadModule(const char* moduleName, bool) { return acrxDynamicLinker->unloadModule(moduleName); }
