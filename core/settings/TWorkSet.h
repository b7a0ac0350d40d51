// TWorkSet.h - the working set of a drawing folder: the project state that all drawings of the
// folder share - its material and construction libraries, opening types, day schedules, window
// make-ups, energy-consumption options, linear thermal-bridge set and project settings - with the
// accessors and derived answers the rest of the suite reads through it.
//
// In label mode (CEGlobalSetting::IsTARN) the standard name, calculation tool and energy kind are
// those of the energy-consumption options' calculation options rather than the working set's own.
// The application shell keeps one working set per drawing folder and answers the settings' context
// from the current one (FillCurWorkSetInfo).
#pragma once

#include "foundation/XList.h"
#include "library/CLinearThermalSet.h"
#include "library/TMatLib.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CDaySchMgr.h"
#include "settings/CDornOptions.h"
#include "settings/COpeningType.h"
#include "settings/CPilkOptions.h"
#include "settings/CWinStructTrans.h"
#include "settings/IWorkSetAcSystems.h"
#include "settings/IWorkSetExtShades.h"
#include "settings/IWorkSetRoomTypes.h"
#include "settings/IWorkSetSimDocs.h"

#include <map>
#include <memory>
#include <string>

class CDornRptItem;
class CExtWorkSetData;
class CFile;
class CMarkup;
class CStructDatEx;
class SEBuilding;
class XStringList;
struct SCurWorkSetInfo;

// What the drawing activation and the group upkeep share about the balcony partition groups.
struct SBalcFixup {
  bool partition = false;    // set when the library had no "阳台隔墙" group and not made from defaults
  bool fromDefaults = false; // set by the activation when it fills a working set from the default file
  // target group name + source construction id -> id of the copy
  std::map<std::string, std::string> idMap;
};
extern SBalcFixup g_BalcFixup;

class TWorkSet {
public:
  // The highest ".ws" version number the reader accepts.
  static constexpr int version = 3;
  // The version number of the last ".ws" file read, for the whole process; -1 before any. Archive
  // records of version 0 carry no heat storage coefficient and no vapour permeability.
  static int readVersion;
  // The main version written into the embedded XML.
  static constexpr const char* m_pszCurMainVer = "VESK2008";
  // The weather file answered while none is set.
  static constexpr const char* kDefaultWeaName = "JGJ346-2014.wea";
  // The old-file warning of a working set of the 2006 generation.
  static constexpr const char* kOldFileWarning = "当前报审文件是VESK2006，而您用的是VESK2008审查，请保持一致性";

  TWorkSet();
  TWorkSet(const TWorkSet& other);
  TWorkSet& operator=(const TWorkSet& other);
  virtual ~TWorkSet();

  // ---- Simple settings ----
  std::string GetStdName() const;
  void SetStdName(const char* name);
  std::string GetCalTool() const;
  void SetCalTool(const char* tool);
  int GetEnType() const;
  void SetEnType(int type);
  int GetThermalMethod() const { return m_iThermalMethod; }
  void SetThermalMethod(int method) { m_iThermalMethod = method; }
  int IsCalAntiFire() const { return m_iThermalMethod != 0 ? 0 : (m_iCalAntiFire != 0 ? 1 : 0); }
  void SetCalAntiFire(int on);
  int IsColumnPassSlab() const { return m_iColumnPassSlab; }
  void SetColumnPassSlab(int on) { m_iColumnPassSlab = on; }
  bool HasSideRoof() const;
  double SideRoofDist() const { return m_dSideRoofDist; }
  void SetSideRoof(double dist) { m_dSideRoofDist = dist; }
  std::string GetFilePath() const { return m_sPath; }
  void SetPath(const char* path) { m_sPath = path ? path : ""; }
  CQxcsItemEx& GetQXCS() { return m_curEnvSetting.GetQXCS(); }
  // The first window make-up of construction `id`; null when none.
  CWinStructTrans* GetWinStructTrans(long id);
  const CWinStructTrans* GetWinStructTrans(long id) const;

