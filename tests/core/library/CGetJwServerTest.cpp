// CGetJwServerTest.cpp - the solar radiation provider registry and the one-key ini helpers.
#include "library/CGetJwServer.h"
#include "library/IniKeyAccess.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Provider : IGetJ {
  bool serves;
  std::vector<int>* calls;
  int id;
  Provider(bool s, std::vector<int>* c = nullptr, int i = 0) : serves(s), calls(c), id(i) {}
  bool CanServeCurCity() override { return serves; }
  double GetJ(int hour, Vesk::OrientType) override { return 100.0 * hour; }
  void OnCityChanged() override {
    if (calls)
      calls->push_back(id);
  }
};

} // namespace

TEST(CGetJwServer, RegistersEachProviderOnceAndNeverOwnsIt) {
  CGetJwServer server;
  Provider a(false), b(true);
  EXPECT_TRUE(server.AddGetJ(&a));
  EXPECT_FALSE(server.AddGetJ(&a));
  EXPECT_FALSE(server.AddGetJ(nullptr));
  EXPECT_EQ(server.Count(), 1);
  EXPECT_FALSE(server.DelGetJ(&b));
  EXPECT_TRUE(server.DelGetJ(&a));
  EXPECT_EQ(server.Count(), 0);
  EXPECT_TRUE(a.CanServeCurCity() == false); // still alive: not deleted
}

TEST(CGetJwServer, CurrentProviderIsTheFirstThatServesAndAllHearOfACityChange) {
  std::vector<int> calls;
  Provider none(false, &calls, 1), first(true, &calls, 2), second(true, &calls, 3);
  CGetJwServer server;
  EXPECT_EQ(server.GetCurJ(), nullptr);
  server.AddGetJ(&none);
  EXPECT_EQ(server.GetCurJ(), nullptr);
  server.AddGetJ(&first);
  server.AddGetJ(&second);
  EXPECT_EQ(server.GetCurJ(), &first);
  server.OnCityChanged();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  // The default split of the total: 80 % direct, 20 % diffuse.
  EXPECT_DOUBLE_EQ(first.GetJcz(10, Vesk::kSouth), 800.0);
  EXPECT_DOUBLE_EQ(first.GetJcs(10, Vesk::kSouth), 200.0);
  EXPECT_FALSE(first.NowCanUseJc());
}

TEST(IniKeyAccess, ReadsAndWritesOneKey) {
  const std::string path = MakeTempFile("inikey", ".ini");
  std::string bytes;
  Cp936FromUtf8("[设置]\n路径=旧值\n", bytes);
  ASSERT_TRUE(WriteFileAtomic(path, bytes));

  std::string out = "unchanged";
  EXPECT_EQ(ReadFromIni(path.c_str(), "设置", "没有", out), 0);
  EXPECT_EQ(ReadFromIni(path.c_str(), "没有", "路径", out), 0);
  EXPECT_EQ(out, "unchanged");
  // A value longer than any fixed buffer comes back whole.
  const std::string longValue(600, 'x');
  EXPECT_EQ(WriteToIni(path.c_str(), "设置", "长", longValue.c_str()), 1);
  EXPECT_EQ(WriteToIni(path.c_str(), "新节", "键", "中文值"), 1);
  EXPECT_EQ(ReadFromIni(path.c_str(), "设置", "长", out), 1);
  EXPECT_EQ(out, longValue);
  EXPECT_EQ(ReadFromIni(path.c_str(), "新节", "键", out), 1);
  EXPECT_EQ(out, "中文值");
  EXPECT_EQ(ReadFromIni(path.c_str(), "设置", "路径", out), 1);
  EXPECT_EQ(out, "旧值");
  std::remove(path.c_str());

  EXPECT_EQ(QelReadFromIni("no-such-file-anywhere.ini", "a", "b", out), 0);
  EXPECT_EQ(QelWriteToIni("no-such-file-anywhere.ini", "a", "b", "c"), 0);
}
