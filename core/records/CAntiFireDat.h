// CAntiFireDat.h - the fire-barrier band grid of one facade orientation: band (gap) width and the
// compartment width and height between bands, kept in the drawing's named-objects dictionary.
//
// External insulation is divided into compartments by bands of non-combustible material; the
// drawing keeps one record per facade orientation under "_VESK_ANTI_FIRE_E", "_S", "_W", "_N": an
// extended record of exactly three reals (group code 40) - gap width, compartment width,
// compartment height - in metres. A missing dictionary, entry or chain leaves the defaults.
#pragma once

class AcDbDatabase;

// Dictionary keys of the four orientations.
inline constexpr const char* kAntiFireKeyEast = "_VESK_ANTI_FIRE_E";
inline constexpr const char* kAntiFireKeySouth = "_VESK_ANTI_FIRE_S";
inline constexpr const char* kAntiFireKeyWest = "_VESK_ANTI_FIRE_W";
inline constexpr const char* kAntiFireKeyNorth = "_VESK_ANTI_FIRE_N";

class CAntiFireDat {
public:
  CAntiFireDat() = default;
  CAntiFireDat(const CAntiFireDat&) = default;
  CAntiFireDat& operator=(const CAntiFireDat&) = default;
  virtual ~CAntiFireDat() = default;

  // Band width, compartment width (horizontal) and compartment height (vertical): in metres when
  // `metres`, else in millimetres.
  double GapWid(bool metres) const { return Scaled(m_dGapWid, metres); }
  double SizeH(bool metres) const { return Scaled(m_dSizeH, metres); }
  double SizeV(bool metres) const { return Scaled(m_dSizeV, metres); }
  // Stores the three values given in metres (`metres`) or millimetres.
  void SetValue(double sizeH, double sizeV, double gapWid, bool metres);

  // Reads the record under `key` of the drawing's named-objects dictionary (null: the working
  // drawing): the leading code-40 reals, at most three, fill gap width, compartment width and
  // height in that order; the fields after them keep their values. False, nothing changed, when
  // the dictionary, the entry or its data is missing.
  bool LoadFrom(const char* key, AcDbDatabase* db = nullptr);
  // Writes the record under `key` (made when absent). False when the dictionary cannot be opened
  // or the record cannot be written.
  bool Save2Db(const char* key, AcDbDatabase* db = nullptr) const;

private:
  static double Scaled(double v, bool metres) { return metres ? v : v * 1000.0; }

  double m_dGapWid = 0.01; // m
  double m_dSizeH = 0.6;   // m
  double m_dSizeV = 0.5;   // m
};

// Whether any of the four orientation records is in the drawing's named-objects dictionary.
bool HasAntiFireSet(AcDbDatabase* db = nullptr);
// Removes the record under `key` (nothing to remove is fine); false only when the dictionary
// cannot be opened for writing.
bool RemoveOrientAntiFireSet(const char* key, AcDbDatabase* db = nullptr);
// Loads the record of a facade orientation (Vesk::OrientType 0 east, 1 south, 2 west, 3 north)
// into `dat` and returns the load result (1 or 0). Any other orientation leaves `dat` as it is and
// returns the orientation value itself (so 4, 5 and -1 read as non-zero).
int LoadOrientAntiFireDat(int orient, CAntiFireDat& dat, AcDbDatabase* db = nullptr);
