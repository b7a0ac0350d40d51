// CChartHost.cpp - the requests of ChartServerHost.
#include "CChartHost.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/SettingsStore.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/BitmapFile.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CWnd.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

// A parent window that reports what is posted to it.
class CHostWindow : public CWnd {
public:
  // The stream is held by reference and has to outlive the window.
  CHostWindow(std::string name, std::ostream& out) : m_name(std::move(name)), m_out(out) {}

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Reports messages from WM_USER up to 0xBFFF, the range for private messages; those from
    // 0xC000 on are registered by name at run time, so their numbers aren't stable. The flush lets
    // a client reading through a pipe see the line at once.
    if (message >= WM_USER && message < 0xC000)
      m_out << StrFormat("notify %s %u %llu %lld", m_name, message, static_cast<unsigned long long>(wParam),
                         static_cast<long long>(lParam))
            << std::endl;
    // Reporting doesn't consume the message; it still gets its normal handling.
    return CWnd::WindowProc(message, wParam, lParam);
  }

private:
  std::string m_name;
  std::ostream& m_out;
};

namespace {

// The cast to unsigned makes a negative failure code print as eight digits, such as 0x80004005 for
// E_FAIL.
std::string Hex(HRESULT hr) { return StrFormat("0x%08X", static_cast<unsigned>(hr)); }

// Splits a request into words; "..." keeps blanks and takes \" and \\ escapes.
bool Words(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i >= line.size())
      break;
    std::string w;
    bool quoted = false;
    // A blank ends the word just when no quote is open. Quotes may open in mid-word, so s:"a b" is
    // the single word s:a b.
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      const char c = line[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\\' && quoted && i < line.size()) {
        // Inside quotes a backslash takes the next character as it is, whatever it is. Outside
        // them it is an ordinary character, so an unquoted path keeps its backslashes.
        w += line[i++];
      } else {
        w += c;
      }
    }
    // The words found so far stay in `out`, so the caller has to go by the result and not by the
    // list.
    if (quoted)
      return false;
    // A pair of quotes with nothing between them still yields a word, which is how an empty
    // argument is given.
    out.push_back(w);
  }
  return true;
}

// A window's last paint with its children's painted on it, shifted by their places.
void Collect(CWnd* wnd, CPoint offset, CDCRecording& out) {
  // Forces a fresh paint, so that the recording read next shows the present state and not an
  // earlier one.
  wnd->InvalidateRect(nullptr, false);
  wnd->UpdateWindow();
  if (const CDCRecording* rec = wnd->GetLastPaint())
    for (CDCOp op : rec->ops) {
      // `op` is a copy, so the shift doesn't touch the window's own recording. Rectangle, end
      // points and point list are moved whatever the kind of operation, which spares a case for
      // each kind.
      op.rect.OffsetRect(offset.x, offset.y);
      op.from = CPoint(op.from.x + offset.x, op.from.y + offset.y);
      op.to = CPoint(op.to.x + offset.x, op.to.y + offset.y);
      for (CPoint& p : op.points)
        p = CPoint(p.x + offset.x, p.y + offset.y);
      out.ops.push_back(std::move(op));
    }
  const std::vector<CWnd*> children = wnd->GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) { // the bottom of the z-order first
    // A hidden child is left out together with everything inside it.
    if (!(*it)->IsWindowVisible())
      continue;
    CRect r;
    (*it)->GetWindowRect(&r);
    // Places add up on the way down: a child at (10, 20) in a window at (100, 50) is painted at
    // (110, 70).
    Collect(*it, CPoint(offset.x + r.left, offset.y + r.top), out);
  }
}

} // namespace

// Reads up to a newline, which is consumed but not stored. `any` separates a last line without a
// newline, which still counts as a line, from a stream with nothing left.
ERequestLine ReadRequestLine(std::streambuf& in, std::string& line, size_t limit) {
  line.clear();
  for (bool any = false;; any = true) {
    const int c = in.sbumpc();
    if (c == std::char_traits<char>::eof())
      return any ? ERequestLine::kLine : ERequestLine::kEnd;
    if (c == '\n')
      return ERequestLine::kLine;
    // With a limit of 4, "abcd" and a newline pass, while "abcde" stops at the e. That character
    // is already consumed and the rest of the line stays in the stream, so a caller that goes on
    // reading has to skip it first.
    if (line.size() >= limit)
      return ERequestLine::kTooLong;
    line.push_back(static_cast<char>(c));
  }
}

