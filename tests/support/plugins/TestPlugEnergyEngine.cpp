// TestPlugEnergyEngine.cpp - an energy engine plug-in built only for tests. Like the engine plug-ins
// it inserts its one static engine into g_EnSimulators when its module loads and removes it when the
// module unloads. The engine "TestEngine" delivers the result types of a small figures file and, on
// each run, stores that file's figures for the building kind it is run for (design, reference,
// base) and writes the project's result file, as an engine does after its calculation.
//
// The figures file (ENGINE_FIGURES, UTF-8): one figure a line, "<building kind> <result type>
// <value>"; '#' starts a comment. It is read at every run.
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <map>
#include <sstream>
#include <string>

namespace {

class CTestPlugEngine : public SEnergySimulator {
public:
  void InsertRes(SSimResTypeSet& types) override {
    for (const auto& [kind, figures] : Read())
      for (const auto& [type, value] : figures)
        types.insert(type);
  }
  const char* GetKey() override { return "TestEngine"; }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  bool Evaluate() override {
    const auto all = Read();
    const auto mine = all.find(m_iBldgKind);
    if (mine != all.end())
      for (const auto& [type, value] : mine->second)
        if (m_Results.Has(type))
          SetResult(type, value);
    std::string error;
    if (!SaveResult(&error)) {
      adsout << "\n" << error;
      return false;
    }
    return true;
  }

private:
  using Figures = std::map<int, std::map<SSimRes::Type, double>>;
  static Figures Read() {
    Figures figures;
    std::string text;
    if (!ReadFileBytes(ENGINE_FIGURES, text))
      return figures;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      line = line.substr(0, line.find('#'));
      std::istringstream fields(line);
      int kind = 0, type = 0;
      double value = 0.0;
      if (fields >> kind >> type >> value)
        figures[kind][static_cast<SSimRes::Type>(type)] = value;
    }
    return figures;
  }
};

CTestPlugEngine s_engine;

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    g_EnSimulators.Insert(&s_engine);
    break;
  case AcRx::kUnloadAppMsg:
    g_EnSimulators.Remove(&s_engine);
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
