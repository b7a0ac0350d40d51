// CStructPreviewCtrl.cpp - the construction figure: bands, accessory figures, annotation, preview
// and insertion into the current drawing.
#include "app/CStructPreviewCtrl.h"

#include "library/TMatLayer.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"

#include "draftkernel/DragPickSet.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSymbComposing.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XPoly2D.h"

#include "cad/AcApDocManager.h"
#include "cad/AcAxDocLock.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcutPointMath.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/DbTextStyles.h"
#include "cad/EdRegen.h"

#include "base/StrFormat.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CStructPreviewCtrl, CGsPreviewCtrl)

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
// Colours of the figure's outlines (colour indices).
constexpr int kWallFigureColor = 30;
constexpr int kOutlineColor = 255;
constexpr int kFrameColor = 160;

// The point O + a·u + b·v of the figure (see the header), by two polar steps from the origin.
class FigureFrame {
public:
  explicit FigureFrame(double rotation) : m_rotation(rotation) {}
  XPoint At(double a, double b) const {
    const ads_point origin = {0.0, 0.0, 0.0};
    ads_point along = {0.0, 0.0, 0.0}, at = {0.0, 0.0, 0.0};
    acutPolar(origin, m_rotation, a, along);
    acutPolar(along, m_rotation + kHalfPi, b, at);
    return XPoint(at[0], at[1], 0.0);
  }
  XPoly2D Rectangle(double a0, double b0, double a1, double b1) const {
    XPointList pts;
    pts.Append(At(a0, b0));
    pts.Append(At(a1, b0));
    pts.Append(At(a1, b1));
    pts.Append(At(a0, b1));
    return XPoly2D(pts, true);
  }

private:
  double m_rotation;
};

// Appends the entity to the record and closes it; an entity the record refuses is deleted.
void Append(AcDbBlockTableRecord* rec, AcDbEntity* ent) {
  if (ent == nullptr)
    return;
  if (rec->appendAcDbEntity(ent) == Acad::eOk)
    ent->close();
  else
    delete ent;
}

void AppendOutline(AcDbBlockTableRecord* rec, const XPoly2D& poly, int color) {
  AcDbPolyline* pl = NewPolyline(poly);
  if (pl == nullptr)
    return;
  pl->setColorIndex(color);
  Append(rec, pl);
}

void AppendHatch(AcDbBlockTableRecord* rec, const XPoly2D& poly, const std::string& pattern, double scale, int color) {
  AcDbHatch* hatch = NewHatchFromPoly2D(poly, pattern, scale, 0.0);
  if (hatch == nullptr)
    return; // a pattern the drawing does not know leaves the band with its outline
  hatch->setColorIndex(color);
  Append(rec, hatch);
}

void AppendLine(AcDbBlockTableRecord* rec, const XPoint& from, const XPoint& to, int color) {
  auto* line = new AcDbLine(from.AsPoint(), to.AsPoint());
  line->setColorIndex(color);
  Append(rec, line);
}

// A box of the second figure: its outer outline and its inner frame, whose side towards the other
// box (at `innerEdge`) is drawn in the outline colour and its other three sides in the frame colour.
void AppendBox(AcDbBlockTableRecord* rec, const FigureFrame& f, double bottom, double top, double innerEdge,
               double farEdge) {
  AppendOutline(rec, f.Rectangle(50.0, bottom, 950.0, top), kOutlineColor);
  AppendLine(rec, f.At(75.0, innerEdge), f.At(75.0, farEdge), kFrameColor);
  AppendLine(rec, f.At(75.0, farEdge), f.At(925.0, farEdge), kFrameColor);
  AppendLine(rec, f.At(925.0, farEdge), f.At(925.0, innerEdge), kFrameColor);
  AppendLine(rec, f.At(75.0, innerEdge), f.At(925.0, innerEdge), kOutlineColor);
}

// Whether the host works in paper space (the current viewport is the paper-space one).
bool InPaperSpace() {
  resbuf rb{};
  return acedGetVar("CVPORT", &rb) == RTNORM && (rb.restype == RTSHORT || rb.restype == RTLONG) &&
         (rb.restype == RTSHORT ? rb.resval.rint : rb.resval.rlong) == 1;
}

} // namespace

CStructPreviewCtrl::CStructPreviewCtrl() : CGsPreviewCtrl(6) {}

CStructPreviewCtrl::~CStructPreviewCtrl() = default;

