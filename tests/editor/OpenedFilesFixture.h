#pragma once
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/Platform.h"
#include "editor/CheckListBox.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"
#include "support/fixture/PlayerFixture.h"

namespace korvane::test {

// A small file with two players tables (so two table tabs) and the tables their links need.
inline FixtureBuilder TwoTables(int first, int second) {
  FixtureBuilder b;
  SetLinkTargets(b, 2, 2, 2);
  std::vector<FixturePlayer> a, c;
  for (int i = 0; i < first; ++i) a.push_back(SamplePlayer(i));
  for (int i = 0; i < second; ++i) c.push_back(SamplePlayer(100 + i));
  SetPlayers(b, 1, a);
  SetPlayers(b, 2, c);
  return b;
}

// Gives item i of a tick list the tick `on` as the user does: a click on its tick box, in its shown
// window and brought into view first; no click when it has that tick already.
inline void TickAsUser(TCheckListBox* list, int i, bool on) {
  if (list->Checked(i) == on) return;
  if (!list->isVisible()) {
    list->window()->show();
    QApplication::processEvents();
    ASSERT_TRUE(list->isVisible());
  }
  list->ScrollTo(i);
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->TickRect(i).center());
  EXPECT_EQ(list->Checked(i), on) << "item " << i;
}

// The program's windows with files written to the program folder and opened through the Open command.
class TOpenedFilesTest : public TProgramWindowsTest {
 protected:
  std::filesystem::path Write(const std::string& name, const FixtureBuilder& b) {
    const std::filesystem::path p = dir.path() / name;
    b.WriteTo(p);
    return p;
  }
  QString Q(const std::filesystem::path& p) { return QtPath(p); }
  void Open(const QStringList& files) {
    dialogs.openAnswers.push_back(files);
    Form1->OpenRClick();
  }
  // A file of two players tables open, with three filters listed in its panels: "Low" (IDs below 6),
  // "High" (above 2) and "None" (above 500).
  TTable* OpenWithThreeFilters() {
    return OpenWithFilters({{"Low", "1,<,6;"}, {"High", "1,>,2;"}, {"None", "1,>,500;"}});
  }
  // A file of two players tables (10 and 1 records) opened, the filter files (name, line) written
  // and listed; its first table panel.
  TTable* OpenWithFilters(const std::vector<std::pair<std::string, std::string>>& filters) {
    Open({Q(Write("f.ROS", TwoTables(10, 1)))});
    for (const auto& [name, line] : filters) WriteFilterFile(name, line);
    Form1->FiltersSyncTimer();
    return Files[0].UI->Tables[0];
  }
  // The index of a filter in a panel's list, -1 if it is not listed.
  static int FilterRow(TTable* t, const QString& name) {
    for (int i = 0; i < t->RowFilter->Count(); ++i)
      if (t->RowFilter->Text(i) == name) return i;
    return -1;
  }
  QStringList TableTabs(int file) {
    QStringList out;
    QTabWidget* t = Files[static_cast<size_t>(file)].UI->RosterControl;
    for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    return out;
  }
};

}  // namespace korvane::test
