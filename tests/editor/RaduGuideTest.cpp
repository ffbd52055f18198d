// Every example of the RADU page (docs/RADU.md), run as a user runs it: the script file in the
// Scripts folder, its RADU menu entry triggered, over a file whose Players table holds the page's
// rows. The page marks what the test reads:
//   <!-- players -->      then a table: the Players rows every example starts from;
//   ```radu ... ```       a script, followed by a ```result block: one line per check, either
//                         "Table[row].Field = text" (the cell after the run), "message: text" (the
//                         messages shown, in order; none when there is no such line) or
//                         "Cancel pressed" (the progress window shows at once and its Cancel is
//                         pressed);
//   <!-- expressions -->  then a table: an expression in the first column and, in the second, the
//                         text that `Players[0].Nickname EXPRESSION :=` writes into the cell.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "RADU/Interpriter.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TestData.h"
#include "support/fixture/PlayerFixture.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

struct TPageTable {
  int line = 0;             // of the marker
  std::vector<Lines> rows;  // header first, the separator left out
};

struct TPageExample {
  int line = 0;  // of the script's opening fence
  std::string script;
  Lines result;
};

struct TPage {
  TPageTable players, expressions;
  std::vector<TPageExample> examples;
  Lines faults;  // where the page breaks its own conventions
};

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A table cell's text, without the backticks of inline code around it.
std::string CellText(const std::string& cell) {
  std::string t = Trim(cell);
  if (t.size() >= 2 && t.front() == '`' && t.back() == '`') t = t.substr(1, t.size() - 2);
  return t;
}

TPage ReadPage(const fs::path& file) {
  std::ifstream in(file);
  Lines lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  TPage page;
  if (lines.empty()) page.faults.push_back("cannot read " + file.string());
  const auto where = [](size_t i) { return "line " + std::to_string(i + 1) + ": "; };
  // The fenced block opening at line i (its fence line "```" + info); its lines, i left after it.
  const auto block = [&](size_t& i) {
    std::string text;
    for (++i; i < lines.size() && lines[i] != "```"; ++i) text += lines[i] + "\r\n";
    if (i == lines.size()) page.faults.push_back(where(i - 1) + "a block that is never closed");
    ++i;
    return text;
  };
  const auto table = [&](size_t& i, TPageTable& t) {
    t.line = static_cast<int>(i + 1);
    for (++i; i < lines.size() && !lines[i].empty() && lines[i][0] == '|'; ++i) {
      std::string row = lines[i].substr(1);
      if (!row.empty() && row.back() == '|') row.pop_back();
      if (row.rfind("---", 0) == 0) continue;
      Lines cells;
      for (size_t at = 0;;) {
        const size_t bar = row.find('|', at);
        cells.push_back(CellText(row.substr(at, bar - at)));
        if (bar == std::string::npos) break;
        at = bar + 1;
      }
      t.rows.push_back(cells);
    }
    if (t.rows.size() < 2) page.faults.push_back(where(t.line - 1) + "a marker without a table under it");
  };
  for (size_t i = 0; i < lines.size();) {
    if (lines[i] == "<!-- players -->") {
      table(i, page.players);
    } else if (lines[i] == "<!-- expressions -->") {
      table(i, page.expressions);
    } else if (lines[i] == "```radu") {
      TPageExample e;
      e.line = static_cast<int>(i + 1);
      e.script = block(i);
      while (i < lines.size() && lines[i].empty()) ++i;
      if (i >= lines.size() || lines[i] != "```result") {
        page.faults.push_back(where(e.line - 1) + "a script without a result block after it");
        continue;
      }
      const std::string result = block(i);
      for (size_t at = 0, end; (end = result.find("\r\n", at)) != std::string::npos; at = end + 2)
        e.result.push_back(result.substr(at, end - at));
      page.examples.push_back(e);
    } else {
      ++i;
    }
  }
  return page;
}

// The grid columns the page's Players fields are written to; the test checks that the opened grid
// shows each field there.
const std::map<std::string, int> kCellColumns = {{"Height", 8}, {"Weight", 9}, {"Number", 44}};

std::u16string U16(const std::string& utf8) { return QString::fromStdString(utf8).toStdU16String(); }

class RaduGuide : public test::TProgramWindowsTest {
 protected:
  void SetUp() override {
    TProgramWindowsTest::SetUp();
    page = ReadPage(KORVANE_RADU_GUIDE);
    for (const std::string& f : page.faults) ADD_FAILURE() << KORVANE_RADU_GUIDE << ": " << f;
    ASSERT_GE(page.players.rows.size(), 2u) << "no players table on the page";
    test::FixtureBuilder b;
    test::SetLinkTargets(b, 2, 2, 2);
    std::vector<test::FixturePlayer> players;
    const Lines& fields = page.players.rows[0];
    for (size_t r = 1; r < page.players.rows.size(); ++r) {
      const Lines& row = page.players.rows[r];
      ASSERT_EQ(row.size(), fields.size()) << "players row " << r;
      test::FixturePlayer p;
      for (size_t c = 0; c < fields.size(); ++c) {
        if (fields[c] == "Last_Name") {
          p.LastName = U16(row[c]);
        } else if (fields[c] == "First_Name") {
          p.FirstName = U16(row[c]);
        } else {
          auto col = kCellColumns.find(fields[c]);
          ASSERT_NE(col, kCellColumns.end())
              << "the test does not know where the field " << fields[c] << " goes";
          p.Cells.emplace_back(col->second, row[c]);
        }
      }
      players.push_back(p);
    }
    test::SetPlayers(b, 1, players);
    b.WriteTo(dir.path() / "Guide.ROS");
    fs::create_directories(dir.path() / "Scripts");
  }

