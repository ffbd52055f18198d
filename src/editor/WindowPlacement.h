#pragma once

class QWidget;

namespace korvane {

// Moves `window` so that its centre lies on the centre of its parent's frame; no parent, no move.
void CentreOnParent(QWidget& window);

}  // namespace korvane