  // ---- Extra data ----
  std::string GetFrameType() const;
  void SetFrameType(const char* type);
  std::string GetSunRadCity() const;
  void SetSunRadCity(const char* city);
  bool IsSunRadCityValid() const;
  void SetSunRadCityValid(bool valid);
  std::string GetSteName() const;
  void SetSteName(const char* name);
  // The weather file name; the default file while none is set.
  std::string GetWeaName() const;
  void SetWeaName(const char* name);
  bool GetUseEnvShading() const;
  void SetUseEnvShading(bool on);
  // The environment shading flag and a non-zero shading method of the global settings.
  bool GetUseEnvShading2() const;
  bool IsExpPMJT() const;
  void SetExpPMJT(bool on);
  void SetUseAntiFireBar(bool on);
  // The band flag for n 0; for any other n false in label mode and the flag otherwise.
  bool IfUseAntiFireBar0(int n) const;
  // False under thermal method 5 (temperature-field bridges), else IfUseAntiFireBar0.
  bool IfUseAntiFireBar(int n) const;
  double GetRoofAFBarWidth() const;
  void SetRoofAFBarWidth(double width);
  double GetExtWallAFBarWidth() const;
  void SetExtWallAFBarWidth(double width);
  int GetActiveBldFlg() const;
  void SetActiveBldFlg(int flag);
  int GetEnclSeriesFlg() const;
  void SetEnclSeriesFlg(int flag);
  int GetTopLivingSpcFlg() const;
  void SetTopLivingSpcFlg(int flag);
  int GetJSCalcStoreyFlag() const;
  void SetJSCalcStoreyFlag(int flag);
  int GetXZSunEgMode() const;
  void SetXZSunEgMode(int mode);
  CExtWorkSetData& GetExtData() { return *m_pExtData; }
  const CExtWorkSetData& GetExtData() const { return *m_pExtData; }
  // The report item tree of the extra data (kept in no file).
  CDornRptItem& GetDornRptItem();

  // ---- Derived answers ----
  // The energy kind to calculate: in label mode with the global dialog switch the set one;
  // otherwise the set one when the standard lists it (else the list's first), and the standard's
  // default kind for 0.
  int GetAutoEnType() const;
  // The thermal method when the standard lists it or lists none, else the list's first.
  int GetAutoThermalMethod() const;
  // True for the stored energy kinds 22, 23 and 35, and always in label mode.
  bool DoDoeCalcToltalEnergy() const;
  // In label mode, whether the options' energy kind is one of the energy-efficiency kinds.
  bool IsEnergyEfficeincyEnType() const;
  double GetColdSourceCoefficientOfPerformance(bool design) const;
  double GetHeatSourceEfficiency(bool design) const;
  // The reference building's EHR by climate region: 1 0.00577, 2 and 3 0.00433, other 0.00865.
  double GetRefBudEHR() const;
  bool HasStructure_AddR_ByRou() { return m_structLib.HasStructure_AddR_ByRou(); }

  // ---- Library operations (TWorkSetGroups.cpp) ----
  // Records in every construction the name of its top-level group and links its layers to the
  // material library.
  void SetupMaterialPt();
  void UpdateParentName();
  static void UpdateParentName(TItemGroup& group, const char* name);
  // Moves other's materials and constructions into this working set: a material equal to one here
  // is not moved and its constructions' layers are pointed at the one here. A layer whose material
  // other's library does not hold stays unresolved and is named on the command line. Other loses
  // every item that was moved.
  void Merge(TWorkSet& other);
  void MakeAdjustEqualTo1() { m_structLib.MakeAdjustEqualTo1(m_matLib); }
  // Deletes the constructions the building does not use, then the materials no construction left
  // uses (Building: the model's SEBuilding, GetStructIdUsed).
  template <class Building> void PurgeStructsAndMats(const Building& building) {
    m_structLib.PurgeStructs(building);
    m_matLib.PurgeMats(m_structLib);
  }
  // ---- Air-conditioning systems ----
  // The working set's system list; null when the program holds none, and the working set then
  // keeps its "AcSyss" markup as read (m_keptXml) and writes it back unchanged.
  IWorkSetAcSystems* GetAcSystems() { return m_pAcSystems.get(); }
  const IWorkSetAcSystems* GetAcSystems() const { return m_pAcSystems.get(); }
  // Rebuilds the systems' spaces from the labels the building's spaces carry (nothing without a
  // system list).
  void CollectAcSystem(const SEBuilding& building);
  // After the project settings were set: the systems take the parameters these settings prescribe,
  // as the next model build would give them (IWorkSetAcSystems::InitFromSettings; nothing without a
  // system list).
  void InitAcSystemsFromSettings();
  // The cooling plant is told there is no central cooling (1) when no system needs a central cold
  // source, else 0; when no system needs a central heat source the heat provider's type becomes
  // CDornHeatProvider::NoCentralHeat, otherwise it stays. Nothing without a system list.
  void SetCentralHeatCold();
  // The heat provider's and the cooling plant's automatic types.
  void AutoHeatColdProvider() {
    m_dornOptions.HeatPara.HeatProvider.AutoHeatType();
    m_dornOptions.ColdPara.AutoColdType();
  }
  // Writes the constructions' extra data as the list "StructDatExs" at the current level.
  void SaveSturctEx(CMarkup& xml) const;
  static void SaveSturctEx(TStructLib& lib, CMarkup& xml);
  // Reads the list "StructDatExs" at the current level into `list` (emptied first).
  static void ReadStructExList(CMarkup& xml, XList<CStructDatEx>& list);
  // Hands the records to the constructions by id; records left over stay in the list.
  void LoadStructEx(XList<CStructDatEx>& list);
  // The group upkeep run after every read and write of a working-set file: current group names,
  // the groups the suite expects with their default constructions, door groups without layers.
  // Running it twice changes nothing more.
  void UpdWorkset();
  // Gives the groups "外窗" and "非周边地面" their 2006 names "窗" and "地面" (for writing).
  void ModifyWorksetFor06();
  // Deletes the partition-band constructions unless the fire-barrier calculation is on under
  // thermal method 0; then makes sure they exist.
  void DealWithAntiFire();
  // Adds "默认平均外墙构造" to the group "外墙": its id, the id of the one already there, or -1
  // without the group.
  long AddAvgWallStruct();

