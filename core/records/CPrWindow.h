// CPrWindow.h - the window record: window coefficients and the environment shading text on top of
// the opening record, the curtain-wall flag, the external-shading type, and the predicates that tell
// windows, skylight outlines, bay windows and windows that can carry external shading.
//
// Coefficients are property keys "VESK_WIN_..." ("%f"); the external-shading type (0 none, 1 slab,
// 2 shutter, 3 user input) is item 4 of the opening xrecord (COpeningXrecData.h), which the
// window's shading record (CPrExtShadeData.h) reads and writes as its kind.
//
// While the object store is selected (CPrBase::g_iOldVer false) the coefficient accessors, the
// shading type and the shading record and device accessors use the entity's QelPrWindow object.
#pragma once

#include "records/CPrExtShadeData.h"
#include "records/CPrOpening.h"

#include "cad/AcDbObjectId.h"
#include "cad/AdsCodes.h"

#include <string>

struct resbuf;

// Data part of the window record.
struct tagPrWindow {
  tagPrWindow() : m_sEnvShadeCo() { ClearData(); }
  // The shading record's parts cleared, coefficients back to 1.0; the environment shading text is
  // kept.
  void ClearData();
  // The shading record, then the keys; absent keys keep the field.
  void _GetDataFrom(const AcDbEntity* entity);
  void _SetDataTo(AcDbEntity* entity) const;

  CPrExtShadeData m_ExtShade; // the window's external shading
  double m_dValidAreaCo;      // valid area coefficient
  double m_dGlassCo;          // glass coefficient
  double m_dInShadeCo;        // inner shading coefficient
  std::string m_sEnvShadeCo;  // environment shading coefficient, as the shading simulation wrote it
};

class CPrWindow : public CPrOpening, public tagPrWindow {
public:
  CPrWindow() = default;
  CPrWindow(const CPrWindow&) = default;
  CPrWindow& operator=(const CPrWindow&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  // The key "VESK_WIN_IS_CURTAIN" ("%d"); 0 when absent.
  static int GetIsCurtain(const AcDbEntity* entity);
  static void SetIsCurtain(AcDbEntity* entity, int on);
  // The key "VESK_WIN_ENV_SHADE_CO", read and written on its own; empty when absent.
  static std::string GetEnvShadeCo(const AcDbEntity* entity);
  static void SetEnvShadeCo(AcDbEntity* entity, const std::string& co);
  // One coefficient each: a setter writes the whole window data part.
  static double GetValidAreaCo(const AcDbEntity* entity);
  static void SetValidAreaCo(AcDbEntity* entity, const double& co);
  static double GetGlassCo(const AcDbEntity* entity);
  static void SetGlassCo(AcDbEntity* entity, const double& co);
  static double GetInShadeCo(const AcDbEntity* entity);
  static void SetInShadeCo(AcDbEntity* entity, const double& co);
  // Item 4 of the opening xrecord; 0 when absent or when the xrecord does not read.
  static int GetShadingType(const AcDbEntity* entity);
  // Stores the type in item 4. A type other than none also gives each device of the shading record
  // that holds only zeros its defaults and writes the record; none leaves the devices as they are.
  static void SetShadingType(AcDbEntity* entity, SEExtShading::ShadingType type);
  // The whole shading record.
  static void GetExtShade(const AcDbEntity* entity, CPrExtShadeData& shade);
  static void SetExtShade(AcDbEntity* entity, const CPrExtShadeData& shade);
  // The shading record as a model device.
  static void GetExtShading(const AcDbEntity* entity, SEExtShading& device);
  // One device of the shading record each, read fresh from the entity or written on its own.
  static void GetSlabShading(const AcDbEntity* entity, SESlabShading& slab);
  static void SetSlabShading(AcDbEntity* entity, const SESlabShading& slab);
  static void GetShutShading(const AcDbEntity* entity, SEShutterShading& shutter);
  static void SetShutShading(AcDbEntity* entity, const SEShutterShading& shutter);
  static void GetInputShading(const AcDbEntity* entity, SEUserInputShading& user);
  static void SetInputShading(AcDbEntity* entity, const SEUserInputShading& user);

  // Drawing openings of kinds 1-6, corner windows, louvers, skylight outlines, walls with their
  // window flag, curtain walls, and faces whose usage (layer fallback) is glass curtain, skylight or
  // window, or whose roof border kind is 3.
  static int IsWindow(const AcDbEntity* entity);
  // A circle or lightweight polyline whose outline is closed, not self-intersecting and on the
  // skylight layer ("建筑-门窗-天窗", names compared exactly).
  static int IsLouver(const AcDbEntity* entity);
  static int IsLouver(const ads_name name);
  // Puts a closed, not self-intersecting circle or lightweight polyline on the skylight layer
  // (made when missing). False, with a command-line message where one is due, otherwise.
  static int DefineLouver(const ads_name name);
  // A drawing opening of kind 4, or a corner window.
  static int IsBayWindow(const AcDbEntity* entity);
  // A window that is not a skylight outline and whose face usage is not roof, skylight or window.
  static int IsCanShading(const AcDbEntity* entity);
  static int IsCanShading(AcDbObjectId id);
  // IsCanShading and shading type 1, 2 or 3.
  static int IsSlabShading(const AcDbEntity* entity);
  static int IsSlabShading(AcDbObjectId id);
  static int IsShutShading(const AcDbEntity* entity);
  static int IsShutShading(AcDbObjectId id);
  static int IsInputShading(const AcDbEntity* entity);
  static int IsInputShading(AcDbObjectId id);
  static int IsAllCanShading(const AcDbObjectIdArray& ids);
  static int IsAllSlabShading(const AcDbObjectIdArray& ids);
  static int IsAllShutShading(const AcDbObjectIdArray& ids);
  static int IsAllInputShading(const AcDbObjectIdArray& ids);
  // A shading record without a name is the window's own; a named one comes from the project's
  // shading library and is edited there.
  static int IsNotReadOnlyShading(const AcDbEntity* entity);
  // True for an id that does not open as an entity.
  static int IsReadOnlyShading(AcDbObjectId id);
  // Not every entity's record is the window's own (false for an empty array).
  static int IsReadOnlyShading(const AcDbObjectIdArray& ids);
  // Selection filter of the entities that can carry external shading: drawing openings and corner
  // windows, walls whose group 74 is 20, and old-style polylines with face-usage extended data. The
  // caller frees the list (acutRelRb).
  static resbuf* ExtShadingMask();
};
