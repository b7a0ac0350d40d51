// CAuditDwgDoc.cpp - fields and tables of a drawing template, and its insertion into the drawing.
#include "forms/CAuditDwgDoc.h"

#include "forms/CAuditSheet.h"
#include "forms/CAuditSheetFiller.h"
#include "forms/CKeyValueCache.h"
#include "forms/TemplateFiles.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbMText.h"
#include "cad/AcDbText.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/EdCodes.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XGetPoint.h"

#include <exception>
#include <memory>

namespace {

// The layers whose tables take the filler of another layer.
std::string FillerLayer(const std::string& layer) {
  // Only the choice of filler changes here; the table keeps its own layer in the drawing.
  if (layer == "外窗热工性能表-福建居建")
    return "外窗热工性能表-江西居建";
  if (layer == "屋面热工性能计算表8")
    return "屋面热工性能计算表7";
  return layer;
}

// Turns each CR LF pair into "\P", the paragraph code of multiline texts: "a", CR LF, "b" becomes
// "a\Pb". A lone CR or LF is copied unchanged.
std::string Paragraphs(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += "\\P";
      // Steps over the LF; the loop's own increment steps over the CR.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

} // namespace

const char* const CAuditDwgDoc::kFieldLayer = "报审表属性";

const std::vector<std::string>& CAuditDwgDoc::TableLayers() {
  // Built once, on the first call. GetFieldNames pairs these names with layer ids by index.
  static const std::vector<std::string> layers = {
      "遮阳系数计算表", "遮阳系数计算表2", "遮阳系数计算表4", "遮阳系数计算表5", "遮阳系数计算表6",
      "遮阳系数计算表8", "门窗热工性能表", "门窗热工性能表2", "门窗热工性能表4", "门窗热工性能表6",
      "门窗热工性能表8", "外窗热工性能表-江西公建", "外门热工性能表-江西公建", "幕墙热工性能表-江西公建",
      "外窗热工性能表-福建公建", "外窗热工性能表-江西居建", "外门热工性能表-江西居建",
      "户门热工性能表-江西居建", "外窗热工性能表-福建居建", "天窗热工性能表", "天窗热工性能表2",
      "天窗热工性能表4", "外墙热工性能计算表", "外墙热工性能计算表2", "外墙热工性能计算表3",
      "外墙热工性能计算表4", "外墙热工性能计算表5", "外墙热工性能计算表6", "外墙热工性能计算表7",
      "外墙热工性能计算表8", "屋面热工性能计算表", "屋面热工性能计算表2", "屋面热工性能计算表3",
      "屋面热工性能计算表4", "屋面热工性能计算表5", "屋面热工性能计算表6", "屋面热工性能计算表7",
      "屋面热工性能计算表8", "外围护结构构造及热工性能参数表GX", "挑空楼板热工性能表", "挑空楼板热工性能表4",
      "遮阳设施性能表", "遮阳设施性能表2", "玻璃热工性能表"};
  return layers;
}

// No default drawing is built, as readDwgFile needs an empty database, and the database belongs to
// no document.
CAuditDwgDoc::CAuditDwgDoc() : m_db(false, true) { m_nKind = kDrawing; }

CAuditDwgDoc::~CAuditDwgDoc() { m_fields.clear(); }

bool CAuditDwgDoc::Open(const std::string& templatePath) {
  const std::string path = FindTemplatePackage(templatePath);
  if (path.empty() || m_db.readDwgFile(path.c_str()) != Acad::eOk)
    return false;
  // The ids in the map belong to the drawing read before and mean nothing in the new one.
  m_fields.clear();
  m_fields.reserve(50);
  return true;
}

// Walks model space once and does two jobs: it records the texts on the field layer, and it fills
// the tables on the table layers. The setters find their texts through the map built here, so this
// must run before them. Without the field layer it returns at once, and no table is filled either.
void CAuditDwgDoc::GetFieldNames(std::vector<std::string>& names) {
  const AcDbObjectId fieldLayer = GetLayerIdFromString(kFieldLayer, &m_db);
  if (fieldLayer.isNull() || !fieldLayer.isValid())
    return;
  AcDbBlockTable* table = nullptr;
  if (m_db.getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table)
    return;
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  table->close();
  if (es != Acad::eOk || !space)
    return;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it, true, true) != Acad::eOk || !it) {
    space->close();
    return;
  }
  // Frees the iterator on every way out of the loop below.
  std::unique_ptr<AcDbBlockTableRecordIterator> iter(it);
  space->close();

  const std::vector<std::string>& layers = TableLayers();
  // Layer names are resolved once, not for each entity; slot i holds the id of layers[i].
  std::vector<AcDbObjectId> layerIds;
  layerIds.reserve(layers.size());
  for (const std::string& name : layers)
    layerIds.push_back(GetLayerIdFromString(name, &m_db));

  for (; !iter->done(); iter->step()) {
    AcDbObjectId id;
    if (iter->getEntityId(id) != Acad::eOk)
      continue;
    AcDbEntity* ent = nullptr;
    // Opened for reading only; a table is raised to write access just before it is filled.
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
      continue;
    if (ent->layerId() == fieldLayer) {
      std::string name;
      bool field = true;
      if (const AcDbText* text = AcDbText::cast(ent))
        name = text->textStringConst();
      else if (const AcDbMText* mtext = AcDbMText::cast(ent))
        name = mtext->contentsConst();
      else if (const TDbText* dk = TDbText::cast(ent))
        name = dk->GetText();
      else
        field = false;
      if (field) {
        // A keyword used by two texts is listed twice in `names`, but has one map entry holding
        // both ids.
        names.push_back(name);
        m_fields[name].push_back(id);
      }
    } else {
      for (size_t i = 0; i < layerIds.size(); ++i) {
        // A null id stands for a layer that cannot match, so it is passed over.
        if (layerIds[i].isNull() || layerIds[i] != ent->layerId())
          continue;
        auto* sheet = TDbSheet::cast(ent);
        if (!sheet || ent->upgradeOpen() != Acad::eOk)
          continue;
        try {
          std::unique_ptr<CAuditSheetFiller> filler = CreateAuditSheetFiller(FillerLayer(layers[i]), m_pOwner);
          // Prepare runs only for a filler that needs groups, and its false leaves the table as
          // the template has it.
          if (filler && (!filler->NeedsGroups() || filler->Prepare())) {
            CAuditSheet wrapped(sheet);
            filler->Fill(wrapped);
          }
        } catch (const std::exception&) {
          // The table keeps what was written; the other tables and the fields go on.
        }
        // Also reached after a fill that threw, so the entity is back to read access before it is
        // closed.
        ent->downgradeOpen();
      }
    }
    ent->close();
  }
}

