// AcDbConstants.h - open modes, drawing versions, filer kinds and the DXF group codes used by name.
#pragma once

namespace AcDb {
// How an object is opened: many readers, or one writer; notify opens leave the data untouched.
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Drawing format numbers, as custom classes register them. kDHL_1800 is 25, the format of the
// drawings of the suite; kDHL_CURRENT is the newest this layer writes.
enum AcDbDwgVersion {
  kDHL_MC0_0 = 0,
  kDHL_1500 = 23,
  kDHL_1800a = 24,
  kDHL_1800 = 25,
  kDHL_2100 = 27,
  kDHL_CURRENT = kDHL_1800,
  kDHL_Unknown = 32766,
};
enum MaintenanceReleaseVersion { kMRelease0 = 0, kMReleaseCurrent = 0 };

enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};
enum FilerSeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

// Colour indices with a meaning of their own (0 to 255 are palette colours).
enum ColorIndex { kColorByBlock = 0, kColorByLayer = 256 };

// DXF group codes that the layer and its users name.
enum DxfCode {
  kDxfInvalid = -9999,
  kDxfXDataStart = -3,
  kDxfOperator = -4,
  kDxfStart = 0,
  kDxfText = 1,
  kDxfSymbolTableName = 2,
  kDxfAttributeTag = 2,
  kDxfTextString2 = 3,
  kDxfHandle = 5,
  kDxfLinetypeName = 6,
  kDxfTextStyleName = 7,
  kDxfLayerName = 8,
  kDxfXCoord = 10,
  kDxfYCoord = 20,
  kDxfZCoord = 30,
  kDxfElevation = 38,
  kDxfThickness = 39,
  kDxfReal = 40,
  kDxfTxtSize = 40,
  kDxfColor = 62,
  kDxfInt16 = 70,
  kDxfInt32 = 90,
  kDxfSubclass = 100,
  kDxfControlString = 102,
  kDxfReal140 = 140,
  kDxfInt64 = 160,
  kDxfNormalX = 210,
  kDxfInt8 = 280,
  kDxfBool = 290,
  kDxfXTextString = 300,
  kDxfBinaryChunk = 310,
  kDxfSoftPointerId = 330,
  kDxfHardPointerId = 340,
  kDxfSoftOwnershipId = 350,
  kDxfHardOwnershipId = 360,
  kDxfComment = 999,
  kDxfXdAsciiString = 1000,
  kDxfRegAppName = 1001,
  kDxfXdControlString = 1002,
  kDxfXdLayerName = 1003,
  kDxfXdBinaryChunk = 1004,
  kDxfXdHandle = 1005,
  kDxfXdXCoord = 1010,
  kDxfXdWorldXCoord = 1011,
  kDxfXdWorldXDisp = 1012,
  kDxfXdWorldXDir = 1013,
  kDxfXdReal = 1040,
  kDxfXdDist = 1041,
  kDxfXdScale = 1042,
  kDxfXdInteger16 = 1070,
  kDxfXdInteger32 = 1071,
};
} // namespace AcDb
