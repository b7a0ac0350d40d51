// AssemblyUtilities.h - small operations of the storey assembly: a segment's slope, the standard's
// heat-bridge switch, and copying a drawing object's data into another.
#pragma once

class AcDbObject;
class AcGePoint2d;
class AcGePoint3d;
class XPoint;

// Radians in (-pi/2, pi/2]: the slope of the segment in plan (x, y only); pi/2 when it is vertical
// (|dx| below 1e-5).
double SegmentSlopeAngle(const XPoint& first, const XPoint& second);
double SegmentSlopeAngle(const AcGePoint2d& first, const AcGePoint2d& second);
double SegmentSlopeAngle(const AcGePoint3d& first, const AcGePoint3d& second);
// 1 when the current standard has heat-bridge flag 0x20 set, else 0.
int IsStdHeatBridgeFlag20();
// The source object's filed data read into the target (see CopyObjectData); true when the target
// read it.
bool CopyObjectFields(const AcDbObject* source, AcDbObject* target);