void CStructPreviewCtrl::Initialize(AcDbDatabase* db) {
  m_pDb = db;
  if (db == nullptr)
    return;
  m_dMatLen = 1000.0;
  m_dScale = 30.0;
  m_nLineColor = 3;
  m_nFigure = kNoFigure;
  m_idTxtStyle = InitStdTxtStyle(*db);
}

void CStructPreviewCtrl::SetMaterials(TMultiMat& layers, const char* name) {
  m_strStructName = name != nullptr ? name : "";
  m_lstMat.Reset();
  for (TMatLayer* layer = layers.GetFirst(); layer != nullptr; layer = layers.GetNext(layer)) {
    const TMaterial* mat = layer->GetMaterial();
    if (mat == nullptr)
      continue;
    auto* entry = new SPreviewMat();
    entry->m_strName = mat->GetName();
    entry->m_strHatch = mat->GetHatch();
    entry->m_nColor = mat->GetColor();
    entry->m_dThick = static_cast<double>(layer->GetThick());
    m_lstMat.Append(entry);
  }
}

AcDbObjectId CStructPreviewCtrl::InitStdTxtStyle(AcDbDatabase& db) {
  // A drawing open as a document is locked while its style table changes.
  const AcAxDocLock lock(&db, AcAp::kAutoWrite);
  AcDbTextStyleTable* table = nullptr;
  if (db.getTextStyleTable(table, AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id;
  AcDbTextStyleTableRecord* rec = nullptr;
  AcDbSymbolTableRecord* found = nullptr;
  if (table->getAt(kTextStyleName, found, AcDb::kForWrite) == Acad::eOk) {
    rec = AcDbTextStyleTableRecord::cast(found);
    if (rec == nullptr)
      found->close();
  } else {
    rec = new AcDbTextStyleTableRecord();
    rec->setName(kTextStyleName);
    rec->setFileName("simplex.shx");
    if (table->add(rec) != Acad::eOk) {
      delete rec;
      rec = nullptr;
    }
  }
  table->close();
  if (rec == nullptr)
    return AcDbObjectId();
  if (rec->bigFontFileName().empty())
    rec->setBigFontFileName("HZTXT.SHX");
  id = rec->objectId();
  rec->close();
  return id;
}

void CStructPreviewCtrl::AddToBlkTblRecord(AcDbBlockTableRecord* rec) {
  const FigureFrame f(m_dRotation);
  const double L = m_dMatLen;
  const DList<SPreviewMat>& mats = m_lstMat; // read by index without moving the list's cursor
  const int n = mats.Length();

  // The annotation lines, the first layer first.
  std::string text;
  double total = 0.0;
  for (int i = 0; i < n; ++i) {
    const SPreviewMat& m = mats[i];
    text += (i ? "\n" : "") + m.m_strName + ", 厚度(mm):" + StrFormat("%.0f", m.m_dThick);
    total += m.m_dThick;
  }
  const double T = total;

  // Bands, the last layer first, stacking away from the line through the origin.
  const int outline = m_nFigure == kWallFigure ? kWallFigureColor : kOutlineColor;
  double b = 0.0;
  for (int k = 0; k < n; ++k) {
    const SPreviewMat& m = mats[n - 1 - k];
    const XPoly2D band = f.Rectangle(0.0, b, L, b + m.m_dThick);
    AppendHatch(rec, band, m.m_strHatch, m_dScale, m.m_nColor);
    AppendOutline(rec, band, outline);
    b += m.m_dThick;
  }

  if (m_nFigure == kWallFigure) {
    AppendOutline(rec, f.Rectangle(0.0, T + 100.0, L, T + 500.0), kWallFigureColor);
    AppendOutline(rec, f.Rectangle(L - 300.0, T + 160.0, L - 50.0, T + 440.0), kWallFigureColor);
    const XPoly2D sill = f.Rectangle(L - 540.0, T + 150.0, L - 460.0, T + 170.0);
    AppendHatch(rec, sill, "粉刷", m_dScale, kOutlineColor);
    AppendOutline(rec, sill, kOutlineColor);
  } else if (m_nFigure == kBoxFigure) {
    AppendBox(rec, f, T + 200.0, T + 600.0, T + 575.0, T + 225.0);
    AppendBox(rec, f, T + 600.0, T + 1000.0, T + 625.0, T + 975.0);
  }

  // The leader annotation, exploded into the record: its texts take the colours of the layers they
  // name, the other pieces the annotation colour.
  const double d = m_dRotation >= kQuarterPi ? 0.9 * L : 0.1 * L;
  AcDbDatabase* db = rec->database();
  auto leader = std::make_unique<TDbSymbComposing>();
  leader->setDatabaseDefaults(db);
  leader->SetStartPoint(f.At(d, T));
  leader->SetEndPoint(f.At(d, -0.2 * L));
  leader->SetText(text);
  leader->SetTextStyle(::GetTextStyleId(kTextStyleName, db));
  leader->SetOption(1);
  leader->SetTextBaseLen(leader->GetDefaultTextBaseLen(1));
  leader->SetPScale(m_dScale);
  AcDbVoidPtrArray pieces;
  leader->explode(pieces);
  leader.reset();
  int nextText = 0;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(pieces[i]);
    if (piece->isA() == TDbText::desc()) {
      if (nextText < n)
        piece->setColorIndex(mats[nextText].m_nColor);
      ++nextText;
    } else {
      piece->setColorIndex(m_nLineColor);
    }
    Append(rec, piece);
  }
}

void CStructPreviewCtrl::UpdateView() {
  AcDbBlockTable* table = nullptr;
  if (m_pDb->getBlockTable(table, AcDb::kForWrite) != Acad::eOk)
    return;
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  const bool added = table->add(rec) == Acad::eOk;
  table->close();
  if (!added) {
    delete rec;
    return;
  }
  AddToBlkTblRecord(rec);

  clearAll();
  init(true);
  const double f = m_nFigure == kWallFigure ? 1.1 : m_nFigure == kBoxFigure ? 1.5 : 1.7;
  const XPoint mid = FigureFrame(m_dRotation).At(0.5 * m_dMatLen, 0.0);
  const AcGePoint3d target(mid.x, mid.y, 0.0);
  const AcGePoint3d camera(target.x + (m_nFigure == kBoxFigure ? -1.0 : 0.0), target.y, 1.0);
  getView()->setView(camera, target, AcGeVector3d(0.0, 1.0, 0.0), f * m_dMatLen, f * m_dMatLen, AcGsView::kParallel);
  getView()->add(rec, getModel());
  rec->close();
  Invalidate(true);
}

void CStructPreviewCtrl::InsertToCurDb() {
  const XPoint base(0.0, 0.0, 0.0);
  AcApDocument* doc = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
  AcDbDatabase* db = doc != nullptr ? doc->database() : nullptr;
  if (db == nullptr)
    return;
  InitStdTxtStyle(*db);

  auto* rec = new AcDbBlockTableRecord();
  rec->setName("*U");
  const AcDbObjectId blockId = AddBlock(rec, 0, db);
  if (blockId.isNull()) {
    delete rec; // not taken by the drawing
    return;
  }
  AddToBlkTblRecord(rec);
  rec->close();

  auto ref = std::make_unique<AcDbBlockReference>(AcGePoint3d::kOrigin, blockId);
  AcDbExtents ext;
  if (ref->getGeomExtents(ext) != Acad::eOk || ext.minPoint().distanceTo(ext.maxPoint()) <= 1.0)
    return; // degenerate: the block definition stays, nothing is inserted
  PickSet set(2);
  const AcDbObjectId refId = AddToCurrentSpace(ref.get(), 1, db);
  if (refId.isNull())
    return;
  ref.release(); // the drawing owns it now
  set.Add(refId);

  if (!m_strStructName.empty()) {
    auto text = std::make_unique<TDbText>();
    const double h = TDbText::kDefaultHeight * (InPaperSpace() ? 1.0 : TDbText::kDefaultPScale);
    text->SetText(m_strStructName);
    text->SetPosition(XPoint(ext.minPoint().x, ext.maxPoint().y + 0.15 * h, 0.0));
    text->SetStyleName(DbTextStyleName(InitTextStyle(7, db)));
    text->SetPScale(m_dScale);
    const AcDbObjectId textId = AddToCurrentSpace(text.get(), 1, db);
    if (!textId.isNull()) {
      text.release();
      set.Add(textId);
    }
  }

  set.Transform(AcGeMatrix3d::scaling(3.0, AcGePoint3d::kOrigin));
  acedUpdateDisplay();
  if (DragPickSet(set, base) != RTNORM) {
    set.Redraw(1);
    set.Delete();
  }
}
