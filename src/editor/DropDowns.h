#pragma once

class QComboBox;

namespace korvane {

// The list drops down below (or above) the box and shows `lines` entries at a time, scrolling for
// the rest, whatever the style's own popup would do.
void SetDropDownCount(QComboBox* box, int lines);

}  // namespace korvane
