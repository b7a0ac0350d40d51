// ProxyArchObjects.cpp - naming the architecture objects that the model leaves out.
#include "app/ProxyArchObjects.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbProxyEntity.h"
#include "draftkernel/DrawingSpace.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// The architecture library's entities all have DXF names of this prefix.
constexpr std::string_view kArchDxfPrefix = "QEL_";

} // namespace

int ReportProxyArchObjects(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  if (db == nullptr || !GetEntityFromDatabase(ids, db))
    return 0;
  int count = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(ent)) {
      const std::string_view dxf = proxy->originalDxfName();
      if (dxf.substr(0, kArchDxfPrefix.size()) == kArchDxfPrefix) {
        if (++count <= kProxyLinesShown) {
          char handle[17] = {};
          ent->getAcDbHandle().getIntoAsciiBuffer(handle, sizeof handle);
          adsout << StrFormat("\n 对象 %s (句柄 %s) 由较新版本的程序保存，本程序读不了它的数据：它未计入建筑模型，图中原样保留。",
                              std::string(dxf).c_str(), handle);
        }
      }
    }
    ent->close();
  }
  if (count > kProxyLinesShown)
    adsout << StrFormat("\n 另有 %d 个这样的对象未计入建筑模型。", count - kProxyLinesShown);
  return count;
}
