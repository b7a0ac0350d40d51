// CPrThermoObject.h - the thermal-object record: the construction assigned to an architecture
// object and its face usage, with the predicates that tell roofs, walls and enclosures and the
// thermal values (K, D, SC, ρ) of the assigned construction.
//
// The construction id lives in the xrecord "OSTREVA_STRUCTLIB_XREC" (StructIdXrec.h); the face usage
// in the extended data "VESK_FACE_USAGE" (1001 name)(1071 usage) of the entity or of its layer. The
// group key that names the construction group of an entity (StructGroupKeys.cpp) is part of this
// class's statics.
#pragma once

#include "records/CPrBase.h"

#include <string>

class AcDbEntity;
class TMatStruct;

// Data part of the thermal-object record.
struct tagPrThermoObject {
  tagPrThermoObject() { ClearData(); }
  void ClearData() { m_lStructID = -1; }
  // The id; a stored id that the working set's library does not know in the entity's group reads -1.
  void _GetDataFrom(const AcDbEntity* entity);
  // Writes the id; -1 removes it.
  void _SetDataTo(AcDbEntity* entity) const;

  static long GetStructIDFrom(const AcDbEntity* entity);
  static void SetStructIDTo(AcDbEntity* entity, long id);

  long m_lStructID; // id in the project's construction library; -1 none
};

class CPrThermoObject : public CPrBase, public tagPrThermoObject {
public:
  // How a face (a 3D face mesh, a slab, a layer) takes part in the envelope.
  enum TFaceUsage {
    kNone = -1,
    kByLayer = 0,        // 随层
    kRoof = 1,           // 屋顶
    kSkylight = 2,       // 天窗
    kDoor = 3,           // 门
    kShading = 4,        // 遮阳
    kWall = 5,           // 墙
    kGlassCurtain = 6,   // 玻璃幕墙
    kWindow = 7,         // 窗
    kOverhangFloor = 8,  // 挑空楼板
  };

  CPrThermoObject() = default;
  CPrThermoObject(const CPrThermoObject&) = default;
  CPrThermoObject& operator=(const CPrThermoObject&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  // ---- Construction ----
  static long GetStructID(const AcDbEntity* entity);
  static void SetStructID(AcDbEntity* entity, long id);
  // The construction applied to the entity (its own, else its group's first); null without a working
  // set or when the library has no group of the entity's key.
  static TMatStruct* GetStruct(const AcDbEntity* entity);
  // K in W/(m²·K), D (dimensionless), SC and ρ of that construction; 0.0 without one.
  static double GetStructK(const AcDbEntity* entity);
  static double GetStructD(const AcDbEntity* entity);
  static double GetStructSC(const AcDbEntity* entity);
  static double GetStructRou(const AcDbEntity* entity);

  // ---- Face usage ----
  // A null entity gives 0 without and -1 with byLayer; an entity of usage 0 takes its layer's with
  // byLayer.
  static TFaceUsage GetFaceUsageByEntity(const AcDbEntity* entity, bool byLayer);
  static TFaceUsage GetFaceUsageByEntity(AcDbObjectId id, bool byLayer);
  static int SetFaceUsageByEntity(AcDbEntity* entity, TFaceUsage usage);
  static int SetFaceUsageByEntity(AcDbObjectId id, TFaceUsage usage);
  // -1 when the layer carries no usage (or is no layer).
  static TFaceUsage GetFaceUsageByLayer(AcDbObjectId layerId);
  // Always 0.
  static int SetFaceUsageByLayer(AcDbObjectId layerId, TFaceUsage usage);
  static std::string FaceUsageToStr(int usage);
  static int StrToFaceUsage(const std::string& text);

  // ---- Kind predicates (entity open for read; id and array forms open the objects) ----
  static int IsRoof(const AcDbEntity* entity);
  static int IsRoof(AcDbObjectId id);
  static int IsAllRoof(const AcDbObjectIdArray& ids);
  static int IsWall(AcDbObjectId id);
  static int IsOpaqueWall(AcDbObjectId id);
  static int IsSlopWall(AcDbObjectId id);
  static int IsEnclosure(const AcDbEntity* entity);
  static int IsEnclosure(AcDbObjectId id);
  static int IsAllEnclosure(const AcDbObjectIdArray& ids);
  static int IsEnableStructK(const AcDbEntity* entity);
  static int IsEnableStructK(AcDbObjectId id);
  static int IsEnableStructK(const AcDbObjectIdArray& ids);
  static int IsEnableStructD(const AcDbEntity* entity);
  static int IsEnableStructD(AcDbObjectId id);
  static int IsEnableStructD(const AcDbObjectIdArray& ids);
  static int IsEnableStructSC(const AcDbEntity* entity);
  static int IsEnableStructSC(AcDbObjectId id);
  static int IsEnableStructSC(const AcDbObjectIdArray& ids);
  static int IsEnableStructRou(const AcDbEntity* entity);
  static int IsEnableStructRou(AcDbObjectId id);
  static int IsEnableStructRou(const AcDbObjectIdArray& ids);

  // ---- Construction group keys (constant texts, never copies) ----
  static const char* GetGroupKey(const AcDbEntity* entity);
  static const char* GetWallGroupKey(const AcDbEntity* entity);
  static const char* GetWinGroupKey(const AcDbEntity* entity);
  static const char* GetDoorGroupKey(const AcDbEntity* entity);
  // name = the group key; false when it contains "未知".
  static bool GetStructGroupName(const AcDbEntity* entity, std::string& name);
  // The common key of all entities (an empty array: true and an empty name); false when one does
  // not open or differs.
  static bool GetStructGroupName(const AcDbObjectIdArray& ids, std::string& name);

private:
  static int _IsWall(AcDbObjectId id, bool opaqueOnly);
};

// Holds the roof-layer cache (the ids of the layers "建筑-屋顶" and "ROOF" of the working drawing)
// for the time of one id or array predicate; IsRoof compares layer names while it is off. Not
// re-entrant: an inner scope clears the flag of an outer one, as the original predicates do.
class CRoofLayerCache {
public:
  CRoofLayerCache();
  ~CRoofLayerCache();
  CRoofLayerCache(const CRoofLayerCache&) = delete;
  CRoofLayerCache& operator=(const CRoofLayerCache&) = delete;
  // Whether the entity's layer is one of the two roof layers.
  static bool IsOnRoofLayer(const AcDbEntity* entity);
};
