// MaterialRect.h - the material rectangles of a thermal-bridge section: the library's rectangle
// entity (TDbRect, DXF "QEL_RECT") of style 6, with four material texts in extended data, the
// selection of such rectangles, the filling of their air sides, their tips and their edit hook.
//
// Boundary kinds of a side: 0 and 4 "材料" (another rectangle), 1 "绝热" (adiabatic), 2 "室内"
// (inside air), 3 "室外" (outside air). Only kinds 2 and 3 are air sides; their coefficient
// (W/(m²·K)) and temperature (°C) are written from one of the two air-value sets (BridgeParams.h).
//
// The extended data of a rectangle hold one text item (group 1000) per application: the texts the
// rectangle dialogs show, unconverted.
#pragma once

#include "BridgeParams.h"

#include "draftkernel/SRootEntity.h"

#include "cad/AcDbObjectId.h"
#include "cad/EdCodes.h"

#include <string>
#include <vector>

class AcDbEntity;
class AcDbObject;
class TDbRect;
struct resbuf;

inline constexpr const char* kMatHeatStoreApp = "Mat_HeatStore";       // heat storage coefficient
inline constexpr const char* kMatDensityApp = "Mat_Density";           // density
inline constexpr const char* kMatSpecificHeatApp = "Mat_SpecificHeat"; // specific heat
inline constexpr const char* kMatCommentsApp = "Mat_Comments";         // the material's comment

// Writes the text as the entity's extended data of the application (registered in the entity's
// drawing, or the working drawing for a free-standing entity, when missing); the entity is open
// for write. True when written.
bool SetRectXData(AcDbEntity* ent, const char* app, const std::string& text);
// The text of the application's extended data: true when its second item is a text (1000).
bool GetRectXData(const AcDbEntity* ent, const char* app, std::string& text);

// The filter of every selection of material rectangles: {(0 . "QEL_RECT") (70 . 6)}. The caller
// frees it (acutRelRb).
resbuf* MatRectFilter();
// Every material rectangle of the working drawing (mode "X" with the filter): RTNORM when there
// is any, the set then to be freed by the caller.
int SelectAllMatRects(ads_name ss);
// The entities of a selection set, in its order.
std::vector<AcDbObjectId> SelectionIds(const ads_name ss);

// Fills the air sides (kinds 2 and 3) of every rectangle of the selection with the set's inside
// or outside values; other sides and other entities are left alone. The rectangle style is not
// checked: the selection's filter decides.
void ApplyAirParameters(const ads_name ss, const SAirValues& air);
void ApplyAirParameters(const std::vector<AcDbObjectId>& ids, const SAirValues& air);

// "材料", "绝热", "室内", "室外", "材料" for kinds 0 to 4; "" for any other.
std::string GetBoundaryKindName(int kind);

// The library's object-query function: for a material rectangle, appends its twelve tips and
// answers true; anything else adds nothing and answers false.
bool GetMaterialRectTips(const AcDbObject* obj, std::vector<SObjectTip>& tips);
// The library's edit function: false for anything but a material rectangle. With `flag` set it
// only answers true. Otherwise shows the rectangle's edit dialog; on OK writes it back and lets
// the connected rectangles follow the change. True when the object was a material rectangle.
bool EditMaterialRect(AcDbObjectId id, bool flag);

// Copies every filed field of one rectangle into another through the binary filer; true when the
// target read them.
bool CopyRectFields(const TDbRect* source, TDbRect* target);

// The running rectangle number of the module: the number for the next rectangle, which is then
// counted on. Shared by the drawing of rectangles and the cutting of rectangles into pieces.
unsigned TakeMatRectNumber();
// Back to 0, as when the module is loaded.
void ResetMatRectNumber();
