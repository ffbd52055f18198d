#pragma once
#include <QFont>

class QLabel;

namespace korvane {

// The windows' font: Tahoma at `points`, with DejaVu Sans standing in where Tahoma is missing.
QFont Tahoma(int points, bool bold = false);

// Gives the label `f`, a point smaller at a time (down to 7) while its text is wider than the
// label: a substitute font wider than Tahoma keeps the caption whole and the layout in its place.
void SetCaptionFont(QLabel* label, QFont f);

}  // namespace korvane