  // ---- Files (TWorkSetFiles.cpp) ----
  // Reads folder + "qel_workset.ws"; flag 0 reads the project settings too.
  bool Open(const char* folder, int flag);
  // Writes folder path + "qel_workset.ws"; false without a folder path.
  bool Save(int flag) const;
  // Reads the installation's default working set "sys\qel_workset.ws_" (the project settings only
  // when "InitOnlyWorkset" of "VESK.INI" is 0), then the default climate record.
  bool LoadDefault();
  bool OpenWsFile(const std::string& path, int flag);
  bool OpenWsFile(CFile& file, int flag);
  // A failed write keeps the previous file and answers false.
  bool SaveWsFile(const std::string& path, int flag) const;
  bool SaveWsFile(CFile& file, int flag) const;
  // The constructions exchange file: the two libraries and the constructions' extra data.
  bool OpenWsxFile(const std::string& path);
  bool OpenWsxFile(CFile& file);
  bool SaveWsxFile(const std::string& path) const;
  bool SaveWsxFile(CFile& file) const;
  // Reads the markup text into the working set and the construction extra data list; `source` (the
  // file the text comes from) names the file in what a record refuses.
  void LoadMarkup(XList<CStructDatEx>& structEx, const std::string& source = std::string());
  // The installation's library table folder "StrucLib\".
  static std::string GetDbfsDir();
  bool OpenDbfs(const std::string& folder);
  // A null folder saves each library to its own file.
  bool SaveDbfs(const char* folder);

  // ---- Room types ----
  std::string GetDefaultSpaceType() const;
  std::string GetDefaultSpaceTypeForOpm() const;
  // A residential project's room type name with its climate prefix (unchanged when it has one).
  std::string AddPrefixSpaceType(const std::string& name) const;
  // The room type name of a space usage: the usage map's space type (the default space type for
  // none), with its climate prefix when the room types hold such a fixed type, else without it when
  // they hold that one, else the prefixed default space type.
  std::string GetSpaceType(const char* usage) const;
  // The working set's room types; null when the program holds no room type list, and the working
  // set then keeps their markup as read (m_keptXml) and writes it back unchanged.
  IWorkSetRoomTypes* GetRoomTypes() { return m_pRoomTypes.get(); }
  const IWorkSetRoomTypes* GetRoomTypes() const { return m_pRoomTypes.get(); }

  // ---- External shading ----
  // The working set's external-shading library; null when the program holds none, and the working
  // set then keeps its "ExtShades" markup as read (m_keptXml) and writes it back unchanged.
  IWorkSetExtShades* GetExtShades() { return m_pExtShades.get(); }
  const IWorkSetExtShades* GetExtShades() const { return m_pExtShades.get(); }

  // ---- Simulation input documents ----
  // The system and plant documents of the design and the reference building; null when the program
  // holds no simulation layer, and the working set then keeps their markup as read (m_keptXml) and
  // writes it back unchanged.
  IWorkSetSimDocs* GetSimDocs() { return m_pSimDocs.get(); }
  const IWorkSetSimDocs* GetSimDocs() const { return m_pSimDocs.get(); }
  // The installation's default system (plant) documents into the design and reference documents.
  void LoadDefaultSystemIDD();
  void LoadDefaultPlantIDD();

