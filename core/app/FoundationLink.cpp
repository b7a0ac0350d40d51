// FoundationLink.cpp - the application shell answers the foundation's questions from the layers
// above it (the current project and working set, the global settings, the building model's
// face-merging mesh, the HTML pages and the coating table).
//
// The provider is installed when the library loads: the foundation's context is then always at
// hand, and the project it reports on is the one of the settings' own context.
#include "foundation/FoundationContext.h"
#include "app/HtmlTextHelpers.h"
#include "app/RouData.h"
#include "model/CRoofMesh.h"
#include "records/CRoomXrecData.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "library/TStructLib.h"

#include "base/NumberText.h"

#include <limits>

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
  bool WriteHtmlPage(const std::vector<std::string>& lines, const std::string& path) const override {
    return StrArr2Html(lines, path);
  }
  bool ReadCoatingRows(std::vector<CRouRow>& rows) const override {
    rows.clear();
    if (!read_rou_data(nullptr))
      return false;
    rows = g_RouRows;
    return true;
  }
  long EnclosureDftStructId(const std::string& kind) const override {
    SCurWorkSetInfo info;
    if (!GetCurWorkSetInfo(info) || info.pStructLib == nullptr)
      return -1;
    const TMatStruct* st = info.pStructLib->IndexStruct(0, kind.c_str());
    long long id = 0;
    // An identifier that is not a whole number names no construction (never read as 0).
    if (st == nullptr || !ParseInt64(st->GetIdText(), id) || id < 0 || id > std::numeric_limits<long>::max())
      return -1;
    return static_cast<long>(id);
  }
  bool IsExpDebugInfo() const override { return veskSet.GetExpDebugInfo(); }
  std::optional<std::string> RoomUsageName(const AcDbEntity* entity) const override {
    CRoomXrecData room;
    if (!CRoomXrecData::IsOn(entity) || !room.GetFrom(entity))
      return std::nullopt;
    return room.GetUsingName();
  }
};

CFoundationLink s_link;

} // namespace
