#include "editor/EditorTestSupport.h"

#include <QApplication>

namespace korvane::test {

void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_editor";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace korvane::test
