// ClimateChartsModuleTest.cpp - the plug-in loaded in process: its one command in the group
// "ClimateCharts", the recorded registration for loading on demand, nothing exported but the entry
// point, and the group gone after unload.
#include "draftkernel/DemandLoad.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(ClimateChartsModule, registers_qxsj_and_exports_only_its_entry_point) {
  ClearDemandLoadRecord();
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(CLIMATE_CHARTS_PLUGIN, false));
  }
  AcEdCommandStack* stack = acedRegCmds();
  ASSERT_NE(stack, nullptr);
  EXPECT_NE(stack->lookupCmd("QXSJ"), nullptr);
  EXPECT_EQ(DemandLoadRecord(), (std::vector<std::string>{"ClimateCharts", "ClimateCharts:QXSJ"}));

  // The chart server has classes of the same names: only the entry point may be seen from outside.
  void* handle = dlopen(CLIMATE_CHARTS_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(dlsym(handle, "acrxEntryPoint"), nullptr);
  EXPECT_EQ(dlsym(handle, "g_yearPubLoad"), nullptr);
  EXPECT_EQ(dlsym(handle, "_Z7CmdQXSJv"), nullptr);
  EXPECT_EQ(dlsym(handle, "_ZN8SDateCls7NextDayEv"), nullptr);
  dlclose(handle);

  acrxDynamicLinker->unloadModule(CLIMATE_CHARTS_PLUGIN);
  EXPECT_EQ(stack->lookupCmd("QXSJ"), nullptr);
  ClearDemandLoadRecord();
}

} // namespace
