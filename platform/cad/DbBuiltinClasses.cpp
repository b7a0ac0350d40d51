// DbBuiltinClasses.cpp - the database's own classes, registered parents first.
#include "cad/DbBuiltinClasses.h"

#include "cad/AcDb2dPolyline.h"
#include "cad/AcDb3dSolid.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbGroup.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbMText.h"
#include "cad/AcDbPoint.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbProxyEntity.h"
#include "cad/AcDbProxyObject.h"
#include "cad/AcDbRegAppTable.h"
#include "cad/AcDbRegion.h"
#include "cad/AcDbText.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/AcDbXline.h"
#include "cad/AcDbXrecord.h"

void DbRegisterBuiltinClasses() {
  static bool started = false;
  if (started)
    return;
  started = true;
  for (auto desc : {&AcDbObject::desc, &AcDbEntity::desc, &AcDbCurve::desc, &AcDbDictionary::desc,
                    &AcDbXrecord::desc, &AcDbGroup::desc, &AcDbProxyObject::desc, &AcDbProxyEntity::desc,
                    &AcDbSymbolTable::desc, &AcDbSymbolTableRecord::desc, &AcDbBlockTable::desc,
                    &AcDbBlockTableRecord::desc, &AcDbLayerTable::desc, &AcDbLayerTableRecord::desc,
                    &AcDbTextStyleTable::desc, &AcDbTextStyleTableRecord::desc, &AcDbRegAppTable::desc,
                    &AcDbRegAppTableRecord::desc, &AcDbLine::desc, &AcDbArc::desc, &AcDbCircle::desc,
                    &AcDbXline::desc, &AcDbPolyline::desc, &AcDbFace::desc, &AcDbPolyFaceMesh::desc,
                    &AcDbPolyFaceMeshVertex::desc, &AcDbFaceRecord::desc, &AcDbText::desc, &AcDbMText::desc,
                    &AcDbRegion::desc, &AcDb3dSolid::desc, &AcDbHatch::desc, &AcDbBlockReference::desc, &AcDbAttribute::desc, &AcDb2dPolyline::desc,
                    &AcDb2dVertex::desc, &AcDbPoint::desc})
    desc();
}
