// WindowPlacement.cpp - the placement record and the profile's binary values.
#include "ui/WindowPlacement.h"

#include "base/SettingsStore.h"
#include "ui/CWnd.h"

namespace {

constexpr const char* kAppKey = "Software\\Vesk\\";

void Put(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::int32_t Get(std::string_view in, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

} // namespace

bool GetWindowPlacement(const CWnd& wnd, WINDOWPLACEMENT& placement) {
  placement = WINDOWPLACEMENT();
  CRect rect;
  wnd.GetWindowRect(&rect);
  placement.rcNormalPosition = rect;
  placement.showCmd = wnd.IsWindowVisible() ? SW_SHOWNORMAL : SW_HIDE;
  return true;
}

bool SetWindowPlacement(CWnd& wnd, const WINDOWPLACEMENT& placement) {
  if (placement.length != kWindowPlacementSize)
    return false;
  wnd.MoveWindow(placement.rcNormalPosition);
  return true;
}

std::string PlacementToBytes(const WINDOWPLACEMENT& p) {
  std::string out;
  for (std::int32_t v : {static_cast<std::int32_t>(p.length), static_cast<std::int32_t>(p.flags),
                         static_cast<std::int32_t>(p.showCmd), static_cast<std::int32_t>(p.ptMinPosition.x),
                         static_cast<std::int32_t>(p.ptMinPosition.y), static_cast<std::int32_t>(p.ptMaxPosition.x),
                         static_cast<std::int32_t>(p.ptMaxPosition.y), static_cast<std::int32_t>(p.rcNormalPosition.left),
                         static_cast<std::int32_t>(p.rcNormalPosition.top), static_cast<std::int32_t>(p.rcNormalPosition.right),
                         static_cast<std::int32_t>(p.rcNormalPosition.bottom)})
    Put(out, v);
  return out;
}

bool PlacementFromBytes(std::string_view bytes, WINDOWPLACEMENT& p) {
  if (bytes.size() != kWindowPlacementSize || Get(bytes, 0) != static_cast<std::int32_t>(kWindowPlacementSize))
    return false;
  p.length = static_cast<std::uint32_t>(Get(bytes, 0));
  p.flags = static_cast<std::uint32_t>(Get(bytes, 4));
  p.showCmd = static_cast<std::uint32_t>(Get(bytes, 8));
  p.ptMinPosition = CPoint(Get(bytes, 12), Get(bytes, 16));
  p.ptMaxPosition = CPoint(Get(bytes, 20), Get(bytes, 24));
  p.rcNormalPosition = CRect(Get(bytes, 28), Get(bytes, 32), Get(bytes, 36), Get(bytes, 40));
  return true;
}

bool GetProfileBinary(std::string_view section, std::string_view entry, std::string& bytes) {
  return SettingsStore::User().GetBinary(kAppKey + std::string(section), entry, bytes);
}

bool WriteProfileBinary(std::string_view section, std::string_view entry, std::string_view bytes) {
  return SettingsStore::User().SetBinary(kAppKey + std::string(section), entry, bytes);
}