// The picture is ignored. Outside quiet mode the answer is 0 for an unknown field or one without a
// single-line text; otherwise it tells how the last such text took the date.
int CAuditDwgDoc::SetDateField(const std::string& field, const std::string&) {
  const std::string date = AuditDateText();
  if (GetKeyValueCache().IsQuiet()) {
    GetKeyValueCache().SetValue(field, date);
    return 1;
  }
  const auto found = m_fields.find(field);
  if (found == m_fields.end())
    return 0;
  int result = 0;
  for (const AcDbObjectId& id : found->second) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk || !ent)
      continue;
    // Multiline and architecture texts keep their text: the date goes into single-line texts.
    if (AcDbText* text = AcDbText::cast(ent))
      result = text->setTextString(date.c_str()) == Acad::eOk ? 1 : 0;
    ent->close();
  }
  return result;
}

int CAuditDwgDoc::SetFieldValue(const std::string& field, const std::string& value, bool red) {
  if (GetKeyValueCache().IsQuiet()) {
    GetKeyValueCache().SetValue(field, value);
    return 1;
  }
  const auto found = m_fields.find(field);
  if (found == m_fields.end())
    return 0;
  for (const AcDbObjectId& id : found->second) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk || !ent)
      continue;
    if (value.empty()) {
      // The id stays in the map; a later call skips it, because an erased object does not open by
      // default.
      ent->erase();
    } else {
      // Only multiline texts understand the "\P" code, so the other two kinds get the value
      // unconverted.
      if (AcDbText* text = AcDbText::cast(ent))
        text->setTextString(value.c_str());
      else if (AcDbMText* mtext = AcDbMText::cast(ent))
        mtext->setContents(Paragraphs(value).c_str());
      else if (TDbText* dk = TDbText::cast(ent))
        dk->SetText(value);
      // Color index 1 is red; without `red` the text keeps the template's colour.
      if (red)
        ent->setColorIndex(1);
    }
    ent->close();
  }
  // Says that the field exists, not that each of its texts could be opened and written.
  return 1;
}

void CAuditDwgDoc::Finish() {
  if (GetKeyValueCache().IsQuiet())
    return;
  XPoint at;
  // A cancelled pick ends the fill with nothing inserted.
  if (XGetPoint("\n 确定插入点（左下角）", at) != RTNORM)
    return;
  AcApDocument* doc = curDoc();
  AcDbDatabase* target = doc ? doc->database() : acdbWorkingDatabase();
  if (!target)
    return;
  // Shifts the template's origin to the picked point, without rotation or scaling.
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(at.x, at.y, at.z));
  // The false gives up the source database: its objects may be moved instead of copied, so m_db
  // must not be filled or inserted again after this.
  target->insert(move, &m_db, false);
}