bool SplitRequest(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  // Blank lines and lines starting with # succeed with no words, which Handle passes over without
  // an answer.
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#')
    return true;
  return Words(trimmed, words);
}

CChartHost::CChartHost(std::ostream& out) : m_out(out) {}

CChartHost::~CChartHost() { ReleaseAll(); }

// Carries out one request. False means quit and ends the session; a bad request is reported and
// still gives true, so one mistake doesn't stop a script.
bool CChartHost::Handle(const std::string& line) {
  std::vector<std::string> w;
  if (!SplitRequest(line, w)) {
    Error("unclosed quote");
    return true;
  }
  if (w.empty())
    return true;
  const std::string& verb = w[0];
  if (verb == "quit")
    return false;
  // The number of words is part of each match, so a known verb with too few or too many words ends
  // in the error at the bottom. A call needs at least verb, object and member; a keep needs a name
  // as well.
  if (verb == "load" && (w.size() == 2 || w.size() == 3))
    Load(w[1], w.size() == 3 ? w[2] : "");
  else if (verb == "create" && w.size() == 3)
    Create(w[1], w[2]);
  else if (verb == "window" && w.size() == 4)
    Window(w[1], w[2], w[3]);
  else if (verb == "call" && w.size() >= 3)
    Call(w, {});
  else if (verb == "keep" && w.size() >= 4)
    Keep(w);
  else if (verb == "advance" && w.size() == 2)
    Advance(w[1]);
  else if (verb == "click" && w.size() == 4)
    Click(w[1], w[2], w[3]);
  else if (verb == "render" && w.size() == 3)
    Render(w[1], w[2]);
  else if (verb == "release" && w.size() == 2)
    Release(w[1]);
  else
    Error("unknown request or wrong number of words: " + verb);
  return true;
}

// Objects go first, while the library's code and the registry are still there for their Release.
// The registry pointer is reset at the end because it refers to a store owned by this host.
void CChartHost::ReleaseAll() {
  ReleaseObjects();
  if (m_canUnload)
    m_canUnload();
  SetComRegistry(nullptr);
}

void CChartHost::ReleaseObjects() {
  // The references held for the client are given back before the parent windows are destroyed.
  // Clearing each map afterwards keeps a second call, such as the one from the destructor, from
  // releasing anything twice.
  for (auto& [name, obj] : m_objects)
    obj->Release();
  m_objects.clear();
  // destroyed as windows, so that the chart windows they hold go with them
  for (auto& [name, wnd] : m_windows)
    wnd->DestroyWindow();
  m_windows.clear();
}

// Errors of the host start with the word "error" and answers of the server with a hex code, so a
// reader can tell them apart by the first word.
void CChartHost::Error(const std::string& why) { m_out << "error " << why << std::endl; }
void CChartHost::Answer(HRESULT hr, const std::string& rest) {
  m_out << Hex(hr) << (rest.empty() ? "" : " ") << rest << std::endl;
}

