/*
 * Describes the jersey table as a compile-time checked list of columns, each saying where in the
 * 56-byte record its value lies and how it is unpacked, and hands that layout out through one
 * shared object.
 */
#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

namespace {

// RJersey, 56 bytes. JType (0x04), CusJColors (0x30) and CusSColors (0x34) pack several
// small values each; the six colours alternate between Colors (0x08) and CusColors (0x24).
constexpr std::vector<RTableColumn> JerseyColumns() {
  constexpr int J = 0x04, X = 0x30, Y = 0x34;
  // List order is column order, not offset order. With 500 at J, ModDiv(J, 32, 4) gives 20 div 4 =
  // 5, ModDiv(J, 256, 32) gives 244 div 32 = 7, and DivMod(J, 256, 2) gives 1 mod 2 = 1.
  return {NameColumn(0x14),
          NameColumn(0x18),
          FormColumn(TCellForm::fmS32, 0x00),
          TableFormColumn(TTableForm::tfHexValue, 0x1C),
          ModDiv(J, 32, 4),
          ModDiv(J, 2, 1),
          ModDiv(J, 4, 2),
          ModDiv(J, 256, 32),
          ModDiv(J, 0, 512),
          DivMod(J, 256, 2),
          FormColumn(TCellForm::fmColor, 0x08),
          FormColumn(TCellForm::fmColor, 0x24),
          FormColumn(TCellForm::fmColor, 0x0C),
          FormColumn(TCellForm::fmColor, 0x28),
          FormColumn(TCellForm::fmColor, 0x10),
          FormColumn(TCellForm::fmColor, 0x2C),
          ModDiv(X, 8, 1),
          ModDiv(X, 64, 8),
          ModDiv(X, 512, 64),
          ModDiv(X, 262144, 32768),
          ModDiv(X, 32768, 4096),
          ModDiv(X, 4096, 512),
          ModDiv(X, 2097152, 262144),
          ModDiv(Y, 64, 8),
          ModDiv(X, 0, 134217728),
          ModDiv(Y, 0, 4096),
          ModDiv(Y, 4096, 512),
          ModDiv(Y, 512, 64)};
}
static_assert(ColumnsFit(JerseyColumns(), kJerseyBytes), "every jersey field lies inside the record");

}  // namespace

const RTableLayout& JerseyLayout() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const RTableLayout l{kJerseysKey, kJerseyBytes, kJerseysSlot, JerseyColumns()};
  return l;
}

}  // namespace korvane
