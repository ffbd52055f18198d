#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

// RJersey, 56 bytes. JType (0x04), CusJColors (0x30) and CusSColors (0x34) pack several
// small values each; the six colours alternate between Colors (0x08) and CusColors (0x24).
const RTableLayout& JerseyLayout() {
  static const RTableLayout l{kJerseysKey, kJerseyBytes, kJerseysSlot, [] {
                                constexpr int J = 0x04, X = 0x30, Y = 0x34;
                                return std::vector<RTableColumn>{Str(0x14),
                                                                 Str(0x18),
                                                                 Of(EForm::fmS32, 0x00),
                                                                 Own(ETableForm::tfHexValue, 0x1C),
                                                                 ModDiv(J, 32, 4),
                                                                 ModDiv(J, 2, 1),
                                                                 ModDiv(J, 4, 2),
                                                                 ModDiv(J, 256, 32),
                                                                 ModDiv(J, 0, 512),
                                                                 DivMod(J, 256, 2),
                                                                 Of(EForm::fmColor, 0x08),
                                                                 Of(EForm::fmColor, 0x24),
                                                                 Of(EForm::fmColor, 0x0C),
                                                                 Of(EForm::fmColor, 0x28),
                                                                 Of(EForm::fmColor, 0x10),
                                                                 Of(EForm::fmColor, 0x2C),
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
                              }()};
  return l;
}

}  // namespace korvane
