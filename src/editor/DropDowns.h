#pragma once

#include <QStringList>

class QComboBox;

namespace korvane {

// The list drops down below (or above) the box and shows `lines` entries at a time, scrolling for
// the rest, whatever the style's own popup would do.
void SetDropDownCount(QComboBox* box, int lines);

// Lists of many texts replaced as a whole (the column captions, refilled at every open and change
// of table): SetTexts makes them the box's entries at once, kept as a plain list of texts instead of
// an item object per entry. Where the current entry ends up is the caller's to set. TextsOf gives
// the texts SetTexts gave the box (none before).
void SetTexts(QComboBox* box, const QStringList& texts);
QStringList TextsOf(const QComboBox* box);

}  // namespace korvane