void CChartHost::Load(const std::string& path, const std::string& registry) {
  if (m_lib) {
    Error("a library is loaded already");
    return;
  }
  // RTLD_NOW resolves the library's symbols at once, so a missing one shows up here with a message
  // and not in the middle of a later call. RTLD_LOCAL keeps its symbols from being used by
  // libraries loaded later.
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    Error(std::string("cannot load: ") + dlerror());
    return;
  }
  m_get = reinterpret_cast<PFN_DllGetClassObject>(dlsym(lib, "DllGetClassObject"));
  m_canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(lib, "DllCanUnloadNow"));
  auto reg = reinterpret_cast<PFN_DllRegisterServer>(dlsym(lib, "DllRegisterServer"));
  m_liveObject = reinterpret_cast<PFN_ChartLiveObject>(dlsym(lib, "ChartLiveObject"));
  if (!m_get || !m_canUnload || !reg || !m_liveObject) {
    Error("not a chart server library: " + path);
    return;
  }
  // The default is a relative path, so it lies in the directory the host was started in.
  const std::string registryPath = registry.empty() ? std::string("chartserver-registry.reg") : registry;
  std::string unreadable;
  std::error_code ec;
  // A path where nothing exists yet is accepted. The overload with `ec` doesn't throw; a status
  // that can't be read gives neither of the two accepted types and is refused like a directory.
  const auto type = std::filesystem::status(registryPath, ec).type();
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
    unreadable = registryPath + ": not a regular file";
  auto store = unreadable.empty() ? std::make_unique<SettingsStore>(registryPath) : nullptr;
  if (store && !store->GetError().empty())
    unreadable = store->GetError();
  if (!unreadable.empty()) {
    // A registry that exists but cannot be read (a device, a FIFO, no permission) is neither used
    // nor replaced.
    Error("cannot read the registry: " + unreadable);
    // These point into the library and would dangle after dlclose; ReleaseAll calls `m_canUnload`
    // whenever it is set.
    m_get = nullptr;
    m_canUnload = nullptr;
    m_liveObject = nullptr;
    dlclose(lib);
    return;
  }
  // Set after the registry has passed, so a refusal above leaves the host free to try another
  // load.
  m_lib = lib;
  m_registry = std::move(store);
  // The registry has to be in place before reg() runs, since Create later looks up class names in
  // it.
  SetComRegistry(m_registry.get());
  Answer(reg());
}

void CChartHost::Create(const std::string& name, const std::string& which) {
  if (!m_get) {
    Error("no library loaded");
    return;
  }
  // Replacing the entry would lose the reference held by the old one.
  if (m_objects.count(name)) {
    Error("an object of that name exists: " + name);
    return;
  }
  CLSID clsid;
  // `which` may be a class id or a ProgID. The text is tried as a GUID first, and if that fails
  // the class id is read from the ProgID's CLSID key.
  if (!GuidFromString(which, clsid)) {
    std::string text;
    if (!ComRegistry().GetString(std::string(kClassesRoot) + "\\" + which + "\\CLSID", "", text) ||
        !GuidFromString(text, clsid)) {
      Answer(CLASS_E_CLASSNOTAVAILABLE, "unknown ProgID " + which);
      return;
    }
  }
  IClassFactory* factory = nullptr;
  HRESULT hr = m_get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) {
    Answer(hr);
    return;
  }
  IDispatch* obj = nullptr;
  hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&obj));
  // The factory isn't needed once it has made the object, and releasing it before the result is
  // tested covers the failure path too.
  factory->Release();
  // The map takes over the reference from CreateInstance; Release or ReleaseObjects gives it back.
  if (SUCCEEDED(hr) && obj)
    m_objects[name] = obj;
  Answer(hr);
}

void CChartHost::Window(const std::string& name, const std::string& w, const std::string& h) {
  int cx = 0, cy = 0;
  // Both limits are inclusive: 4096 passes and 4097 is refused.
  if (!ParseInt(w, cx) || !ParseInt(h, cy) || cx < 1 || cy < 1 || cx > 4096 || cy > 4096) {
    Error("a window needs a width and a height of 1 to 4096 pixels");
    return;
  }
  auto wnd = std::make_unique<CHostWindow>(name, m_out);
  wnd->CreateChild(nullptr, 0, CRect(0, 0, cx, cy));
  m_windows[name] = std::move(wnd);
  Answer(S_OK);
}

