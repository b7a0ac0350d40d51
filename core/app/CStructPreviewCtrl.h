// CStructPreviewCtrl.h - a window that shows one construction as a sectional figure: a band per
// layer hatched with the layer material's pattern in its colour, and a leader annotation listing the
// layers one per line ("<material name>, 厚度(mm):<thickness>").
//
// The figure is always drawn into a block of a drawing: for the preview a new anonymous block of the
// owner's private database, shown through the preview window's graphics view; on request the same
// figure as an anonymous block of the current drawing, inserted three times as large with the
// construction's name above it and dragged by the user into place. Owners construct the control,
// bind it to a dialog item, Initialize it with their private database, SetMaterials whenever the
// construction changes, optionally set rotation, scale and band length, then UpdateView.
// Derived figure controls override AddToBlkTblRecord, call the base first and draw more.
//
// Lengths are drawing units (mm). The thickness in an annotation line is the layer's thickness in
// whole millimetres, written without decimals ("240").
//
// Geometry: u is the direction at the rotation, v the direction a right angle further, O the origin,
// L the band length and T the sum of the thicknesses; (a, b) stands for O + a·u + b·v. The last layer
// lies against the line through O along u and the first layer forms the far face at b = T.
#pragma once

#include "draftkernel/CGsPreviewCtrl.h"
#include "foundation/DList.h"

#include "cad/AcDbObjectId.h"

#include <string>

class AcDbBlockTableRecord;
class AcDbDatabase;
class TMultiMat;

// One layer of the figure: what the material says of its look, and the layer's thickness.
struct SPreviewMat {
  std::string m_strName;  // the material's name
  std::string m_strHatch; // its hatch pattern
  int m_nColor = 0;       // its colour index, 0-255
  double m_dThick = 0.0;  // the layer's thickness (mm)
};

class CStructPreviewCtrl : public CGsPreviewCtrl {
  DECLARE_DYNAMIC(CStructPreviewCtrl)

public:
  static const CRuntimeClass* GetThisClass() { return &classCStructPreviewCtrl; }

  // The figure drawn beyond the far face and the view's width: 0 none (1.7·L wide), 1 a wall with
  // its window opening (1.1·L), 2 two stacked boxes (1.5·L).
  enum Figure { kNoFigure = 0, kWallFigure = 1, kBoxFigure = 2 };
  static constexpr const char* kTextStyleName = "STANDARD9";
  static constexpr double kDefaultRotation = 1.5707963267948966; // pi/2: bands along +y

  CStructPreviewCtrl();
  ~CStructPreviewCtrl() override;

  // Binds the control to the database it previews into (not owned; it must outlive the control);
  // with a database the band length becomes 1000, the scale 30, the annotation colour 3, the figure
  // none and the text style "STANDARD9" of that database. A null database only unbinds (the other
  // settings stay).
  void Initialize(AcDbDatabase& db) { Initialize(&db); }
  void Initialize(AcDbDatabase* db);
  // Takes the layers that have a material, in order, and the construction's name (null: none).
  // Nothing is redrawn.
  void SetMaterials(TMultiMat& layers, const char* name);
  void SetRotation(double radians) { m_dRotation = radians; }
  void SetScale(double scale) { m_dScale = scale; }
  void SetMaterialLen(double mm) { m_dMatLen = mm; }

  // Makes sure the text style "STANDARD9" exists in the database (font "simplex.shx"; big font
  // "HZTXT.SHX" when it has none, also on an existing style) and returns its id; null when the style
  // cannot be made. A database of an open document is locked for the change.
  static AcDbObjectId InitStdTxtStyle(AcDbDatabase& db);

  // Draws the figure into an open block table record.
  virtual void AddToBlkTblRecord(AcDbBlockTableRecord* rec);
  // Draws the figure into a new anonymous block of the bound database and shows it. Each call leaves
  // one more anonymous block there.
  void UpdateView();
  // Draws the figure as an anonymous block of the current drawing, inserts it with the name above
  // it, three times as large about the origin, and lets the user drag it into place; a cancelled
  // drag erases what was inserted (the block definition stays). Nothing is inserted when the
  // figure's extents are degenerate (a diagonal of 1 mm or less).
  void InsertToCurDb();

  const DList<SPreviewMat>& GetMaterials() const { return m_lstMat; }
  const std::string& GetStructName() const { return m_strStructName; }
  double GetRotation() const { return m_dRotation; }
  double GetScale() const { return m_dScale; }
  double GetMaterialLen() const { return m_dMatLen; }
  int GetLineColor() const { return m_nLineColor; }
  AcDbObjectId GetTxtStyleId() const { return m_idTxtStyle; }
  AcDbDatabase* GetDatabase() const { return m_pDb; }

  // The accessory figure (Figure); public, as owners set it directly.
  int m_nFigure = kNoFigure;

protected:
  AcDbDatabase* m_pDb = nullptr;
  DList<SPreviewMat> m_lstMat{1};
  std::string m_strStructName;
  double m_dMatLen = 1000.0;
  double m_dRotation = kDefaultRotation;
  double m_dScale = 30.0;
  int m_nLineColor = 3;
  AcDbObjectId m_idTxtStyle;
};
