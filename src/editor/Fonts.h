#pragma once
#include <QFont>

namespace korvane {

// The windows' font: Tahoma at `points`, with DejaVu Sans standing in where Tahoma is missing.
QFont Tahoma(int points, bool bold = false);

}  // namespace korvane