  void OpenFile() {
    dialogs.openAnswers.push_back({QString::fromStdString((dir.path() / "Guide.ROS").string())});
    Form1->OpenRClick();
    ASSERT_EQ(Files.size(), 1u);
  }

  // The cell Table[row].Field of the open file as its grid shows it, or why there is none.
  std::string Cell(const std::string& table, int row, const std::string& field) const {
    const TSingleFile& ui = *Files[0].UI;
    for (size_t t = 0; t < ui.TableCount(); ++t) {
      if (ui.TableName(t).toStdString() != table) continue;
      const TKRVStringGrid& g = *ui.TableGrid(t);
      for (int c = 0; c < g.ColCount(); ++c)
        if (FieldNameOfCaption(g.Cell(c, 0), c == g.Sort()) == field)
          return row + 1 < g.RowCount() ? g.Cell(c, row + 1) : "<no row " + std::to_string(row) + ">";
      return "<no field " + field + ">";
    }
    return "<no table " + table + ">";
  }

  // Runs the script through the RADU menu over the freshly opened file; checks the result lines.
  void RunAndCheck(const std::string& script, const Lines& result) {
    OpenFile();
    if (HasFatalFailure()) return;
    // The file shows the page's rows before the run.
    const Lines& fields = page.players.rows[0];
    for (size_t r = 1; r < page.players.rows.size(); ++r)
      for (size_t c = 0; c < fields.size(); ++c)
        ASSERT_EQ(Cell("Players", static_cast<int>(r - 1), fields[c]), page.players.rows[r][c])
            << "row " << r - 1 << " field " << fields[c];

    Lines messages;
    bool cancel = false;
    const std::regex cell(R"(^(\w+)\[(\d+)\]\.(\w+) = ?(.*)$)");
    std::vector<std::smatch> cells;
    for (const std::string& l : result) {
      std::smatch m;
      if (l.rfind("message: ", 0) == 0)
        messages.push_back(l.substr(9));
      else if (l == "Cancel pressed")
        cancel = true;
      else if (std::regex_match(l, m, cell))
        cells.push_back(m);
      else
        ADD_FAILURE() << "a result line the test does not know: " << l;
    }

    test::WriteFileBytes(dir.path() / "Scripts" / "Example.RADU", script);
    Form1->RADUSyncTimer();
    QAction* entry = nullptr;
    for (QAction* a : Form1->RADU1->actions())
      if (a->text() == "Example") entry = a;
    ASSERT_NE(entry, nullptr);
    dialogs.messages.clear();
    dialogs.cancelAtAnswer = cancel ? 1 : 0;
    Form1->ScriptProgressDelay = cancel ? std::chrono::milliseconds(0) : std::chrono::milliseconds(1000);
    Form1->ScriptProgressInterval = std::chrono::milliseconds(cancel ? 0 : 50);
    entry->trigger();

    Lines shown;
    for (const QString& m : dialogs.messages) shown.push_back(m.toStdString());
    EXPECT_EQ(shown, messages);
    for (const std::smatch& m : cells)
      EXPECT_EQ(Cell(m[1].str(), std::stoi(m[2].str()), m[3].str()), m[4].str()) << m[0].str();
    Form1->Close1->trigger();
    EXPECT_TRUE(Files.empty());
  }

  TPage page;
};

}  // namespace

TEST_F(RaduGuide, EveryScriptEndsAsThePageSays) {
  ASSERT_GE(page.examples.size(), 5u) << "the page's scripts were not found";
  for (const TPageExample& e : page.examples) {
    SCOPED_TRACE("the script at line " + std::to_string(e.line) + " of " + KORVANE_RADU_GUIDE);
    RunAndCheck(e.script, e.result);
    if (HasFatalFailure()) return;
  }
}

TEST_F(RaduGuide, EveryExpressionWritesTheTextThePageShows) {
  ASSERT_GE(page.expressions.rows.size(), 5u) << "the page's expressions were not found";
  for (size_t r = 1; r < page.expressions.rows.size(); ++r) {
    const Lines& row = page.expressions.rows[r];
    SCOPED_TRACE("the expression " + row[0] + " (table at line " + std::to_string(page.expressions.line) +
                 ")");
    ASSERT_GE(row.size(), 2u);
    RunAndCheck("puschla\r\n  Players[0].Nickname " + row[0] + " :=\r\nveschle.\r\n",
                {"Players[0].Nickname = " + row[1]});
    if (HasFatalFailure()) return;
  }
}
