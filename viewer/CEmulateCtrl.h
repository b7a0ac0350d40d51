// CEmulateCtrl.h - the OpenGL view window of the building scene: its rendering context, lights,
// projection, the scene groups with the ground and their stencil shadows, picking of one element,
// the view menu and the picture file.
//
// The window renders off-screen into its own buffer sized to its client area; a paint draws the
// scene there and copies the picture onto the window's paint context (CWnd::GetLastPaint holds it);
// RenderPicture draws and reads it back. Picks are reported to the parent by the posted message
// kPickedMessage.
#pragma once

#include "viewer/CEmulateUI.h"
#include "viewer/CGeomGroup.h"

#include "cad/AcGePoint3d.h"
#include "draftkernel/SMaterialGL.h"
#include "draftkernel/XPoint.h"
#include "foundation/XList.h"
#include "gl/GlContext.h"
#include "records/SObjectTipEx.h"

#include <memory>
#include <string>
#include <vector>

class CBitmap;

class CEmulateCtrl : public CEmulateUI {
  DECLARE_DYNAMIC(CEmulateCtrl)

public:
  static constexpr UINT kPickedMessage = 0x1401;
  static constexpr int kSavePictureCommand = 12347;
  static constexpr int kLastViewCommand = 12367;
  // The key that stands for the ground in the visibility calls.
  static constexpr int kGroundKey = -9999;
  // Records of the selection buffer (five values each: name count, depths, group, entity).
  static constexpr int kSelectBufferSize = 125;
  static constexpr int kMaxHitRecords = 25;

  CEmulateCtrl();
  ~CEmulateCtrl() override;

  // Whether the rendering context was made.
  bool HasContext() const { return m_context.IsValid(); }

  void OnViewSize(int cx, int cy) override;
  void OnPick(UINT flags, int x, int y) override;
  void SetPerspective(bool perspective) override;
  virtual void SetupProjection();
  virtual void ShowViewMenu();
  // Fills the scene; false here (the building scene overrides it).
  virtual bool BuildScene();

  virtual void SetSunDirection(const XPoint& direction);
  const XPoint& GetSunDirection() const { return m_sunDir; }
  // Switches the stencil shadows; turning them on computes them for the current sun direction.
  void SetShadows(bool on);
  bool ShadowsOn() const { return m_shadowsOn; }
  bool ShadowsValid() const { return m_shadowsValid; }
  bool ReceiversPrepared() const { return m_receiversPrepared; }
  // The scene was rebuilt: shadow data must be computed again.
  void InvalidateShadows();

  void SetKeyVisible(int key, bool visible, bool redraw);
  void ShowKeys(const std::vector<int>& keys, bool redraw);
  void ShowOnlyKey(int key, bool redraw);
  bool GroundVisible() const { return m_groundVisible; }
  // The property lines to show: of the picked element (its room's after a Ctrl pick), else of the
  // building.
  const XList<SObjectTipEx>& GetShownTips() const;
  void InitView();
  // Writes the picture to "模型观察.bmp" in the working set's folder (else the temporary folder) and
  // tells the user; false (with "保存图片失败!") when it cannot. A link of that name leading out of
  // the folder is replaced by the picture, never written through.
  bool SavePicture();
  // The view as a 24-bit bitmap file; false when there is no picture or the file cannot be written.
  bool WriteBitmap(const std::string& path);
  // The path SavePicture wrote last.
  const std::string& LastPicturePath() const { return m_lastPicture; }

  // Scene content: a group (the model extents and the ground grow with it), the building's lines.
  CGeomGroup& AddGroup(std::unique_ptr<CGeomGroup> group);
  void ClearScene();
  const std::vector<std::unique_ptr<CGeomGroup>>& Groups() const { return m_groups; }
  XList<SObjectTipEx>& BuildingTips() { return m_buildingTips; }
  const AcGePoint3d& ExtentsMin() const { return m_extMin; }
  const AcGePoint3d& ExtentsMax() const { return m_extMax; }
  const AcGePoint3d* GroundCorners() const { return m_ground; }

  CGeomEntity* PickedEntity() const { return m_picked; }
  bool RoomPick() const { return m_roomPick; }

  // Draws the scene now and reads the picture back (rows from the top); false without a context.
  bool RenderPicture(CBitmap& out);

  // The pick rule on a selection buffer: `hits` records as glRenderMode answers (negative: the
  // buffer overflowed, kMaxHitRecords records are read). The chosen group and entity indexes; false
  // when there is no hit or the chosen group index is out of range.
  static bool ChooseHit(const std::vector<unsigned>& buffer, int hits,
                        const std::vector<std::unique_ptr<CGeomGroup>>& groups, int& group, int& entity);

  // The ground's material.
  static SMaterialGL GroundMaterial();

protected:
  // The scene's groups in drawing order, for a scene that orders them itself.
  std::vector<std::unique_ptr<CGeomGroup>>& SceneGroups() { return m_groups; }
  // The model extents and the ground under them (100 times their plan size) set directly.
  void SetModelExtents(const AcGePoint3d& min, const AcGePoint3d& max);

  void PreSubclassWindow() override;
  void OnDestroy() override;
  void OnPaint() override;

private:
  bool CreateContext();
  void DrawScene();
  void SetLights();
  void DrawGround();
  void DrawGroundWithShadows();
  AcGeMatrix3d ModelMatrix() const;
  void SetSunLight(bool sun);
  void PlaceGround();

  CGlContext m_context;
  float m_shadowMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  XPoint m_sunDir{0, 0, -1};
  CGeomEntity* m_picked = nullptr;
  bool m_shadowsValid = false;
  bool m_receiversPrepared = false;
  bool m_roomPick = false;
  bool m_shadowsOn = false;
  // A paint of this view is in progress.
  bool m_painting = false;
  bool m_groundVisible = true;
  bool m_hasExtents = false;
  AcGePoint3d m_extMin{0, 0, 0};
  AcGePoint3d m_extMax{0, 0, 0};
  double m_aspect = 1.0;
  AcGePoint3d m_ground[4];
  std::vector<std::unique_ptr<CGeomGroup>> m_groups;
  XList<SObjectTipEx> m_buildingTips{1};
  std::string m_lastPicture;
};

// The module's one set of view colours (reloaded whenever a scene is built).
class CVesVisSet;
CVesVisSet& ViewColours();
