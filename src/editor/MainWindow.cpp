#include "editor/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "base/ProgramPath.h"
#include "editor/Dialogs.h"
#include "editor/DropDowns.h"
#include "editor/FilePanel.h"
#include "editor/Fonts.h"
#include "editor/Panels.h"
#include "gamefile/GameFile.h"

namespace korvane {

namespace {
const char* kKeyProperty = "korvaneKey";
const char* kPopupProperty = "korvanePopup";
}  // namespace

QKeySequence KeyOf(const QAction* a) { return a->property(kKeyProperty).value<QKeySequence>(); }

void SetPopupMenu(QWidget* control, QMenu* menu) {
  control->setProperty(kPopupProperty, QVariant::fromValue(static_cast<QObject*>(menu)));
}

QMenu* PopupMenuOf(const QWidget* control) {
  return qobject_cast<QMenu*>(control->property(kPopupProperty).value<QObject*>());
}

// Shortcuts are routed by TForm1::RouteKey, never by Qt's own shortcut map: the text after the tab
// only shows the key in the menu.
static void ShowKey(QAction* a, const QKeySequence& key) {
  a->setProperty(kKeyProperty, QVariant::fromValue(key));
  if (!key.isEmpty()) a->setText(a->text() + "\t" + key.toString(QKeySequence::NativeText));
}

QAction* TForm1::NewAction(const QString& caption, const QKeySequence& key) {
  auto* a = new QAction(caption, this);
  ShowKey(a, key);
  ActionList1.push_back(a);
  return a;
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Korvane II Alpha"));
  setFont(Tahoma(8));

  // FormCreate: the filter names and the language document from the Temp copy just written.
  LocaleData.LoadFromFile(Path() / "Temp" / "English.lng");

  BuildActions();
  BuildMenus();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FilesControl = new TFilesControl(central);
  FilesControl->setFont(Tahoma(10));
  layout->addWidget(FilesControl, 1);
  BuildSearchPanel(central);
  layout->addWidget(SrchPanel);
  setCentralWidget(central);
  BuildStatusBar();
  PlaceOnScreen();

  GridPopUp = new QMenu(this);
  for (QAction* a : {CloneItem, Delete, Undelete}) GridPopUp->addAction(a);
  GridPopUp->addSeparator();
  GridPopUp->addAction(CopyToClipboard);
  GridPopUp->addAction(PasteFromClipboard);

  FiltersSync = new QTimer(this);
  FiltersSync->setInterval(2000);
  RADUSync = new QTimer(this);
  RADUSync->setInterval(3000);
  FiltersSync->start();
  RADUSync->start();

  auto command = [this](void (TForm1::*m)()) {
    return [this, m] { RunCommand(this, [&] { (this->*m)(); }); };
  };
  connect(Open1, &QAction::triggered, this, command(&TForm1::OpenRClick));
  connect(Close1, &QAction::triggered, this, command(&TForm1::Close1Click));
  connect(SwapGrid, &QAction::triggered, this, command(&TForm1::SwapGridExecute));
  connect(SwapSubGrid, &QAction::triggered, this, command(&TForm1::SwapSubGridExecute));
  connect(FiltersSync, &QTimer::timeout, this, command(&TForm1::FiltersSyncTimer));
  connect(SearchDown, &QAction::triggered, this, command(&TForm1::SearchDownExecute));
  connect(SearchUp, &QAction::triggered, this, command(&TForm1::SearchUpExecute));
  connect(SelectAll, &QAction::triggered, this, command(&TForm1::SelectAllExecute));
  connect(CopyToClipboard, &QAction::triggered, this, command(&TForm1::CopyToClipboardExecute));
  connect(PasteFromClipboard, &QAction::triggered, this, command(&TForm1::PasteFromClipboardExecute));
  connect(CloneItem, &QAction::triggered, this, command(&TForm1::CloneItemExecute));
  connect(Delete, &QAction::triggered, this, command(&TForm1::DeleteExecute));
  connect(Undelete, &QAction::triggered, this, command(&TForm1::UndeleteExecute));
  connect(GlobalEditor1, &QAction::triggered, this, command(&TForm1::GlobalEditor1Click));
  connect(ScriptingWizard1, &QAction::triggered, this, command(&TForm1::ScriptingWizard1Click));
  // These handlers invert their tick themselves: the action's own toggle is undone first.
  auto ticking = [this, command](QAction* a, void (TForm1::*m)()) {
    connect(a, &QAction::triggered, this, [a, run = command(m)] {
      a->setChecked(!a->isChecked());
      run();
    });
  };
  ticking(Search1, &TForm1::Search1Click);
  ticking(FixNames, &TForm1::FixNamesExecute);
  connect(RADUSync, &QTimer::timeout, this, command(&TForm1::RADUSyncTimer));
  connect(FilesControl, &QTabWidget::currentChanged, this, [this](int) { FilesControlChange(); });
  connect(FilesControl->Bar(), &TFilesTabBar::CloseRequested, this,
          [this](int i) { RunCommand(this, [&] { CloseFile(i); }); });

  SetFilesOpenState(false);
  qApp->installEventFilter(this);
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  // FormDestroy: the parsed files go, in order; their panels die with the tab strip.
  FilesControl->blockSignals(true);
  while (FilesControl->count() > 0) delete FilesControl->widget(0);
  Files.clear();
  Obj = nullptr;
}

void TForm1::PlaceOnScreen() {
  // The client area (tab strip, search panel, status bar) is 884 x 942; the menu bar lies above it.
  resize(884, 942 + menuBar()->sizeHint().height());
  // In the centre of the screen, the top left corner kept on it so the title bar stays reachable.
  if (const QScreen* s = screen()) {
    const QRect g = s->geometry();
    move(std::max(g.left(), g.left() + (g.width() - width()) / 2),
         std::max(g.top(), g.top() + (g.height() - height()) / 2));
  }
}

void TForm1::BuildActions() {
  SearchDown = NewAction(QStringLiteral("Search Down"), QKeySequence(Qt::Key_F3));
  SelectAll = NewAction(QStringLiteral("SelectAll"), QKeySequence(Qt::CTRL | Qt::Key_A));
  CopyToClipboard = NewAction(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  PasteFromClipboard = NewAction(QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  SearchUp = NewAction(QStringLiteral("Search Up"), QKeySequence(Qt::CTRL | Qt::Key_F3));
  CloneItem = NewAction(QStringLiteral("Clone"), QKeySequence());
  Delete = NewAction(QStringLiteral("Mark As Deleted"), QKeySequence());
  Undelete = NewAction(QStringLiteral("Undelete"), QKeySequence());
  FixNames = NewAction(QStringLiteral("Fix Names"), QKeySequence());
  FixNames->setCheckable(true);
  SwapSubGrid = NewAction(QStringLiteral("SwapSubGrid"), QKeySequence(Qt::CTRL | Qt::Key_Tab));
  SwapGrid = NewAction(QStringLiteral("SwapGrid"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
  SwapSubGrid->setEnabled(false);
  SwapGrid->setEnabled(false);
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  File1 = bar->addMenu(QStringLiteral("File"));
  auto entry = [this](QMenu* m, const QString& caption, const QKeySequence& key) {
    auto* a = new QAction(caption, this);
    ShowKey(a, key);
    m->addAction(a);
    return a;
  };
  Open1 = entry(File1, QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
  Save1 = entry(File1, QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs1 = entry(File1, QStringLiteral("Save As..."), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  // This edition writes no game file.
  Save1->setEnabled(false);
  SaveAs1->setEnabled(false);
  Close1 = entry(File1, QStringLiteral("Close"), QKeySequence());
  File1->addSeparator();
  Quit1 = entry(File1, QStringLiteral("Quit"), QKeySequence());
  connect(Quit1, &QAction::triggered, this, &QWidget::close);

  Edit1 = bar->addMenu(QStringLiteral("Edit"));
  Search1 = entry(Edit1, QStringLiteral("Search"), QKeySequence(Qt::CTRL | Qt::Key_F));
  Search1->setCheckable(true);
  Search1->setChecked(true);
  // Search Up and Search Down are the actions themselves: the entries follow their enabling.
  Edit1->addAction(SearchUp);
  Edit1->addAction(SearchDown);
  Edit1->addSeparator();
  GlobalEditor1 = entry(Edit1, QStringLiteral("Global Editor..."), QKeySequence(Qt::CTRL | Qt::Key_G));

  Options1 = bar->addMenu(QStringLiteral("Options"));
  Options1->addAction(FixNames);

  RADU1 = bar->addMenu(QStringLiteral("RADU"));
  ScriptingWizard1 = entry(RADU1, QStringLiteral("Scripting Wizard..."), QKeySequence());
  RADU1->addSeparator();
  // The separator stands second also while no script follows it.
  RADU1->setSeparatorsCollapsible(false);
}

void TForm1::BuildSearchPanel(QWidget* parent) {
  SrchPanel = CreamPanel(parent, 36);
  auto place = [](QWidget* w, int x, int width) { w->setGeometry(x, 6, width, 21); };
  LName = new QLineEdit(SrchPanel);
  place(LName, 6, 113);
  ComboBox1 = new QComboBox(SrchPanel);
  place(ComboBox1, 125, 145);
  SetDropDownCount(ComboBox1, 20);
  FName = new QLineEdit(SrchPanel);
  place(FName, 306, 113);
  ComboBox2 = new QComboBox(SrchPanel);
  place(ComboBox2, 425, 145);
  SetDropDownCount(ComboBox2, 20);
  FindUp = new QPushButton(QStringLiteral("Search Up"), SrchPanel);
  place(FindUp, 644, 99);
  FindDown = new QPushButton(QStringLiteral("Search Down"), SrchPanel);
  place(FindDown, 758, 99);
  connect(FindUp, &QPushButton::clicked, SearchUp, &QAction::trigger);
  connect(FindDown, &QPushButton::clicked, SearchDown, &QAction::trigger);
}

void TForm1::BuildStatusBar() {
  StatusBar1 = statusBar();
  StatusBar1->setSizeGripEnabled(false);
  const int widths[5] = {40, 300, 2, 65, 50};
  const char* texts[5] = {"Status:", "Ready!", "", "", ""};
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(QString::fromLatin1(texts[i]), StatusBar1);
    // A substitute font may be wider than the one the widths were made for: the text still shows.
    l->setFixedWidth(
        std::max(widths[i], l->text().isEmpty() ? 0 : l->fontMetrics().horizontalAdvance(l->text()) + 8));
    l->setFrameStyle(i == 0 ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(l);
    panels_.push_back(l);
  }
}

void TForm1::SetStatus(const QString& s, unsigned pos) {
  if (pos >= panels_.size()) return;
  panels_[pos]->setText(s);
  StatusBar1->repaint();
}

QString TForm1::StatusText(unsigned pos) const {
  return pos < panels_.size() ? panels_[pos]->text() : QString();
}

void TForm1::SetFilesOpenState(bool open) {
  Close1->setEnabled(open);
  for (QMenu* m : {Edit1, Options1, RADU1}) m->menuAction()->setEnabled(open);
  SwapGrid->setEnabled(open);
  SwapSubGrid->setEnabled(open);
  SrchPanel->setVisible(open && Search1->isChecked());
}

namespace {
bool Matches(const QAction* a, const QKeySequence& k) { return !KeyOf(a).isEmpty() && KeyOf(a) == k; }

// A menu entry runs only when it and every menu above it are enabled.
bool EntryEnabled(const QAction* a, const QMenu* menu) {
  return a->isEnabled() && menu->menuAction()->isEnabled();
}
}  // namespace

bool TForm1::RouteKey(QWidget* target, int key, Qt::KeyboardModifiers mods) {
  mods &= ~Qt::KeypadModifier;
  if (key == Qt::Key_Backtab) {
    key = Qt::Key_Tab;
    mods |= Qt::ShiftModifier;
  }
  const QKeySequence k(QKeyCombination(mods, static_cast<Qt::Key>(key)));
  // 1. The pop-up menus of the focused control and of its parents.
  for (QWidget* w = target; w; w = w->parentWidget()) {
    if (QMenu* popup = PopupMenuOf(w)) {
      for (QAction* a : popup->actions())
        if (Matches(a, k)) {
          if (a->isEnabled()) a->trigger();
          return true;
        }
    }
    if (w->isWindow()) break;
  }
  // A secondary window hands on only while the main window is not blocked by a modal dialog.
  QWidget* window = target ? target->window() : this;
  if (window != this) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal || !isEnabled()) return false;
  }
  // 2. The main menu: a key that is an entry's shortcut goes no further, enabled or not.
  for (QMenu* m : {File1, Edit1, Options1, RADU1})
    for (QAction* a : m->actions())
      if (Matches(a, k)) {
        if (EntryEnabled(a, m)) a->trigger();
        return true;
      }
  // 3. The action list: a disabled action leaves the key to the control.
  for (QAction* a : ActionList1)
    if (Matches(a, k) && a->isEnabled()) {
      a->trigger();
      return true;
    }
  return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Not under a running command's progress window: the command still works on the open files.
  if (TSoleCommand::Running()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Handle each key once: at the widget it is delivered to (the focus widget, or the window
    // when nothing has the focus), not again as it propagates.
    QWidget* focus = QApplication::focusWidget();
    if (w && (focus ? w == focus : w->isWindow())) {
      auto* ke = static_cast<QKeyEvent*>(event);
      if (RouteKey(w, ke->key(), ke->modifiers())) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace korvane
