// DbItemFiling.cpp - typed items as count, then code, type and value of each.
#include "cad/DbItemFiling.h"

#include "cad/AcDbDwgFiler.h"

Acad::ErrorStatus DbWriteItems(AcDbDwgFiler* filer, const std::vector<AcDbResValue>& items) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(items.size()));
  for (const auto& v : items) {
    filer->writeInt32(v.code());
    filer->writeUInt8(static_cast<Adesk::UInt8>(v.type()));
    switch (v.type()) {
    case AcDbResValue::kNone: break;
    case AcDbResValue::kText: filer->writeString(v.textValue()); break;
    case AcDbResValue::kReal: filer->writeDouble(v.realValue()); break;
    case AcDbResValue::kPoint:
      for (double d : v.pointValue())
        filer->writeDouble(d);
      break;
    case AcDbResValue::kId: filer->writeObjectId(v.idValue()); break;
    case AcDbResValue::kHandle: filer->writeAcDbHandle(v.handleValue()); break;
    case AcDbResValue::kBinary:
      filer->writeUInt32(static_cast<Adesk::UInt32>(v.binaryValue().size()));
      filer->writeBytes(v.binaryValue().data(), static_cast<Adesk::UInt32>(v.binaryValue().size()));
      break;
    default: filer->writeInt64(v.intValue()); break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus DbReadItems(AcDbDwgFiler* filer, std::vector<AcDbResValue>& items) {
  Adesk::UInt32 n = 0;
  if (filer->readUInt32(&n) != Acad::eOk)
    return filer->filerStatus();
  std::vector<AcDbResValue> out;
  for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Adesk::Int32 code = 0;
    Adesk::UInt8 type = 0;
    filer->readInt32(&code);
    if (filer->readUInt8(&type) != Acad::eOk)
      break;
    const auto t = static_cast<AcDbResValue::Type>(type);
    switch (t) {
    case AcDbResValue::kNone: out.emplace_back(code, t); break;
    case AcDbResValue::kText: {
      std::string s;
      filer->readString(s);
      out.push_back(AcDbResValue::text(code, s));
      break;
    }
    case AcDbResValue::kReal: {
      double d = 0;
      filer->readDouble(&d);
      out.push_back(AcDbResValue::real(code, d));
      break;
    }
    case AcDbResValue::kPoint: {
      double p[3] = {0, 0, 0};
      for (double& d : p)
        filer->readDouble(&d);
      out.push_back(AcDbResValue::point(code, p[0], p[1], p[2]));
      break;
    }
    case AcDbResValue::kId: {
      AcDbObjectId id;
      filer->readObjectId(&id);
      out.push_back(AcDbResValue::id(code, id));
      break;
    }
    case AcDbResValue::kHandle: {
      AcDbHandle h;
      filer->readAcDbHandle(&h);
      out.push_back(AcDbResValue::handle(code, h));
      break;
    }
    case AcDbResValue::kBinary: {
      Adesk::UInt32 size = 0;
      if (filer->readUInt32(&size) != Acad::eOk || size > (1u << 28))
        break;
      std::vector<unsigned char> bytes(size);
      filer->readBytes(bytes.data(), size);
      out.push_back(AcDbResValue::binary(code, std::move(bytes)));
      break;
    }
    default: {
      Adesk::Int64 v = 0;
      filer->readInt64(&v);
      out.push_back(AcDbResValue::integer(code, v, t));
      break;
    }
    }
  }
  if (filer->filerStatus() == Acad::eOk)
    items = std::move(out);
  return filer->filerStatus();
}
