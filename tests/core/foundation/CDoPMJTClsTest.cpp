// CDoPMJTClsTest.cpp - the report hook: empty at load, calls reach the installed plug-in's step.
#include "foundation/CDoPMJTCls.h"

#include <gtest/gtest.h>

namespace {

class CountingStep : public CDoPMJTCls {
public:
  explicit CountingStep(int& calls) : m_calls(&calls) {}
  void Do() override { ++*m_calls; }

private:
  int* m_calls;
};

TEST(CDoPMJTClsTest, hook_is_empty_at_load_and_dispatches_to_the_installed_step) {
  EXPECT_EQ(g_pDoPMJT, nullptr);
  CDoPMJTCls base;
  base.Do(); // does nothing, and must not fail
  int calls = 0;
  g_pDoPMJT = new CountingStep(calls);
  g_pDoPMJT->Do();
  g_pDoPMJT->Do();
  EXPECT_EQ(calls, 2);
  delete g_pDoPMJT; // through the virtual destructor, as the plug-in does on unload
  g_pDoPMJT = nullptr;
}

} // namespace
