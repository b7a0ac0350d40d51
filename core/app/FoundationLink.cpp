// FoundationLink.cpp - the application shell answers the foundation's questions from the layers
// above it (the current project, the global settings, the building model's face-merging mesh).
//
// The provider is installed when the library loads: the foundation's context is then always at
// hand, and the project it reports on is the one of the settings' own context.
#include "foundation/FoundationContext.h"
#include "model/CRoofMesh.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"

namespace {

class CFoundationLink final : public IFoundationContext {
public:
  CFoundationLink() { g_FoundationContext.Install(this); }
  ~CFoundationLink() override {
    if (g_FoundationContext.Provider() == this)
      g_FoundationContext.Install(nullptr);
  }
  CFoundationLink(const CFoundationLink&) = delete;
  CFoundationLink& operator=(const CFoundationLink&) = delete;

  std::optional<double> ProjectNorth() const override {
    if (const CCurEnvSetting* env = GetCurEnvSettingPtr())
      return env->GetAngle();
    return std::nullopt;
  }
  std::string ProjectName() const override {
    const CCurEnvSetting* env = GetCurEnvSettingPtr();
    return env ? env->GetPrjName(0) : std::string();
  }
  bool IsOutputQREncodeBmp() const override { return veskSet.IsOutputQREncodeBmp() != 0; }
  std::vector<XPoly2D> MergePlaneFaces(const std::vector<X3DFace>& faces) const override {
    CRoofMesh mesh;
    for (const X3DFace& f : faces)
      mesh.AddQuadFace(f);
    mesh.LinkTwinEdges();
    mesh.CollectBorderEdges();
    mesh.SortVertexLinks();
    mesh.Simplify();
    std::vector<XPoly2D> outlines;
    XPoly2D poly;
    for (int k = 0; k < mesh.GetFaceCount(); ++k)
      if (mesh.GetOutlines(k, poly))
        outlines.push_back(poly);
    return outlines;
  }
};

CFoundationLink s_link;

} // namespace
