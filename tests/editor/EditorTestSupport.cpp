/*
 * Starts the program's windows before a test and ends them after it, under one QApplication shared
 * by the whole executable.
 */
#include "editor/EditorTestSupport.h"

#include <QApplication>

#include "base/ProgramPath.h"
#include "editor/Resources.h"
#include "editor/Shell.h"

namespace korvane::test {

void EnsureApplication() {
  if (QApplication::instance()) return;
  // QApplication keeps references to argc and argv, so both must outlive this call.
  static int argc = 1;
  static char name[] = "test_editor";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

void TProgramWindowsTest::SetUp() {
  SetPath(dir.path());
  SetDialogs(&dialogs);
  Init();
  CreateWindows();
}

void TProgramWindowsTest::TearDown() {
  DestroyWindows();
  SetDialogs(nullptr);
}

}  // namespace korvane::test
