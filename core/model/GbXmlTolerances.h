// GbXmlTolerances.h - the tolerances by which the geometry of a gbXML file is read, each named for
// what it decides.
//
// Lengths are model millimetres: the file's lengths are scaled by its lengthUnit before any of these
// is applied, so that a file in metres or feet meets the same tolerance as one in millimetres. The
// distance tolerance of the drawing in force (_distSnap, up to the architecture's 50 mm wall snap
// while a figure command reads the model) is made for joining drawn points; it decides nothing here
// about whether a face of the file has extent or where an opening stands.
#pragma once

// ---- levels and faces ----

// Elevation difference under which two levels are the same (mm), and the level above which a storey
// stands above ground.
constexpr double kGbXmlLevelTol = 0.001;
// Two roof faces of one space lie over the same plan when every corner of each lies within this (mm)
// in plan of a corner of the other: an exporter writes the faces of one roof assembly from one
// outline, to a tenth of a millimetre or better.
constexpr double kGbXmlSamePlanTol = 1.0;
// The least mean width (mm) of a loop that is a face: twice its area over its perimeter, which for a
// strip of width w is w. A face narrower than the drawing's snap is still a face of the file (a jog
// of a wall 1 mm deep and 3 m high, a sliver between two panes), written to far finer precision than
// this, while points that only the file's rounding moves off one line (coordinates written to a
// hundredth of a millimetre) span no plane.
constexpr double kGbXmlMinFaceWidth = 0.1;
// A loop of a horizontal face: its unit normal within this of the z axis in x and y (a slope of about
// half a degree).
constexpr double kGbXmlHorizontalNormalXY = 0.01;
// A face is upright when its unit normal leans less than this (|z|) out of plan.
constexpr double kGbXmlVerticalNormalZ = 0.01;
// Exporters write a level to a tenth of a millimetre or so: faces of a space whose every vertex lies
// within this (mm) of its floor or of its top stand between a flat floor and a flat top.
constexpr double kGbXmlPrismTol = 1.0;
// Elevation margin (mm) by which a space must lie below a floor's middle to be the space under it.
constexpr double kGbXmlFloorSideTol = 0.001;
// The margin (mm) within which a face touching grade counts as standing on it rather than crossing
// it.
constexpr double kGbXmlGradeTol = 1.0;
// The angle (degrees) by which the normal that a surface's RectangularGeometry gives (its Tilt and
// Azimuth) may stand off the normal of the surface's own loop: exporters write the angles to a tenth
// of a degree or better; a normal farther off is another face's, and a polygon turned into its plane
// would lose area.
constexpr double kGbXmlRectNormalTolDeg = 5.0;

// ---- openings in their faces ----

// The least width and height (mm) an opening has in its host's plane.
constexpr double kGbXmlMinOpeningSize = 1.0;
// How far (mm) an opening's points may lie off the plane of the face that holds it: an exporter that
// writes a wall at its middle plane may write its windows on its outer face, half the wall's thickness
// off (300 mm for a 600 mm masonry wall). Farther off, the opening stands in another face or in the
// room, not in this one.
constexpr double kGbXmlOpeningOffPlane = 300.0;
// How far (mm) an opening's outline may reach past the outline of its face, in the face's plane: an
// exporter writes an opening up to the edge of its face with the face's own coordinates, or rounded
// well below this. The area of an opening outside its face (or over another opening of the face)
// counts when it exceeds this times the opening's perimeter, the band of this width along its edges.
constexpr double kGbXmlOpeningPastEdge = 10.0;

// ---- bay windows ----

// Points within this (mm) of a bay's box, or of a line, lie on it.
constexpr double kGbXmlBayTol = 10.0;
// Directions whose sines differ by less than this run parallel.
constexpr double kGbXmlParallelSin = 0.02;
