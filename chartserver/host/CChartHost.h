// CChartHost.h - the requests of ChartServerHost: one request line in, one answer line out.
//
// Requests (docs/chartserver-protocol.md): load, create, window, call, keep, advance, click, render,
// release, quit. Objects are made through the library's DllGetClassObject and called by member
// name through GetIDsOfNames and Invoke; windows are parent windows of the host's own, whose posted
// notifications are answered as "notify" lines. Every object is released before the host ends,
// whatever ends it (quit, the end of the input, the destructor).
#pragma once

#include "ChartExports.h"

#include "base/Dispatch.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CHostWindow;
class SettingsStore;

// The longest request line the host takes, in bytes (the points of a curve as one text included).
inline constexpr size_t kMaxRequestLine = 1u << 20;

// How reading one request line ended.
enum class ERequestLine { kLine, kEnd, kTooLong };
// Reads the next request line (without its line feed) from `in`, at most `limit` bytes of it; the
// last line may lack its line feed. kEnd when nothing is left; kTooLong when the line runs past the
// limit (what follows is not read).
ERequestLine ReadRequestLine(std::streambuf& in, std::string& line, size_t limit = kMaxRequestLine);

// The words of a request line, blanks around it aside; "..." keeps blanks and takes the escapes
// \" and \\. An empty line and a line starting with '#' give no words. False when a quote is left
// open.
bool SplitRequest(const std::string& line, std::vector<std::string>& words);

class CChartHost {
public:
  // The answers and notifications go to `out`.
  explicit CChartHost(std::ostream& out);
  ~CChartHost();
  CChartHost(const CChartHost&) = delete;
  CChartHost& operator=(const CChartHost&) = delete;

  // Answers one request; false when the host is to end ("quit").
  bool Handle(const std::string& line);
  // Releases every object and destroys every window, then lets the library go.
  void ReleaseAll();
  // Releases every object and destroys every window; the library stays loaded and registered.
  void ReleaseObjects();

private:
  void Error(const std::string& why);
  void Answer(HRESULT hr, const std::string& rest = {});

  void Load(const std::string& path, const std::string& registry);
  void Create(const std::string& name, const std::string& which);
  void Window(const std::string& name, const std::string& w, const std::string& h);
  bool Arg(const std::string& text, VARIANT& v);
  void Keep(const std::vector<std::string>& w);
  void Call(const std::vector<std::string>& w, const std::string& keepAs);
  void Advance(const std::string& ms);
  void Click(const std::string& name, const std::string& xs, const std::string& ys);
  void Render(const std::string& name, const std::string& file);
  void Release(const std::string& name);

  std::ostream& m_out;
  void* m_lib = nullptr;
  PFN_DllGetClassObject m_get = nullptr;
  PFN_DllCanUnloadNow m_canUnload = nullptr;
  PFN_ChartLiveObject m_liveObject = nullptr;
  std::unique_ptr<SettingsStore> m_registry;
  std::map<std::string, IDispatch*> m_objects;
  std::map<std::string, std::unique_ptr<CHostWindow>> m_windows;
};
