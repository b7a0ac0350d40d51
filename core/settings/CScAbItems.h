// CScAbItems.h - a standard's coefficient table of external shading devices.
//
// Twelve blocks of eight coefficients (four a, then four b) of the shading-coefficient polynomials,
// one block per kind of device and season, in the order of the Block enumeration.
#pragma once

#include <array>

class CScAbItems {
public:
  enum Block {
    HORIZONTAL = 0,          // 水平式
    VERTICAL,                // 垂直式
    BAFFLE,                  // 挡板式
    HORIZONTAL_WINTER,       // 水平式冬季
    VERTICAL_WINTER,         // 垂直式冬季
    BAFFLE_WINTER,           // 挡板式冬季
    FIXED_H_LOUVRE,          // 固定横百叶挡板式
    FIXED_V_LOUVRE,          // 固定竖百叶挡板式
    MOVABLE_H_LOUVRE_WINTER, // 活动横百叶挡板式冬季
    MOVABLE_H_LOUVRE_SUMMER, // 活动横百叶挡板式夏季
    MOVABLE_V_LOUVRE_WINTER, // 活动竖百叶挡板式冬季
    MOVABLE_V_LOUVRE_SUMMER, // 活动竖百叶挡板式夏季
    BLOCK_COUNT
  };
  using Coefs = std::array<double, 8>;

  // Coefficients a1..a4 at 0..3 and b1..b4 at 4..7; all zero when constructed.
  const Coefs& GetBlock(int block) const { return m_blocks.at(block); }
  Coefs& Block(int block) { return m_blocks.at(block); }
  // A block whose eight values all lie within 1e-5 of zero counts as not given.
  bool IsEmptyBlock(int block) const;

  bool operator==(const CScAbItems&) const = default;

private:
  std::array<Coefs, BLOCK_COUNT> m_blocks{};
};
