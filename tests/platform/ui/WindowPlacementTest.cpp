// WindowPlacementTest.cpp - the 44-byte placement record, byte by byte, and the profile's binary
// values round trip.
#include "ui/WindowPlacement.h"

#include "base/SettingsStore.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(WindowPlacement, the_record_is_44_little_endian_bytes_and_other_lengths_are_refused) {
  CWnd wnd;
  wnd.CreateChild(nullptr, 1, CRect(10, 20, 310, 220));
  WINDOWPLACEMENT p;
  ASSERT_TRUE(GetWindowPlacement(wnd, p));
  const std::string bytes = PlacementToBytes(p);
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x2c\x00\x00\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(bytes.substr(28, 16), std::string("\x0a\x00\x00\x00\x14\x00\x00\x00\x36\x01\x00\x00\xdc\x00\x00\x00", 16));
  WINDOWPLACEMENT back;
  ASSERT_TRUE(PlacementFromBytes(bytes, back));
  EXPECT_EQ(back.rcNormalPosition, CRect(10, 20, 310, 220));
  EXPECT_FALSE(PlacementFromBytes(bytes.substr(0, 43), back));
  EXPECT_FALSE(PlacementFromBytes(bytes + "x", back));
  back.rcNormalPosition = CRect(5, 5, 105, 55);
  ASSERT_TRUE(SetWindowPlacement(wnd, back));
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(5, 5, 105, 55));
}

TEST(WindowPlacement, profile_binary_values_round_trip_through_the_user_store) {
  const std::string file = (std::filesystem::temp_directory_path() / "vesk-placement-test.reg").string();
  const std::string previous = SettingsStore::User().GetPath();
  SettingsStore::SetUserFile(file);
  EXPECT_TRUE(WriteProfileBinary("CMatLibDlg", "WindowPlacement", std::string("\x01\x00\xff", 3)));
  std::string bytes;
  EXPECT_TRUE(GetProfileBinary("CMatLibDlg", "WindowPlacement", bytes));
  EXPECT_EQ(bytes, std::string("\x01\x00\xff", 3));
  EXPECT_FALSE(GetProfileBinary("CMatLibDlg", "Other", bytes));
  SettingsStore::SetUserFile(previous);
  std::filesystem::remove(file);
}