  // ---- Opening types by label ----
  // The first opening type whose glazing type is `kind` and whose label is `label` exactly; null
  // when none.
  COpeningType* FindOpeningType(const char* label, int kind);
  // Of the opening types of a kind (0 windows: glazing types 0, 1, 3, 4; 1 curtain walls: 2;
  // 2 unit doors: 8; any other kind: all) whose label is in `labels`, the one with the lowest seal
  // level in force, the first of equal ones; null when no label matches.
  COpeningType* GetWorstSeal(int kind, const XStringList& labels);
  // Whether an opening type of glazing type `glazType` is of the seal kind `kind` (as above).
  static bool IsOfSealKind(int glazType, int kind);
  // kind 1 for true, 0 for false.
  COpeningType* GetWorstSeal(bool curtainWall, const XStringList& labels);

private:
  void SaveMarkup() const;
  // Group upkeep helpers (TWorkSetGroups.cpp).
  bool CopyGroup(const char* src, const char* dst, bool express);
  void ModiGroupName(const char* oldName, const char* newName);
  void DealWithBalcGrp();
  void DelAntiFireStruct();
  // Default constructions (TWorkSetDefaults.cpp).
  long EnsureMatIn(const char* name, const char* density, const char* cond, const char* heat, const char* s,
                   const char* mu, const char* hatch, const char* color, const char* remark);
  long EnsureMat_JBKLBWSJ();
  long EnsureInlineMat(const char* name, const char* density, const char* cond, const char* heat,
                       const char* hatch);
  int AppendGroupIfNeed(const char* name);
  int InsertGroupIfNeed(const char* name, long position);
  long AddDefaultDoorStruct(const char* group);
  long AddDefaultGirderStruct();
  long AddDefaultBayStruct(const char* group);
  long AddDefaultUndergroundWallStruct();
  long AddDefaultCBDoorStruct();
  long AddDefaultBDoorStruct();
  long CopyDoorStruct(const char* group);
  void AddDefaultAntiFireStruct(const char* group, const char* name);
  void AddDefaultAntiFireBarStruct();
  void AddDefaultAntiFireStruct();
  void GiveGroupName(const char* newName, const char* oldName);

public:
  // What the settings read of this working set (SettingsContext.h); the application shell answers
  // the settings' context with it.
  void FillCurWorkSetInfo(SCurWorkSetInfo& info);

  // ---- Members, in this order ----
  std::string m_sPath;           // project folder, ending with a separator; empty for none
  bool m_bOldFile = false;       // the embedded XML had no root (a 2006 file)
  std::string m_sOldFileWarning; // kOldFileWarning when m_bOldFile
  TMatLib m_matLib;              // material library
  TStructLib m_structLib;        // construction library
  XList<COpeningType> m_openingTypes{1};
  CDaySchMgr m_daySchMgr;        // day schedules
  XList<CWinStructTrans> m_winStructTrans{1};
  CDornOptions m_dornOptions;    // energy-consumption options
  CPilkOptions m_pilkOptions;    // sibling-calculation options
  std::string m_sReserved[3];    // passed through the ".ws" archive only
  mutable std::string m_sMarkup; // the embedded XML as last written or read
  std::string m_sStdName;        // project's standard (file name)
  double m_dReserved[7] = {90, 0, 0, 0, 0, 0, 0}; // passed through the ".ws" archive only
  int m_iEnType = 0;             // energy kind (Vesk::EnergyType), 0 automatic
  std::string m_sCalTool;        // calculation tool
  int m_iThermalMethod = 0;      // Vesk::ThermalMethod
  int m_iColumnPassSlab = 0;
  int m_iCalAntiFire = 0;
  double m_dSideRoofDist = 0;

private:
  std::unique_ptr<CExtWorkSetData> m_pExtData; // never null
  // Made by the settings' context (ISettingsContext::NewRoomTypes); null when it makes none.
  std::unique_ptr<IWorkSetRoomTypes> m_pRoomTypes;
  // Made by the settings' context (ISettingsContext::NewExtShades); null when it makes none.
  std::unique_ptr<IWorkSetExtShades> m_pExtShades;
  // Made by the settings' context (ISettingsContext::NewSimDocs); null when it makes none.
  std::unique_ptr<IWorkSetSimDocs> m_pSimDocs;
  // Made by the settings' context (ISettingsContext::NewAcSystems); null when it makes none.
  std::unique_ptr<IWorkSetAcSystems> m_pAcSystems;

public:
  CLinearThermalSet m_linearThermalSet;
  CCurEnvSetting m_curEnvSetting; // project settings
  // Elements of the embedded XML whose classes live in later layers (the plant and system documents,
  // the air-conditioning systems, the external shading types and the room types with their
  // references while no documents, list or library for them are held): kept as read, tag -> markup,
  // and written back unchanged in their places.
  std::map<std::string, std::string> m_keptXml;
};

// Whether the rooms' internal gains are calculated, as the current working set's calculation options
// answer it (CDornCalcOpt::IsCalSpaceNR); 0 when no working set is current.
int IsCalSpaceNR();

// The Chinese numeral of n for 1 to 21 (21 is "二一"), else n in decimal.
std::string IndexToStr(int n);
