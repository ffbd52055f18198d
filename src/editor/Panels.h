#pragma once

class QFrame;
class QWidget;

namespace korvane {

// A panel on the cream background of the search and filter areas; `height` > 0 fixes its height.
QFrame* CreamPanel(QWidget* parent, int height);

}  // namespace korvane
