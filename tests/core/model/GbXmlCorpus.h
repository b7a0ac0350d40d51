// GbXmlCorpus.h - a generator of gbXML building files in the forms that exporters write, and the
// envelope figures of each building worked out from the generator's own geometry.
//
// A building is described as storeys, spaces and surfaces with their polygons in the file's length
// unit; Xml() writes the file text (UTF-8, or the bytes of UTF-16 with a byte-order mark) and
// Figures() sums what the envelope is made of straight from the polygons, with no part of the
// system under test: the areas of the exterior walls (also by orientation), roofs and exposed floors,
// the windows by orientation, the volume of the storeys above ground (plan times storey height) and
// the shape coefficient. Every loop is written counter-clockwise seen from outside its face, as the
// schema asks; plan polygons of spaces and storeys run counter-clockwise seen from above.
//
// The checked-in files of tests/core/model/data are this generator's output (GbXmlCorpusTest
// compares them), and the import benchmark generates its 30-storey building here.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gbxml_corpus {

struct P2 {
  double x, y;
};
struct P3 {
  double x, y, z;
};

inline P3 Sub(const P3& a, const P3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline P3 Add(const P3& a, const P3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline P3 Mul(const P3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }

// Twice the vector area of a loop (Newell's method): its direction is the loop's normal by the
// right-hand rule, its length twice the loop's area.
inline P3 Newell(const std::vector<P3>& pts) {
  P3 n{0, 0, 0};
  for (size_t i = 0; i < pts.size(); ++i) {
    const P3& a = pts[i];
    const P3& b = pts[(i + 1) % pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}
inline double Length(const P3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline double LoopArea(const std::vector<P3>& pts) { return Length(Newell(pts)) / 2.0; }
inline P3 UnitNormal(const std::vector<P3>& pts) {
  const P3 n = Newell(pts);
  return Mul(n, 1.0 / Length(n));
}
// Signed plan area (positive counter-clockwise) by the shoelace formula.
inline double PlanArea(const std::vector<P2>& pts) {
  double s = 0.0;
  for (size_t i = 0; i < pts.size(); ++i)
    s += pts[i].x * pts[(i + 1) % pts.size()].y - pts[(i + 1) % pts.size()].x * pts[i].y;
  return s / 2.0;
}

constexpr double kPi = 3.14159265358979323846;

// Orientation classes of a face by its outward normal, as the standards class them by default: up
// when it tilts less than 45 degrees from facing up, down when more than 135, otherwise by the plan
// direction of its normal in the quadrants centred on east, north, west and south.
enum Orient { kEast = 0, kSouth = 1, kWest = 2, kNorth = 3, kUp = 4, kDown = 5 };
inline Orient OrientOf(const P3& n) {
  const double tilt = std::acos(std::fmax(-1.0, std::fmin(1.0, n.z))) * 180.0 / kPi;
  if (tilt < 45.0)
    return kUp;
  if (tilt > 135.0)
    return kDown;
  double a = std::atan2(n.y, n.x) * 180.0 / kPi;
  if (a < 0)
    a += 360.0;
  if (a < 45.0 || a > 315.0)
    return kEast;
  if (a < 135.0)
    return kNorth;
  if (a < 225.0)
    return kWest;
  return kSouth;
}

struct GOpening {
  std::string id, type;
  std::vector<P3> pts;
};

struct GSurface {
  std::string id, type;
  std::vector<std::string> spaces;
  std::vector<P3> pts;
  std::vector<GOpening> openings;
};

struct GSpace {
  std::string id, storey, name;
  std::vector<P2> plan; // counter-clockwise
  double z = 0.0, height = 0.0;
  bool shellOnly = false;    // a ShellGeometry and no PlanarGeometry
  bool noGeometry = false;   // neither: the surfaces alone tell where it is
  bool storeyRef = true;     // writes buildingStoreyIdRef
  bool area = true, volume = true; // writes Area, Volume
};

struct GStorey {
  std::string id, name;
  double level = 0.0;
  std::vector<P2> outline; // written as PlanarGeometry when not empty
  // The volume (file units³) its spaces enclose when they are no prisms of plan times storey height
  // (a room under a pitched roof), worked out in closed form by the building's generator; below 0
  // for prisms.
  double volume = -1.0;
};

struct GFigures {
  double buildingArea = 0.0; // m², the storeys' plans
  double walls = 0.0;        // m², exterior walls (gross)
  double roofs = 0.0;        // m²
  double exposedFloors = 0.0;
  double volume = 0.0;       // m³ above ground
  double wallsFacing[4] = {}; // m², by Orient (east, south, west, north)
  double windows[4] = {};    // m², by Orient
  double Shape() const { return (walls + roofs + exposedFloors) / volume; }
};

struct GFile {
  std::string name;                   // file name in the corpus folder
  std::string lengthUnit = "Meters";  // written as lengthUnit
  std::string areaUnit = "SquareMeters", volumeUnit = "CubicMeters";
  double metresPerUnit = 1.0;         // length unit in metres
  double areaPerPlanUnit = 1.0;       // Area units per (length unit)²
  double volumePerCubicUnit = 1.0;    // Volume units per (length unit)³
  bool rectangles = true;             // RectangularGeometry on surfaces
  bool utf16 = false;
  bool writeStoreys = true;           // BuildingStorey elements (the storeys stay for the figures)
  std::vector<GStorey> storeys;
  std::vector<GSpace> spaces;
  std::vector<GSurface> surfaces;

  // ---- building helpers (file units) ----
  GSurface& Face(const std::string& id, const std::string& type, std::vector<std::string> sp, std::vector<P3> pts) {
    surfaces.push_back({id, type, std::move(sp), std::move(pts), {}});
    return surfaces.back();
  }
  // The upright face over the plan edge a -> b from z0 to z1; its outside is on the right of a -> b
  // (the outside of a room whose plan runs counter-clockwise).
  static std::vector<P3> Upright(P2 a, P2 b, double z0, double z1) {
    return {{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}};
  }
  // A horizontal face over the plan polygon at z, looking up or down.
  static std::vector<P3> Flat(const std::vector<P2>& plan, double z, bool up) {
    std::vector<P3> out;
    for (const P2& p : plan)
      out.push_back({p.x, p.y, z});
    if (!up)
      out = std::vector<P3>(out.rbegin(), out.rend());
    return out;
  }
  // The part [s0, s1] x [t0, t1] of a face whose first three corners are a0, b0, b1 (a parallelogram
  // or a rectangle, s along a0 -> b0 and t along b0 -> b1), turning the same way as the face.
  static std::vector<P3> Part(const std::vector<P3>& face, double s0, double s1, double t0, double t1) {
    const P3 u = Sub(face[1], face[0]), v = Sub(face[2], face[1]);
    auto at = [&](double s, double t) { return Add(face[0], Add(Mul(u, s), Mul(v, t))); };
    return {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
  }
  // A room: a space with its plan, and its storey.
  GSpace& Room(const std::string& id, const std::string& storey, const std::string& name, std::vector<P2> plan,
               double z, double height) {
    GSpace s;
    s.id = id;
    s.storey = storey;
    s.name = name;
    s.plan = std::move(plan);
    s.z = z;
    s.height = height;
    spaces.push_back(s);
    return spaces.back();
  }

  // ---- the file ----
  static std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
  }
  static std::string Loop(const std::vector<P3>& pts) {
    std::string s = "<PolyLoop>";
    for (const P3& p : pts)
      s += "<CartesianPoint><Coordinate>" + Num(p.x) + "</Coordinate><Coordinate>" + Num(p.y) +
           "</Coordinate><Coordinate>" + Num(p.z) + "</Coordinate></CartesianPoint>";
    return s + "</PolyLoop>";
  }
  static std::vector<P3> AtZ(const std::vector<P2>& plan, double z) { return Flat(plan, z, true); }
  // gbXML's rectangle of a face: tilt and azimuth of its outward normal, its width along the first
  // edge and its height across it (a parallelogram's slant height).
  static std::string Rect(const std::vector<P3>& pts) {
    const P3 n = UnitNormal(pts);
    const double tilt = std::acos(std::fmax(-1.0, std::fmin(1.0, n.z))) * 180.0 / kPi;
    double azimuth = std::atan2(n.x, n.y) * 180.0 / kPi;
    if (azimuth < 0)
      azimuth += 360.0;
    if (std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12)
      azimuth = 0.0;
    const double width = Length(Sub(pts[1], pts[0]));
    const double height = LoopArea(pts) / width;
    return "<RectangularGeometry><Azimuth>" + Num(azimuth) + "</Azimuth>" +
           "<CartesianPoint><Coordinate>" + Num(pts[0].x) + "</Coordinate><Coordinate>" + Num(pts[0].y) +
           "</Coordinate><Coordinate>" + Num(pts[0].z) + "</Coordinate></CartesianPoint><Tilt>" + Num(tilt) +
           "</Tilt><Width>" + Num(width) + "</Width><Height>" + Num(height) + "</Height></RectangularGeometry>";
  }
  std::string SpaceXml(const GSpace& s) const {
    const double area = PlanArea(s.plan);
    std::string x = "<Space id=\"" + s.id + "\"" + (s.storeyRef ? " buildingStoreyIdRef=\"" + s.storey + "\"" : "") +
                    " conditionType=\"HeatedAndCooled\">\n<Name>" + s.name + "</Name>" +
                    (s.area ? "<Area>" + Num(area * areaPerPlanUnit) + "</Area>" : "") +
                    (s.volume ? "<Volume>" + Num(area * s.height * volumePerCubicUnit) + "</Volume>" : "") + "\n";
    if (s.noGeometry)
      return x + "</Space>\n";
    if (!s.shellOnly)
      return x + "<PlanarGeometry>" + Loop(AtZ(s.plan, s.z)) + "</PlanarGeometry>\n</Space>\n";
    // The closed shell: the top face first (so that the floor is not simply the first horizontal
    // loop), the sides, the floor looking down.
    x += "<ShellGeometry id=\"shell-" + s.id + "\" unit=\"" + lengthUnit + "\"><ClosedShell>" +
         Loop(Flat(s.plan, s.z + s.height, true));
    for (size_t i = 0; i < s.plan.size(); ++i)
      x += Loop(Upright(s.plan[i], s.plan[(i + 1) % s.plan.size()], s.z, s.z + s.height));
    return x + Loop(Flat(s.plan, s.z, false)) + "</ClosedShell></ShellGeometry>\n</Space>\n";
  }
  std::string Xml() const {
    std::string x = std::string("<?xml version=\"1.0\" encoding=\"") + (utf16 ? "UTF-16" : "UTF-8") + "\"?>\n" +
                    "<gbXML xmlns=\"http://www.gbxml.org/schema\" version=\"6.01\" temperatureUnit=\"C\" lengthUnit=\"" +
                    lengthUnit + "\" areaUnit=\"" + areaUnit + "\" volumeUnit=\"" + volumeUnit +
                    "\" useSIUnitsForResults=\"true\">\n<Campus id=\"campus-1\">\n<Location><Name>Site</Name>"
                    "<Latitude>39.9</Latitude><Longitude>116.4</Longitude></Location>\n"
                    "<Building id=\"building-1\" buildingType=\"Office\">\n";
    for (const GSpace& s : spaces)
      x += SpaceXml(s);
    for (const GStorey& st : writeStoreys ? storeys : std::vector<GStorey>()) {
      x += "<BuildingStorey id=\"" + st.id + "\"><Name>" + st.name + "</Name><Level>" + Num(st.level) + "</Level>";
      if (!st.outline.empty())
        x += "<PlanarGeometry>" + Loop(AtZ(st.outline, st.level)) + "</PlanarGeometry>";
      x += "</BuildingStorey>\n";
    }
    x += "</Building>\n";
    for (const GSurface& f : surfaces) {
      x += "<Surface id=\"" + f.id + "\" surfaceType=\"" + f.type + "\" constructionIdRef=\"c-" + f.type + "\">";
      for (const std::string& sp : f.spaces)
        x += "<AdjacentSpaceId spaceIdRef=\"" + sp + "\"/>";
      if (rectangles)
        x += Rect(f.pts);
      x += "<PlanarGeometry>" + Loop(f.pts) + "</PlanarGeometry>";
      for (const GOpening& o : f.openings)
        x += "<Opening id=\"" + o.id + "\" openingType=\"" + o.type + "\">" + (rectangles ? Rect(o.pts) : "") +
             "<PlanarGeometry>" + Loop(o.pts) + "</PlanarGeometry></Opening>";
      x += "</Surface>\n";
    }
    return x + "</Campus>\n</gbXML>\n";
  }
  // The file's bytes: the text itself, or UTF-16 little-endian with its byte-order mark.
  std::string Bytes() const {
    const std::string text = Xml();
    if (!utf16)
      return text;
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < text.size();) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3; // no character beyond the basic plane
      unsigned u = len == 1 ? c : c & (0xFFu >> (len + 1));
      for (size_t k = 1; k < len; ++k)
        u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
      out += static_cast<char>(u & 0xFF);
      out += static_cast<char>(u >> 8);
      i += len;
    }
    return out;
  }

  // ---- the figures, from the polygons ----
  // The storeys' heights: up to the next storey, the last one its tallest room.
  double StoreyHeight(size_t i) const {
    double next = 1e300;
    for (const GStorey& s : storeys)
      if (s.level > storeys[i].level)
        next = std::fmin(next, s.level);
    if (next < 1e300)
      return next - storeys[i].level;
    double h = 0.0;
    for (const GSpace& s : spaces)
      if (s.storey == storeys[i].id)
        h = std::fmax(h, s.height);
    return h;
  }
  GFigures Figures() const {
    GFigures g;
    const double m2 = metresPerUnit * metresPerUnit, m3 = m2 * metresPerUnit;
    for (const GSurface& f : surfaces) {
      const double a = LoopArea(f.pts) * m2;
      if (f.type == "ExteriorWall") {
        g.walls += a;
        const Orient o = OrientOf(UnitNormal(f.pts));
        if (o < kUp)
          g.wallsFacing[o] += a;
        for (const GOpening& w : f.openings)
          if (w.type.find("Window") != std::string::npos && o < kUp)
            g.windows[o] += LoopArea(w.pts) * m2;
      } else if (f.type == "Roof") {
        g.roofs += a;
      } else if (f.type == "ExposedFloor" || f.type == "RaisedFloor") {
        g.exposedFloors += a;
      }
    }
    // The storeys' plans: their rooms' (rooms never overlap); the volume of those at or above grade,
    // plan times storey height, or the storey's volume in closed form.
    for (size_t i = 0; i < storeys.size(); ++i) {
      double plan = 0.0;
      for (const GSpace& s : spaces)
        if (s.storey == storeys[i].id)
          plan += PlanArea(s.plan);
      g.buildingArea += plan * m2;
      if (storeys[i].level >= 0.0)
        g.volume += (storeys[i].volume >= 0.0 ? storeys[i].volume : plan * StoreyHeight(i)) * m3;
    }
    return g;
  }
};

// ---- the corpus ----

// Exterior walls of a room around its plan, one face per edge, with the windows the callback
// gives for each edge (parts of the face, s along the edge and t up it).
struct SWindowPart {
  double s0, s1, t0, t1;
  const char* type = "FixedWindow";
};

inline void RoomWalls(GFile& f, const GSpace& room, const std::vector<int>& edges,
                      const std::vector<std::vector<SWindowPart>>& windows, const std::string& type = "ExteriorWall") {
  for (size_t k = 0; k < edges.size(); ++k) {
    const int e = edges[k];
    const P2 a = room.plan[e], b = room.plan[(e + 1) % room.plan.size()];
    GSurface& s = f.Face(room.id + "-w" + std::to_string(e), type, {room.id}, GFile::Upright(a, b, room.z, room.z + room.height));
    if (k < windows.size())
      for (size_t i = 0; i < windows[k].size(); ++i) {
        const SWindowPart& w = windows[k][i];
        s.openings.push_back({s.id + "-o" + std::to_string(i), w.type, GFile::Part(s.pts, w.s0, w.s1, w.t0, w.t1)});
      }
  }
}

// Two storeys of a 10 x 6 m box in metres, two rooms on each, storey outlines given and run
// counter-clockwise as exporters run them, rectangles on every face.
inline GFile BoxMetres() {
  GFile f;
  f.name = "gbxml-box-metres.xml";
  const std::vector<P2> all = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  f.storeys = {{"L1", "Level 1", 0.0, all}, {"L2", "Level 2", 3.0, all}};
  for (int k = 0; k < 2; ++k) {
    const std::string n = std::to_string(k + 1), L = "L" + n;
    const double z = 3.0 * k;
    const GSpace w = f.Room("sp" + n + "01", L, n + "01-Office", {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, z, 3.0);
    const GSpace e = f.Room("sp" + n + "02", L, n + "02-Meeting", {{4, 0}, {10, 0}, {10, 6}, {4, 6}}, z, 3.0);
    // West room: south, north, west walls; east room: south, east, north.
    RoomWalls(f, w, {0, 2, 3}, {{{0.3, 0.7, 0.3, 0.8}}, {{0.25, 0.75, 0.3, 0.8}}, {{0.3, 0.6, 0.3, 0.8}}});
    RoomWalls(f, e, {0, 1, 2},
              {{{0.1, 0.4, 0.3, 0.8}, {0.55, 0.85, 0.3, 0.8, "OperableWindow"}},
               {{0.3, 0.7, 0.3, 0.8}},
               {{0.2, 0.5, 0.3, 0.8}}});
    if (k == 0)
      f.surfaces.back().openings.push_back(
          {"door-1", "NonSlidingDoor", GFile::Part(f.surfaces.back().pts, 0.7, 0.85, 0.0, 0.7)});
    f.Face("iw" + n, "InteriorWall", {w.id, e.id}, GFile::Upright({4, 0}, {4, 6}, z, z + 3.0));
  }
  const std::vector<P2> west = {{0, 0}, {4, 0}, {4, 6}, {0, 6}}, east = {{4, 0}, {10, 0}, {10, 6}, {4, 6}};
  f.Face("slab-w", "SlabOnGrade", {"sp101"}, GFile::Flat(west, 0, false));
  f.Face("slab-e", "SlabOnGrade", {"sp102"}, GFile::Flat(east, 0, false));
  f.Face("fl-w", "InteriorFloor", {"sp201", "sp101"}, GFile::Flat(west, 3, false));
  f.Face("fl-e", "InteriorFloor", {"sp102", "sp202"}, GFile::Flat(east, 3, true));
  f.Face("roof-w", "Roof", {"sp201"}, GFile::Flat(west, 6, true));
  f.Face("roof-e", "Roof", {"sp202"}, GFile::Flat(east, 6, true));
  return f;
}

// An office in feet without storey geometry or rectangles: a hall that the exporter split with a
// partition and a mezzanine floor of its own (surfaces naming the hall on both sides, an interior
// door in the partition), a store beside it, and an upper storey overhanging the north side.
inline GFile OfficeFeet() {
  GFile f;
  f.name = "gbxml-office-feet.xml";
  f.lengthUnit = "Feet";
  f.areaUnit = "SquareFeet";
  f.volumeUnit = "CubicFeet";
  f.metresPerUnit = 0.3048;
  f.rectangles = false;
  f.storeys = {{"F1", "First floor", 0.0, {}}, {"F2", "Second floor", 12.0, {}}};
  const GSpace hall = f.Room("hall", "F1", "101-Hall", {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0, 12);
  const GSpace store = f.Room("store", "F1", "102-Store", {{40, 0}, {60, 0}, {60, 30}, {40, 30}}, 0, 12);
  const GSpace office = f.Room("office", "F2", "201-Office", {{0, 0}, {60, 0}, {60, 36}, {0, 36}}, 12, 10);
  RoomWalls(f, hall, {0, 2, 3}, {{{0.1, 0.3, 0.25, 0.7}, {0.6, 0.8, 0.25, 0.7}}, {{0.4, 0.6, 0.25, 0.7}}, {{0.3, 0.7, 0.25, 0.7}}});
  RoomWalls(f, store, {0, 1, 2}, {{{0.3, 0.7, 0.25, 0.7}}, {{0.2, 0.5, 0.25, 0.7}}, {{0.4, 0.6, 0.25, 0.7}}});
  RoomWalls(f, office, {0, 1, 2, 3},
            {{{0.1, 0.2, 0.3, 0.8}, {0.45, 0.55, 0.3, 0.8}, {0.8, 0.9, 0.3, 0.8}},
             {{0.3, 0.7, 0.3, 0.8}},
             {{0.2, 0.4, 0.3, 0.8}, {0.6, 0.8, 0.3, 0.8}},
             {{0.4, 0.6, 0.3, 0.8}}});
  f.Face("part", "InteriorWall", {"hall", "store"}, GFile::Upright({40, 0}, {40, 30}, 0, 12));
  // The hall's own partition and mezzanine: both sides are the hall.
  GSurface& split = f.Face("hall-split", "InteriorWall", {"hall", "hall"}, GFile::Upright({20, 10}, {20, 30}, 0, 12));
  split.openings.push_back({"hall-door", "NonSlidingDoor", GFile::Part(split.pts, 0.4, 0.55, 0.0, 0.6)});
  f.Face("hall-mezz", "InteriorFloor", {"hall", "hall"}, GFile::Flat({{0, 20}, {10, 20}, {10, 30}, {0, 30}}, 6, true));
  f.Face("slab-hall", "SlabOnGrade", {"hall"}, GFile::Flat(hall.plan, 0, false));
  f.Face("slab-store", "SlabOnGrade", {"store"}, GFile::Flat(store.plan, 0, false));
  f.Face("ceil-hall", "Ceiling", {"hall", "office"}, GFile::Flat(hall.plan, 12, true));
  f.Face("ceil-store", "Ceiling", {"store", "office"}, GFile::Flat(store.plan, 12, true));
  f.Face("overhang", "ExposedFloor", {"office"}, GFile::Flat({{0, 30}, {60, 30}, {60, 36}, {0, 36}}, 12, false));
  f.Face("roof", "Roof", {"office"}, GFile::Flat(office.plan, 22, true));
  f.Face("canopy", "Shade", {}, {{20, -4, 8}, {30, -4, 8}, {30, 0, 8}, {20, 0, 8}});
  return f;
}

// Three storeys in metres whose spaces have only closed shells; the top storey's spaces name no
// storey and join theirs by elevation.
inline GFile ShellsMetres() {
  GFile f;
  f.name = "gbxml-shells-metres.xml";
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    const double z = 3.5 * k;
    f.storeys.push_back({"S" + n, "Storey " + n, z, {}});
    GSpace& a = f.Room("a" + n, "S" + n, n + "01-West", {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, z, 3.5);
    a.shellOnly = true;
    a.storeyRef = k < 2;
    GSpace& b = f.Room("b" + n, "S" + n, n + "02-East", {{8, 0}, {12, 0}, {12, 8}, {8, 8}}, z, 3.5);
    b.shellOnly = true;
    b.storeyRef = k < 2;
  }
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    const GSpace a = f.spaces[2 * k], b = f.spaces[2 * k + 1];
    RoomWalls(f, a, {0, 2, 3}, {{{0.2, 0.4, 0.25, 0.75}, {0.6, 0.8, 0.25, 0.75}}, {{0.4, 0.6, 0.25, 0.75}}, {}});
    RoomWalls(f, b, {0, 1, 2}, {{{0.3, 0.7, 0.25, 0.75}}, {{0.2, 0.8, 0.25, 0.75}}, {}});
    f.Face("iw" + n, "InteriorWall", {a.id, b.id}, GFile::Upright({8, 0}, {8, 8}, a.z, a.z + 3.5));
    if (k == 0) {
      f.Face("slab-a", "SlabOnGrade", {a.id}, GFile::Flat(a.plan, 0, false));
      f.Face("slab-b", "SlabOnGrade", {b.id}, GFile::Flat(b.plan, 0, false));
    } else {
      const std::string m = std::to_string(k);
      f.Face("fa" + n, "InteriorFloor", {a.id, "a" + m}, GFile::Flat(a.plan, a.z, false));
      f.Face("fb" + n, "InteriorFloor", {b.id, "b" + m}, GFile::Flat(b.plan, b.z, false));
    }
  }
  f.Face("roof-a", "Roof", {"a3"}, GFile::Flat(f.spaces[4].plan, 10.5, true));
  f.Face("roof-b", "Roof", {"b3"}, GFile::Flat(f.spaces[5].plan, 10.5, true));
  return f;
}

// A semi-basement whose walls the exporter split at grade (UndergroundWall below, ExteriorWall with
// windows above), under a storey whose south and north walls lean the same way (tilts of about 105
// and 75 degrees): its section is a parallelogram, so its volume is its plan times its height.
inline GFile SlopedBasement() {
  GFile f;
  f.name = "gbxml-sloped-basement.xml";
  f.storeys = {{"B1", "Basement", -2.4, {}}, {"G1", "Ground", 0.6, {}}};
  const std::vector<P2> plan = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
  const GSpace base = f.Room("base", "B1", "B01-Plant", plan, -2.4, 3.0);
  const GSpace hall = f.Room("hall", "G1", "101-Hall", plan, 0.6, 3.0);
  for (int e = 0; e < 4; ++e) {
    const P2 a = plan[e], b = plan[(e + 1) % 4];
    f.Face("bu" + std::to_string(e), "UndergroundWall", {"base"}, GFile::Upright(a, b, -2.4, 0.0));
    GSurface& up = f.Face("be" + std::to_string(e), "ExteriorWall", {"base"}, GFile::Upright(a, b, 0.0, 0.6));
    if (e == 0 || e == 2)
      up.openings.push_back({"bw" + std::to_string(e), "FixedWindow", GFile::Part(up.pts, 0.3, 0.7, 0.2, 0.8)});
  }
  f.Face("bslab", "UndergroundSlab", {"base"}, GFile::Flat(plan, -2.4, false));
  f.Face("gfloor", "InteriorFloor", {"hall", "base"}, GFile::Flat(plan, 0.6, false));
  // The ground storey: every top corner moved 0.8 m south.
  const double top = 3.6, lean = -0.8;
  std::vector<P3> corners;
  for (const P2& p : plan)
    corners.push_back({p.x, p.y + lean, top});
  for (int e = 0; e < 4; ++e) {
    const P2 a = plan[e], b = plan[(e + 1) % 4];
    GSurface& w = f.Face("gw" + std::to_string(e), "ExteriorWall", {"hall"},
                         {{a.x, a.y, 0.6}, {b.x, b.y, 0.6}, corners[(e + 1) % 4], corners[e]});
    w.openings.push_back({"gw" + std::to_string(e) + "-o", "OperableWindow", GFile::Part(w.pts, 0.3, 0.6, 0.3, 0.8)});
  }
  f.Face("roof", "Roof", {"hall"}, corners);
  (void)base;
  (void)hall;
  return f;
}

// A single storey in millimetres, written in UTF-16 with Chinese names: an L of two rooms under an
// outline given counter-clockwise.
inline GFile Utf16Millimetres() {
  GFile f;
  f.name = "gbxml-utf16-mm.xml";
  f.lengthUnit = "Millimeters";
  f.metresPerUnit = 0.001;
  f.areaPerPlanUnit = 1e-6;
  f.volumePerCubicUnit = 1e-9;
  f.utf16 = true;
  f.storeys = {{"一层", "一层", 0.0, {{0, 0}, {12000, 0}, {12000, 5000}, {5000, 5000}, {5000, 11000}, {0, 11000}}}};
  const GSpace a = f.Room("r1", "一层", "101-办公室", {{0, 0}, {12000, 0}, {12000, 5000}, {0, 5000}}, 0, 3200);
  const GSpace b = f.Room("r2", "一层", "102-会议室", {{0, 5000}, {5000, 5000}, {5000, 11000}, {0, 11000}}, 0, 3200);
  RoomWalls(f, a, {0, 1}, {{{0.1, 0.3, 0.3, 0.8}, {0.5, 0.9, 0.3, 0.8}}, {{0.3, 0.7, 0.3, 0.8}}});
  // The north edge of the first room is exterior only east of the second room.
  GSurface& north = f.Face("r1-w2", "ExteriorWall", {"r1"}, GFile::Upright({12000, 5000}, {5000, 5000}, 0, 3200));
  north.openings.push_back({"r1-w2-o", "FixedWindow", GFile::Part(north.pts, 0.3, 0.6, 0.3, 0.8)});
  f.Face("r1-w3", "ExteriorWall", {"r1"}, GFile::Upright({0, 5000}, {0, 0}, 0, 3200));
  RoomWalls(f, b, {1, 2, 3}, {{{0.3, 0.7, 0.3, 0.8}}, {{0.2, 0.8, 0.3, 0.8}}, {{0.3, 0.6, 0.3, 0.8}}});
  f.Face("iw", "InteriorWall", {"r2", "r1"}, GFile::Upright({0, 5000}, {5000, 5000}, 0, 3200));
  f.Face("slab1", "SlabOnGrade", {"r1"}, GFile::Flat(a.plan, 0, false));
  f.Face("slab2", "SlabOnGrade", {"r2"}, GFile::Flat(b.plan, 0, false));
  f.Face("roof1", "Roof", {"r1"}, GFile::Flat(a.plan, 3200, true));
  f.Face("roof2", "Roof", {"r2"}, GFile::Flat(b.plan, 3200, true));
  return f;
}

// Two storeys in metres (4 m and 3.5 m high) whose spaces carry only a PlanarGeometry: no Area, no
// Volume, no BuildingStorey. Only the surfaces tell how high a storey is.
inline GFile PlanarOnlyOffice() {
  GFile f;
  f.name = "gbxml-planar-only.xml";
  f.writeStoreys = false;
  f.storeys = {{"P1", "1", 0.0, {}}, {"P2", "2", 4.0, {}}};
  const double heights[2] = {4.0, 3.5};
  const std::vector<std::vector<P2>> plans = {{{0, 0}, {5, 0}, {5, 8}, {0, 8}}, {{5, 0}, {12, 0}, {12, 8}, {5, 8}}};
  for (int k = 0; k < 2; ++k) {
    const std::string n = std::to_string(k + 1);
    const double z = f.storeys[k].level, h = heights[k];
    GSpace& a = f.Room("a" + n, "P" + n, n + "01-Office", plans[0], z, h);
    a.storeyRef = a.area = a.volume = false;
    GSpace& b = f.Room("b" + n, "P" + n, n + "02-Office", plans[1], z, h);
    b.storeyRef = b.area = b.volume = false;
    const GSpace ra = f.spaces[f.spaces.size() - 2], rb = f.spaces.back();
    RoomWalls(f, ra, {0, 2, 3}, {{{0.2, 0.8, 0.25, 0.75}}, {{0.3, 0.7, 0.25, 0.75}}, {}});
    RoomWalls(f, rb, {0, 1, 2}, {{{0.1, 0.45, 0.25, 0.75}, {0.55, 0.9, 0.25, 0.75}}, {}, {{0.3, 0.7, 0.25, 0.75}}});
    f.Face("iw" + n, "InteriorWall", {ra.id, rb.id}, GFile::Upright({5, 0}, {5, 8}, z, z + h));
    if (k == 0) {
      f.Face("slab-a", "SlabOnGrade", {"a1"}, GFile::Flat(plans[0], 0, false));
      f.Face("slab-b", "SlabOnGrade", {"b1"}, GFile::Flat(plans[1], 0, false));
    } else {
      f.Face("fl-a", "InteriorFloor", {"a2", "a1"}, GFile::Flat(plans[0], z, false));
      f.Face("fl-b", "InteriorFloor", {"b2", "b1"}, GFile::Flat(plans[1], z, false));
      f.Face("roof-a", "Roof", {"a2"}, GFile::Flat(plans[0], z + h, true));
      f.Face("roof-b", "Roof", {"b2"}, GFile::Flat(plans[1], z + h, true));
    }
  }
  return f;
}

// A house in metres: two rooms on the ground (10 x 8 m, 3 m high) under an attic whose space gives
// an Area but no Volume. The attic has knee walls 0.5 m high on the long sides, gable ends and two
// roof slopes rising 2 m to a ridge over the middle; its volume in closed form is its section (the
// knee band and the triangle over it) times its length.
inline GFile AtticHouse() {
  GFile f;
  f.name = "gbxml-attic-house.xml";
  constexpr double kGround = 3.0, kKnee = 0.5, kRise = 2.0, kX = 10.0, kY = 8.0;
  const double top = kGround + kKnee, ridge = top + kRise;
  f.storeys = {{"G", "Ground", 0.0, {}}, {"A", "Attic", kGround, {}}};
  f.storeys[1].volume = (kY * kKnee + kY * kRise / 2.0) * kX;
  const std::vector<P2> west = {{0, 0}, {5, 0}, {5, kY}, {0, kY}}, east = {{5, 0}, {kX, 0}, {kX, kY}, {5, kY}};
  const std::vector<P2> all = {{0, 0}, {kX, 0}, {kX, kY}, {0, kY}};
  const GSpace w = f.Room("g1", "G", "101-Living", west, 0, kGround);
  const GSpace e = f.Room("g2", "G", "102-Kitchen", east, 0, kGround);
  GSpace& attic = f.Room("at", "A", "201-Attic", all, kGround, kKnee + kRise / 2.0);
  attic.volume = false;
  RoomWalls(f, w, {0, 2, 3}, {{{0.3, 0.7, 0.3, 0.8}}, {{0.3, 0.7, 0.3, 0.8}}, {{0.3, 0.6, 0.3, 0.8}}});
  RoomWalls(f, e, {0, 1, 2}, {{{0.3, 0.7, 0.3, 0.8}}, {{0.3, 0.7, 0.3, 0.8}}, {}});
  f.Face("iw", "InteriorWall", {"g1", "g2"}, GFile::Upright({5, 0}, {5, kY}, 0, kGround));
  f.Face("slab-w", "SlabOnGrade", {"g1"}, GFile::Flat(west, 0, false));
  f.Face("slab-e", "SlabOnGrade", {"g2"}, GFile::Flat(east, 0, false));
  f.Face("af-w", "InteriorFloor", {"at", "g1"}, GFile::Flat(west, kGround, false));
  f.Face("af-e", "InteriorFloor", {"at", "g2"}, GFile::Flat(east, kGround, false));
  f.Face("knee-s", "ExteriorWall", {"at"}, GFile::Upright({0, 0}, {kX, 0}, kGround, top));
  f.Face("knee-n", "ExteriorWall", {"at"}, GFile::Upright({kX, kY}, {0, kY}, kGround, top));
  GSurface& gableE = f.Face("gable-e", "ExteriorWall", {"at"},
                            {{kX, 0, kGround}, {kX, kY, kGround}, {kX, kY, top}, {kX, kY / 2, ridge}, {kX, 0, top}});
  gableE.openings.push_back({"gable-e-o", "FixedWindow", GFile::Part(gableE.pts, 0.35, 0.65, 0.2, 0.8)});
  f.Face("gable-w", "ExteriorWall", {"at"},
         {{0, kY, kGround}, {0, 0, kGround}, {0, 0, top}, {0, kY / 2, ridge}, {0, kY, top}});
  f.Face("roof-s", "Roof", {"at"}, {{0, 0, top}, {kX, 0, top}, {kX, kY / 2, ridge}, {0, kY / 2, ridge}});
  f.Face("roof-n", "Roof", {"at"}, {{kX, kY, top}, {0, kY, top}, {0, kY / 2, ridge}, {kX, kY / 2, ridge}});
  return f;
}

// The box in metres whose spaces have no geometry at all (nor Area, nor Volume), under storeys
// without outlines: the surfaces name the spaces only through AdjacentSpaceId.
inline GFile BoxWithoutSpaceGeometry() {
  GFile f = BoxMetres();
  f.name = "gbxml-box-no-space-geometry.xml";
  for (GStorey& st : f.storeys)
    st.outline.clear();
  for (GSpace& s : f.spaces) {
    s.noGeometry = true;
    s.area = s.volume = false;
  }
  return f;
}

inline std::vector<GFile> Corpus() {
  return {BoxMetres(), OfficeFeet(), ShellsMetres(), SlopedBasement(), Utf16Millimetres(),
          PlanarOnlyOffice(), AtticHouse(), BoxWithoutSpaceGeometry()};
}

// A tall office for the import benchmarks: `storeys` storeys of a grid of `nx` x `ny` rooms of `side` x
// `side` m (6 unless told), 3.6 m high, with windows in every exterior wall, interior walls between neighbours, floors
// between storeys and a roof.
inline GFile GridTower(int storeys, int nx, int ny, double side = 6.0) {
  GFile f;
  f.name = "gbxml-tower.xml";
  constexpr double kHeight = 3.6;
  auto id = [](int s, int i, int j) { return "r" + std::to_string(s) + "-" + std::to_string(i) + "-" + std::to_string(j); };
  for (int s = 0; s < storeys; ++s) {
    const std::string L = "L" + std::to_string(s + 1);
    f.storeys.push_back({L, L, s * kHeight, {}});
    const double z = s * kHeight;
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        const double x = i * side, y = j * side;
        const GSpace room = f.Room(id(s, i, j), L, std::to_string(s + 1) + "-" + std::to_string(i * ny + j),
                                   {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, z, kHeight);
        std::vector<int> edges;
        if (j == 0)
          edges.push_back(0);
        if (i == nx - 1)
          edges.push_back(1);
        if (j == ny - 1)
          edges.push_back(2);
        if (i == 0)
          edges.push_back(3);
        RoomWalls(f, room, edges, std::vector<std::vector<SWindowPart>>(edges.size(), {{0.2, 0.8, 0.25, 0.75}}));
        if (i + 1 < nx)
          f.Face(room.id + "-e", "InteriorWall", {room.id, id(s, i + 1, j)},
                 GFile::Upright({x + side, y}, {x + side, y + side}, z, z + kHeight));
        if (j + 1 < ny)
          f.Face(room.id + "-n", "InteriorWall", {room.id, id(s, i, j + 1)},
                 GFile::Upright({x + side, y + side}, {x, y + side}, z, z + kHeight));
        const auto& plan = f.spaces.back().plan;
        if (s == 0)
          f.Face(room.id + "-slab", "SlabOnGrade", {room.id}, GFile::Flat(plan, z, false));
        else
          f.Face(room.id + "-floor", "InteriorFloor", {room.id, id(s - 1, i, j)}, GFile::Flat(plan, z, false));
        if (s == storeys - 1)
          f.Face(room.id + "-roof", "Roof", {room.id}, GFile::Flat(plan, z + kHeight, true));
      }
  }
  return f;
}

} // namespace gbxml_corpus
