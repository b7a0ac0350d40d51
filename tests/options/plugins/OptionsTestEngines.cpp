// OptionsTestEngines.cpp - a plug-in built only for tests: two energy engines registered while it is
// loaded, as engine plug-ins register theirs, so that the project settings sheet has engines to offer;
// and the LISP function "IsLoadForYear" answering 1, as a site's own LISP file might define it.
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"

#include <string>

namespace {

// Delivers the results of every energy kind; runs do nothing.
class CTestEngine : public SEnergySimulator {
public:
  CTestEngine(const char* key, const char* desc) : m_key(key), m_desc(desc) {}
  void InsertRes(SSimResTypeSet& types) override {
    for (int kind = 1; kind <= 40; ++kind) {
      SSimResTypeSet req;
      SEnSimulators::GetEnSimReqRes(kind, req);
      for (SSimRes::Type t : req)
        types.insert(t);
    }
  }
  const char* GetKey() override { return m_key.c_str(); }
  const char* GetDesc() override { return m_desc.c_str(); }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  bool Evaluate() override { return true; }

private:
  std::string m_key, m_desc;
};

CTestEngine g_engineA("TestEngA", "测试引擎A");
CTestEngine g_engineB("TestEngB", "测试引擎B");

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    g_EnSimulators.Insert(&g_engineA);
    g_EnSimulators.Insert(&g_engineB);
    break;
  case AcRx::kUnloadAppMsg:
    g_EnSimulators.Remove(&g_engineA);
    g_EnSimulators.Remove(&g_engineB);
    break;
  case AcRx::kLoadDwgMsg:
    acedDefun("IsLoadForYear", 0);
    break;
  case AcRx::kInvkSubrMsg:
    if (acedGetFunCode() == 0)
      acedRetInt(1);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