// Typed arguments: i:5 u:0xFF d:25.5 s:"text" null w:WINDOW o:OBJECT r:l,t,r,b out
bool CChartHost::Arg(const std::string& text, VARIANT& v) {
  // Splits at the first colon, so s:a:b is the text a:b. A word without a colon is its own kind,
  // which is how the bare words null and out are found.
  const std::size_t colon = text.find(':');
  const std::string kind = colon == std::string::npos ? text : text.substr(0, colon);
  const std::string value = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  // Both become an empty VARIANT that holds the argument's place; for an out parameter the value
  // comes back in the call's result.
  if (kind == "null" || kind == "out") {
    VariantInit(&v);
    return true;
  }
  if (kind == "s" || kind == "r") {
    v = VariantText(value);
    return true;
  }
  if (kind == "i" || kind == "u") {
    char* end = nullptr;
    // Base 0 takes the base from the prefix: 0xFF is 255, and a leading zero means octal, so 010
    // is 8. Anything left after the number, as in 5x, refuses the argument.
    const long long n = std::strtoll(value.c_str(), &end, 0);
    if (value.empty() || *end != '\0')
      return false;
    v.vt = VT_I8;
    v.llVal = n;
    return true;
  }
  if (kind == "d") {
    v = VariantText(value); // converted by the member's parameter type
    return true;
  }
  if (kind == "o") {
    const auto it = m_objects.find(value);
    if (it == m_objects.end())
      return false;
    // The address goes over as a 64-bit number with no reference added; the map still owns the
    // object.
    v.vt = VT_I8;
    v.llVal = reinterpret_cast<std::intptr_t>(it->second);
    return true;
  }
  if (kind == "w") {
    const auto it = m_windows.find(value);
    if (it == m_windows.end())
      return false;
    v.vt = VT_I8;
    v.llVal = reinterpret_cast<std::intptr_t>(it->second.get());
    return true;
  }
  // An unknown prefix lands here as well, and the whole word is kept with its colon: 12:30 stays
  // 12:30.
  v = VariantText(text); // a bare word is text; the member's types decide
  return true;
}

// keep NAME OBJECT MEMBER ARG...: a call whose result is an object of the server (an address),
// kept under NAME with the reference it carries. A result that is not the address of a living
// object of the server (a plain number, a handle of the chart kit) is not kept.
void CChartHost::Keep(const std::vector<std::string>& w) {
  // Checked before the call, so a name already in use doesn't leave a server object made and then
  // lost.
  if (m_objects.count(w[1])) {
    Error("an object of that name exists: " + w[1]);
    return;
  }
  // Dropping the verb puts the new name where "call" would stand, so object and member are at
  // positions 1 and 2 for both verbs.
  Call(std::vector<std::string>(w.begin() + 1, w.end()), w[1]);
}

void CChartHost::Call(const std::vector<std::string>& w, const std::string& keepAs) {
  const auto it = m_objects.find(w[1]);
  if (it == m_objects.end()) {
    Error("no object " + w[1]);
    return;
  }
  IDispatch* obj = it->second;
  BSTR name = BstrFromUtf8(w[2]);
  DISPID id = 0;
  const OLECHAR* names[] = {name};
  // Turns the member name into its dispatch id, as a late-bound client does; an unknown name is
  // answered with the server's code and nothing is invoked.
  HRESULT hr = obj->GetIDsOfNames(IID_NULL, names, 1, 1033, &id);
  SysFreeString(name);
  if (FAILED(hr)) {
    Answer(hr);
    return;
  }
  std::vector<VARIANT> args(w.size() - 3);
  // DISPPARAMS wants the arguments in reverse. With three of them, word 3 goes to slot 2 and word
  // 5 to slot 0.
  for (std::size_t i = 3; i < w.size(); ++i)
    if (!Arg(w[i], args[w.size() - 1 - i])) { // stored last first
      // Clearing the slots not yet filled is harmless, because the vector starts them out empty.
      for (VARIANT& v : args)
        VariantClear(&v);
      Error("bad argument: " + w[i]);
      return;
    }
  DISPPARAMS params{args.data(), nullptr, static_cast<unsigned>(args.size()), 0};
  CComVariant result;
  unsigned argErr = 0;
  hr = obj->Invoke(id, IID_NULL, 1033, DISPATCH_METHOD, &params, &result, nullptr, &argErr);
  // Frees the texts made by Arg; objects and windows went over as plain numbers and are not
  // affected.
  for (VARIANT& v : args)
    VariantClear(&v);
  std::string out;
  if (SUCCEEDED(hr) && result.vt != VT_EMPTY) {
    CComVariant text;
    // A result that has no text form is left out, and the answer is then the code alone.
    if (SUCCEEDED(VariantChangeType(&text, &result, 0, VT_BSTR)))
      out = Utf8FromBstr(text.bstrVal);
  } else if (hr == DISP_E_TYPEMISMATCH) {
    // `argErr` counts in the reversed array, so it is turned back into the position the client
    // typed: with three arguments, slot 2 is argument 1.
    out = StrFormat("argument %u", static_cast<unsigned>(args.size() - 1 - argErr) + 1);
  }
  IDispatch* kept = nullptr;
  // A failed call skips this test and is answered below with its own code. After a success the
  // result has to be a 64-bit number that the server confirms as one of its objects, so a stray
  // number is never used as a pointer.
  if (!keepAs.empty() && SUCCEEDED(hr) &&
      (result.vt != VT_I8 || m_liveObject(result.llVal, &kept) != S_OK || !kept)) {
    Error("not an object of the server: " + (out.empty() ? std::string("no result") : out));
    CWnd::PumpMessages();
    return;
  }
  if (kept)
    m_objects[keepAs] = kept;
  Answer(hr, out);
  // Pumped after the answer, so lines about messages posted during the call follow the answer to
  // it.
  CWnd::PumpMessages();
}

