// The RADU menu follows the Scripts folder; a chosen script runs over the tables of the active file.
#include <QElapsedTimer>
#include <QMenu>
#include <fstream>
#include <optional>
#include <sstream>

#include "RADU/RaduError.h"
#include "RADU/ScriptRun.h"
#include "RADU/ScriptWriter.h"
#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "editor/Dialogs.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

namespace {
const char* kScriptName = "korvaneScript";

// The names of the regular "*.RADU" files of the Scripts folder (name up to the last "."), sorted.
std::vector<std::string> ListScripts() {
  std::error_code ec;
  std::filesystem::create_directories(ScriptsFolder(), ec);
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(ScriptsFolder(), ec)) {
    std::error_code fe;
    if (!e.is_regular_file(fe)) continue;
    const auto name = PathText(e.path().filename());
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".RADU") == 0)
      out.push_back(name.substr(0, name.size() - 5));
  }
  std::sort(out.begin(), out.end());
  return out;
}
// Watches a script run: once it has lasted the delay, it shows the progress window and lets it
// answer now and then; while the window is up no other command starts.
class TRunProgress {
 public:
  TRunProgress(QWidget* parent, QString text, std::chrono::milliseconds delay,
               std::chrono::milliseconds interval)
      : parent_(parent), text_(std::move(text)), delay_(delay), interval_(interval) {
    clock_.start();
  }
  bool StopRequested() {
    const std::chrono::milliseconds now{clock_.elapsed()};
    if (!window_) {
      if (now < delay_) return false;
      sole_.emplace();
      window_ = Dialogs().ShowProgress(parent_, text_);
    } else if (now - answered_ < interval_) {
      return false;
    }
    answered_ = now;
    return window_->Cancelled();
  }

 private:
  QWidget* parent_;
  QString text_;
  std::chrono::milliseconds delay_, interval_, answered_{0};
  QElapsedTimer clock_;
  std::optional<TSoleCommand> sole_;  // outlives the window
  std::unique_ptr<TProgressWindow> window_;
};

}  // namespace

void TForm1::RADUSyncTimer() {
  // A running script keeps the menu as it is, its own entry included.
  if (TCommandGuard::Busy()) return;
  const QList<QAction*> entries = RADU1->actions();
  for (int i = 2; i < entries.size(); ++i) {
    RADU1->removeAction(entries[i]);
    entries[i]->deleteLater();
  }
  for (const auto& name : ListScripts()) {
    const QString caption = QString::fromStdString(name);
    // The name travels with the entry, so an "&" the menu adds or shows never changes it.
    auto* a = RADU1->addAction(QString(caption).replace("&", "&&"));
    a->setProperty(kScriptName, caption);
    connect(a, &QAction::triggered, this, [this, a] {
      TCommandGuard busy;
      RunCommand(this, [&] { ScriptClick(a->property(kScriptName).toString()); });
    });
  }
}

void TForm1::ScriptClick(const QString& name) {
  SetStatus("Executing Script \"" + name + ".RADU\"... Please, wait...", 1);
  struct Restore {
    TForm1* w;
    ~Restore() { w->SetStatus(QString(), 1); }
  } restore{this};
  const std::filesystem::path p = ScriptsFolder() / StdPath(name + ".RADU");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) {
    Dialogs().ShowMessage(this, "File \"" + QtPath(p) + "\" Not Found!");
    return;
  }
  const int active = FilesControl->currentIndex();
  if (active < 0 || active >= static_cast<int>(Files.size())) return;
  RFile& a = Files[static_cast<size_t>(active)];
  a.UI->CommitEdits();  // an edit still waiting goes into its record before the snapshot
  std::vector<TScriptTable> tables;
  for (size_t i = 0; i < a.UI->TableCount(); ++i)
    tables.push_back(TScriptTable{a.UI->TableName(i).toStdString(), a.UI->TableGrid(i)});
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"" + PathText(p) + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  QString stopped;
  {
    TRunProgress progress(this, "Executing Script \"" + name + ".RADU\"...", ScriptProgressDelay,
                          ScriptProgressInterval);
    try {
      RunScriptOverTables(
          text.str(), tables,
          [this](const std::string& message) {
            Dialogs().ShowMessage(this, QString::fromStdString(message));
          },
          0, [&] { return progress.StopRequested(); });
    } catch (const ERaduStopped& e) {
      stopped = QString::fromUtf8(e.what());
    }
  }
  // A stopped run writes nothing back, as a run that fails.
  if (!stopped.isEmpty()) {
    Dialogs().ShowMessage(this, stopped);
    return;
  }
  for (const auto& t : tables) a.Physical->Syncronize(*t.Grid, -1);
}

}  // namespace korvane
