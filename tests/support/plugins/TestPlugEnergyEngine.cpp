// TestPlugEnergyEngine.cpp - an energy engine plug-in built only for tests. Like the engine plug-ins
// it inserts its one static engine into g_EnSimulators when its module loads and removes it when the
// module unloads. The engine "TestEngine" delivers the result types of a small figures file and, on
// each run, stores that file's figures for the building kind it is run for (design, reference,
// base) and writes the project's result file, as an engine does after its calculation.
//
// The figures file (ENGINE_FIGURES, UTF-8): one figure a line, "<building kind> <result type>
// <value>"; '#' starts a comment. It is read at every run. A line that begins with "q1", "q2" or
// "q3" gives a figure of that shading-by-simulation run only (g_nMNZY_state), over the plain one.
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CTestPlugEngine : public SEnergySimulator {
public:
  void InsertRes(SSimResTypeSet& types) override {
    for (const auto& [kind, figures] : Read(true))
      for (const auto& [type, value] : figures)
        types.insert(type);
  }
  // During the shading-by-simulation runs it answers as the engine those runs ask for by name.
  const char* GetKey() override { return g_nMNZY_state > 0 ? "DOE2.1E" : "TestEngine"; }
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
  struct SFigure {
    int run, kind, type;
    double value;
  };
  // With forTypes every figure of every run is taken (to list the types delivered).
  static Figures Read(bool forTypes = false) {
    Figures figures;
    std::vector<SFigure> parsed;
    std::string text;
    if (!ReadFileBytes(ENGINE_FIGURES, text))
      return figures;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      line = line.substr(0, line.find('#'));
      std::istringstream fields(line);
      int run = 0;
      if (fields >> std::ws && fields.peek() == 'q') {
        fields.get();
        if (!(fields >> run))
          continue;
      }
      int kind = 0, type = 0;
      double value = 0.0;
      if (fields >> kind >> type >> value)
        parsed.push_back({run, kind, type, value});
    }
    // The plain figures, then those of the run in progress over them; every type is delivered.
    for (const SFigure& f : parsed)
      if (f.run == 0)
        figures[f.kind][static_cast<SSimRes::Type>(f.type)] = f.value;
    for (const SFigure& f : parsed)
      if (f.run != 0 && (f.run == g_nMNZY_state || forTypes))
        figures[f.kind][static_cast<SSimRes::Type>(f.type)] = f.value;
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