void CChartHost::Advance(const std::string& ms) {
  int n = 0;
  if (!ParseInt(ms, n) || n < 0) {
    Error("advance takes milliseconds");
    return;
  }
  // The clock moves first and the messages are delivered next, so notify lines come before this
  // answer, the other way round from a call. The answer gives the new time.
  CWnd::AdvanceTime(n);
  CWnd::PumpMessages();
  Answer(S_OK, StrFormat("%lld", CWnd::Now()));
}

void CChartHost::Click(const std::string& name, const std::string& xs, const std::string& ys) {
  const auto it = m_windows.find(name);
  int x = 0, y = 0;
  if (it == m_windows.end() || !ParseInt(xs, x) || !ParseInt(ys, y)) {
    Error("click takes a window and a point");
    return;
  }
  // The mouse goes to the topmost visible child under the point, else the window itself.
  CWnd* target = it->second.get();
  CPoint p(x, y);
  // The children come topmost first, so the first hit wins. Just the direct children are searched.
  for (CWnd* c : target->GetChildren()) {
    CRect r;
    c->GetWindowRect(&r);
    if (c->IsWindowVisible() && r.PtInRect(x, y)) {
      target = c;
      // The target expects its own coordinates: a click at (120, 60) on a child at (100, 50)
      // arrives as (20, 10).
      p = CPoint(x - r.left, y - r.top);
      break;
    }
  }
  target->SendMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
  // The release carries no button flag, since the button is up by then.
  target->SendMouse(WM_LBUTTONUP, p);
  CWnd::PumpMessages();
  Answer(S_OK);
}

void CChartHost::Render(const std::string& name, const std::string& file) {
  const auto it = m_windows.find(name);
  if (it == m_windows.end()) {
    Error("no window " + name);
    return;
  }
  CRect r;
  it->second->GetWindowRect(&r);
  CDCRecording picture;
  // A white fill over the whole window goes in first, so places that no window paints come out
  // white.
  CDCOp back;
  back.kind = CDCOp::kFill;
  back.rect = CRect(0, 0, r.Width(), r.Height());
  back.color = RGB(255, 255, 255);
  picture.ops.push_back(back);
  Collect(it->second.get(), CPoint(0, 0), picture);
  std::string error;
  bool ok = false;
  // The ending, in any case, picks the writer: .svg keeps the drawing as vectors, and other names
  // get a bitmap the size of the window.
  if (EndsWithNoCase(file, ".svg")) {
    ok = SaveSvgPicture(picture, CSize(r.Width(), r.Height()), file, &error);
  } else {
    CDC dc;
    CBitmap bmp;
    ok = dc.CreateCompatibleDC(nullptr) && bmp.CreateBitmap(r.Width(), r.Height());
    if (ok) {
      // The recording is replayed into whatever bitmap the context holds, so the selection has to
      // come first.
      dc.SelectObject(&bmp);
      dc.Replay(picture);
      ok = SaveBitmapToFile(bmp, file, &error);
    }
  }
  if (ok)
    Answer(S_OK, StrFormat("%dx%d", r.Width(), r.Height()));
  else
    Answer(E_FAIL, error);
}

void CChartHost::Release(const std::string& name) {
  const auto it = m_objects.find(name);
  if (it == m_objects.end()) {
    Error("no object " + name);
    return;
  }
  // Released before the entry is erased, because the map holds the pointer. Afterwards the name is
  // free for another create or keep.
  it->second->Release();
  m_objects.erase(it);
  Answer(S_OK);
}
