#pragma once

class QFrame;
class QWidget;

namespace korvane {

// A panel on the cream background of the search and filter areas; `height` > 0 fixes its height.
QFrame* CreamPanel(QWidget* parent, int height);

// Runs now what the message loop would run next for widgets just made or shown: the layouts asked
// for (a layout that changes asks its parent's again, one level a round, up to the window), then
// the repaints Qt defers for them. The next paint then paints each of them once, in its place.
void LayOutNow();

}  // namespace korvane
