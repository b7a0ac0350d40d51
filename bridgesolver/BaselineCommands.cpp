// BaselineCommands.cpp - XZJX.
#include "BaselineCommands.h"

#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/XLine.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbOpened.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"

#include "base/AdsOut.h"

void CmdXZJX() {
  resbuf* filter = acutBuildList(RTDXF0, "LINE", 0);
  PickSet lines;
  const int rc = SelectEntities("\n 选择要转换为传热基线的直线<退出>:", lines, filter);
  acutRelRb(filter);
  if (rc != RTNORM)
    return;
  int made = 0;
  for (AcDbObjectId id : lines.GetIds()) {
    AcDbEntity* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> ent(raw);
    const AcDbLine* line = AcDbLine::cast(ent.get());
    if (line == nullptr)
      continue;
    const XLine xl(XPoint(line->startPoint().x, line->startPoint().y, line->startPoint().z),
                   XPoint(line->endPoint().x, line->endPoint().y, line->endPoint().z));
    ent.reset();
    if (xl.Length() < 0.001)
      continue;
    auto* baseline = new QelLinearHeatTranBaseline();
    if (baseline->SetFromXLine(xl) != Acad::eOk) {
      delete baseline;
      continue;
    }
    if (AddToModelSpace(baseline).isNull()) {
      delete baseline;
      continue;
    }
    ++made;
  }
  if (made > 0)
    lines.Delete();
  adsout << "\n 已经将" << made << "条直线转换为传热基线.";
}
