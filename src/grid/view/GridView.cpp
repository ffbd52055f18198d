#include "grid/view/GridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStaticText>

#include "grid/core/DrawGrids.h"

namespace korvane {

// ---------------------------------------------------------------- cursor and font

std::map<int, QCursor>& ScreenCursors() {
  static std::map<int, QCursor> table;
  return table;
}

QCursor MakeGridCursor() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is copied into the cursor.
    QPainter p(&pm);
    const QColor dark(0, 0, 0), light(255, 255, 255);
    // Outline: two bars 5 px thick and 15 px long crossing at (7, 7).
    p.fillRect(0, 5, 15, 5, dark);
    p.fillRect(5, 0, 5, 15, dark);
    // Light inside, one pixel within the outline.
    p.fillRect(1, 6, 13, 3, light);
    // Both light bars come after both dark ones, so no dark line cuts through the crossing.
    p.fillRect(6, 1, 3, 13, light);
  }
  return QCursor(pm, 7, 7);
}

QFont GridFont(const TStringGrid& grid) {
  QFont f;
  // The grid's own name must stay first: GridChanged compares it with the first family to notice a
  // font change.
  f.setFamilies({QString::fromStdString(grid.FontName()), QStringLiteral("DejaVu Sans"),
                 QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")});
  f.setPointSize(grid.FontSize());
  return f;
}

// ---------------------------------------------------------------- in-place editor

TGridLineEdit::TGridLineEdit(TGridView& view, QWidget* parent) : QLineEdit(parent), view_(view) {
  setFrame(false);
  hide();
  // Edits the grid's key handling never sees (Delete, paste, cut) are handed in as they happen.
  connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    // While TypeChar runs, the character comes from the grid itself, so the change is not reported
    // back to it.
    if (!typing_) view_.Grid().EditorChanged();
  });
}

void TGridLineEdit::Open(const std::string& text) {
  // setText does not emit textEdited, so loading the text does not count as an edit.
  QLineEdit::setText(QString::fromStdString(text));
  selectAll();
  show();
  setFocus();
}

void TGridLineEdit::Close() {
  // Read before hide(), which takes the focus away. The view gets the focus back only if the
  // editor had it, so closing does not pull it from another widget.
  bool hadFocus = hasFocus();
  hide();
  if (hadFocus) view_.setFocus();
}

std::string TGridLineEdit::Text() const { return QLineEdit::text().toStdString(); }

void TGridLineEdit::SetText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }

void TGridLineEdit::TypeChar(char32_t ch) {
  typing_ = true;
  // Code 8 is Backspace, which HandleKey passes on as a typed character. fromUcs4 turns a code
  // point above U+FFFF into the surrogate pair QString needs.
  if (ch == 8)
    backspace();
  else
    insert(QString::fromUcs4(&ch, 1));
  typing_ = false;
}

void TGridLineEdit::keyPressEvent(QKeyEvent* e) { view_.HandleKey(e, true); }

bool TGridLineEdit::event(QEvent* e) {
  // Tab belongs to the grid, not to the focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QLineEdit::event(e);
}

// ---------------------------------------------------------------- view

TGridView::TGridView(TKRVStringGrid& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  // paintEvent paints every pixel of the viewport: nothing needs filling before it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(GridFont(grid_));
  grid_.SetInplaceEditor(&editor_);
  // Drawn once for every view: painting the pixmap costs more than the rest of the view.
  auto& cursors = ScreenCursors();
  auto cursor = cursors.find(TKRVStringGrid::crGridCursor);
  if (cursor == cursors.end()) cursor = cursors.emplace(TKRVStringGrid::crGridCursor, MakeGridCursor()).first;
  viewport()->setCursor(cursor->second);
  grid_.SetDefaultRowHeight(std::max(grid_.DefaultRowHeight(), QFontMetrics(font()).height() + 4));
  grid_.OnChange = [this](unsigned changes) { GridChanged(changes); };
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  SyncScrollBars();
}

TGridLineEdit& TGridView::LineEdit() {
  if (!edit_) {
    // The viewport owns the line edit as its parent and deletes it. Being its child also means
    // that cell rectangles can be used as the editor's geometry unchanged.
    edit_ = new TGridLineEdit(*this, viewport());
    edit_->setFont(font());
  }
  return *edit_;
}

TGridView::~TGridView() {
  // The grid outlives the view, so it must not keep the callback that captures this or the pointer
  // to editor_. The callback goes first, so that changing the editor cannot call into a view being
  // destroyed.
  grid_.OnChange = nullptr;
  grid_.SetInplaceEditor(nullptr);
}

QRect TGridView::CellRect(int col, int row) const {
  TRect r = grid_.CellRect(col, row);
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

void TGridView::GridChanged(unsigned changes) {
  if ((changes & gcLayout) && (font().families().value(0).toStdString() != grid_.FontName() ||
                               font().pointSize() != grid_.FontSize())) {
    setFont(GridFont(grid_));
    if (edit_) edit_->setFont(font());
  }
  // Scroll bars come before the editor, because a bar that appears or goes changes the viewport
  // and with it the cell rectangles.
  if (changes & (gcLayout | gcScroll)) SyncScrollBars();
  if (changes & (gcLayout | gcScroll | gcEditor)) PlaceEditor();
  viewport()->update();
}

void TGridView::SyncScrollBars() {
  if (syncing_) return;
  syncing_ = true;
  // Showing or hiding a scroll bar resizes the viewport, which changes the ranges again.
  for (int pass = 0; pass < 3; ++pass) {
    SetRanges();
    // The scroll area shows and hides its bars in a call it queues on every range change: made
    // now, the viewport has its size before anything paints it, not only after the next paint.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (viewport()->width() == grid_.ClientWidth() && viewport()->height() == grid_.ClientHeight()) break;
    grid_.SetClientSize(viewport()->width(), viewport()->height());
  }
  syncing_ = false;
}

void TGridView::SetRanges() {
  QScrollBar* h = horizontalScrollBar();
  // A bar's value is a column index, not pixels. LeftCol may lie beyond MaxLeftCol, and the bar
  // would clamp it: with one fixed column, MaxLeftCol 15 and LeftCol 18 the range is 1 to 18.
  h->setRange(grid_.FixedCols(), std::max(grid_.MaxLeftCol(), grid_.LeftCol()));
  h->setPageStep(grid_.VisibleColCount());
  h->setValue(grid_.LeftCol());
  QScrollBar* v = verticalScrollBar();
  v->setRange(grid_.FixedRows(), std::max(grid_.MaxTopRow(), grid_.TopRow()));
  v->setPageStep(grid_.VisibleRowCount());
  v->setValue(grid_.TopRow());
  h->setTracking(grid_.HasOption(goThumbTracking));
  v->setTracking(grid_.HasOption(goThumbTracking));
}

void TGridView::scrollContentsBy(int, int) {
  if (syncing_) return;
  // Without the flag, a change reported by SetLeftCol would write the old TopRow into the vertical
  // bar before its new value is read below.
  syncing_ = true;
  grid_.SetLeftCol(horizontalScrollBar()->value());
  grid_.SetTopRow(verticalScrollBar()->value());
  syncing_ = false;
  SyncScrollBars();
  PlaceEditor();
  viewport()->update();
}

void TGridView::PlaceEditor() {
  if (!grid_.EditorMode()) {
    if (edit_ && edit_->isVisible()) edit_->hide();
    return;
  }
  TGridCoord c = grid_.EditorCell();
  QRect r = CellRect(c.X, c.Y);
  TGridLineEdit* edit = &LineEdit();
  // When the cell is scrolled out of view only the widget is hidden; the grid stays in editor
  // mode, and the editor is shown with focus again once the cell is back.
  if (r.isEmpty()) {
    edit->hide();
    return;
  }
  edit->setGeometry(r);
  if (!edit->isVisible()) {
    edit->show();
    edit->setFocus();
  }
}

void TGridView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  grid_.SetClientSize(viewport()->width(), viewport()->height());
  SyncScrollBars();
  PlaceEditor();
}

const TGridView::RShownText& TGridView::ShownText(std::string_view text) {
  auto it = texts_.find(text);
  if (it != texts_.end()) {
    it->second.paint = paints_;
    return it->second;
  }
  // Texts seen once stay laid out for the next paint; a grid shows the same few texts again and
  // again (numbers, ratings), and names are bounded by what was scrolled past.
  if (texts_.size() >= kShownTextCap) texts_.clear();
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  RShownText shown{QStaticText(s), QFontMetrics(font()).horizontalAdvance(s), paints_};
  shown.text.setTextFormat(Qt::PlainText);
  shown.text.prepare(QTransform(), font());
  return texts_.emplace(std::string(text), std::move(shown)).first->second;
}

void TGridView::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter p(viewport());
  p.setFont(font());
  const QFontMetrics fm(font());
  const int textHeight = fm.height();
  const QPalette& pal = palette();
  const auto width = [this](std::string_view s) { return ShownText(s).width; };
  const auto cols = grid_.ShownCols();
  const auto rows = grid_.ShownRows();
  // The cells tile the viewport from its top left corner; only the room right of and below them
  // shows the window's colour (the viewport paints every pixel itself).
  // A hidden column takes no pixel; one of width 0 only the pixel of its line, left unpainted.
  const int line = grid_.GridLineWidth();
  int right = 0, bottom = 0;
  if (!cols.empty())
    right = cols.back().Pos + (grid_.ColHidden(cols.back().Index) ? 0 : cols.back().Size + line);
  if (!rows.empty()) bottom = rows.back().Pos + rows.back().Size + line;
  const QRect all = viewport()->rect();
  const QColor window = pal.color(QPalette::Window);
  if (right < all.width()) p.fillRect(QRect(right, 0, all.width() - right, all.height()), window);
  if (bottom < all.height())
    p.fillRect(QRect(0, bottom, std::min(right, all.width()), all.height() - bottom), window);
  for (const auto& cs : cols)
    if (cs.Size <= 0 && !grid_.ColHidden(cs.Index)) p.fillRect(QRect(cs.Pos, 0, line, bottom), window);
  const bool focused = hasFocus() || (edit_ && edit_->hasFocus());
  // Grid lines to the right of and below each cell, one pixel wide, drawn once the cells are: no
  // two cells' lines share a pixel and no cell paints over another's, so the lines of neighbouring
  // cells in one colour join into one rectangle (below a row, and down a column).
  struct RLine {
    QRect rect;
    bool fixed = false;
  };
  std::vector<RLine> downs(cols.size());  // downs: the open line down each shown column
  auto draw = [&](const RLine& l) {
    if (!l.rect.isEmpty()) p.fillRect(l.rect, pal.color(l.fixed ? QPalette::Dark : QPalette::Midlight));
  };
  for (const auto& rs : rows) {
    RLine below;
    for (size_t k = 0; k < cols.size(); ++k) {
      const TGridSpan& cs = cols[k];
      if (cs.Size <= 0) continue;
      const TRect r{cs.Pos, rs.Pos, cs.Pos + cs.Size, rs.Pos + rs.Size};
      const QRect qr(r.Left, r.Top, r.Width(), r.Height());
      const TGridDrawState st = grid_.DrawState(cs.Index, rs.Index);
      QColor bg = pal.color(QPalette::Base), fg = pal.color(QPalette::Text);
      if (st & gdFixed) {
        bg = pal.color(QPalette::Button);
        fg = pal.color(QPalette::ButtonText);
      } else if ((st & gdSelected) && !(st & gdFocused)) {
        bg = pal.color(QPalette::Highlight);
        fg = pal.color(QPalette::HighlightedText);
      }
      p.fillRect(qr, bg);
      const TTextPlacement tp = PlaceCellText(grid_, cs.Index, rs.Index, r, width, textHeight);
      if (tp.Draw) {
        const std::string_view cell = grid_.CellText(cs.Index, rs.Index);
        const RShownText& text = ShownText(cell);
        if (p.pen().color() != fg || p.pen().style() != Qt::SolidLine) p.setPen(fg);
        // Clipped to the cell only where the text may reach past it (a pixel of room on each side
        // for glyphs drawn beyond their advance).
        const bool inside = tp.X - 1 >= r.Left && tp.X + text.width + 1 <= r.Right && tp.Y >= r.Top &&
                            tp.Y + textHeight <= r.Bottom;
        if (!inside) p.setClipRect(qr);
        p.drawStaticText(tp.X, tp.Y, text.text);  // its top left: the baseline lies an ascent below
        if (!inside) p.setClipping(false);
      }
      if ((st & gdFocused) && focused) {
        p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
        p.drawRect(qr.adjusted(0, 0, -1, -1));
      }
      const bool fixed = (st & gdFixed) != 0;
      RLine& down = downs[k];
      if (down.fixed == fixed && !down.rect.isEmpty()) {
        down.rect.setBottom(r.Bottom);
      } else {
        draw(down);
        down = {QRect(QPoint(r.Right, r.Top), QPoint(r.Right, r.Bottom)), fixed};
      }
      if (below.fixed == fixed && !below.rect.isEmpty()) {
        below.rect.setRight(r.Right);
      } else {
        draw(below);
        below = {QRect(QPoint(r.Left, r.Bottom), QPoint(r.Right, r.Bottom)), fixed};
      }
    }
    draw(below);
  }
  for (const RLine& down : downs) draw(down);
}

// ---------------------------------------------------------------- input

TGridKey TGridView::GridKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return TGridKey::tkLeft;
    case Qt::Key_Right:
      return TGridKey::tkRight;
    case Qt::Key_Up:
      return TGridKey::tkUp;
    case Qt::Key_Down:
      return TGridKey::tkDown;
    case Qt::Key_Home:
      return TGridKey::tkHome;
    case Qt::Key_End:
      return TGridKey::tkEnd;
    case Qt::Key_PageUp:
      return TGridKey::tkPageUp;
    case Qt::Key_PageDown:
      return TGridKey::tkPageDown;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return TGridKey::tkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TGridKey::tkEnter;
    case Qt::Key_Escape:
      return TGridKey::tkEscape;
    case Qt::Key_F2:
      return TGridKey::tkF2;
    case Qt::Key_Delete:
      return TGridKey::tkDelete;
    case Qt::Key_Backspace:
      return TGridKey::tkBackspace;
    default:
      return TGridKey::tkOther;
  }
}

TShiftState TGridView::ShiftOf(Qt::KeyboardModifiers m) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  if (m & Qt::AltModifier) s |= ssAlt;
  return s;
}

void TGridView::HandleKey(QKeyEvent* e, bool fromEditor) {
  const TGridKey key = GridKeyOf(e->key());
  TShiftState shift = ShiftOf(e->modifiers());
  if (e->key() == Qt::Key_Backtab) shift |= ssShift;
  // Read before the key goes down, because handling it can open or close the editor.
  const bool wasOpen = grid_.EditorMode();
  const bool taken = grid_.KeyDownEvent(key, shift);
  if (!taken && fromEditor && wasOpen) {
    // Keys the editor keeps: characters go through the grid's filter, the rest to the line edit.
    QString text = e->text();
    // With the editor open, "a" or Backspace goes on to KeyPressEvent, while Delete (character
    // 127), arrows and Ctrl combinations go to NativeKey.
    const bool typed = !(shift & (ssCtrl | ssAlt)) && !text.isEmpty() &&
                       (text.at(0).unicode() >= 32 || text.at(0) == QChar(8) || text.at(0) == QChar(13)) &&
                       text.at(0).unicode() != 127;
    if (!typed) {
      LineEdit().NativeKey(e);
      return;
    }
  }
  e->accept();
  const QString text = e->text();
  if (text.isEmpty() || (shift & (ssCtrl | ssAlt))) return;
  // Characters follow even when the grid took the key, so Enter arrives as tkEnter and then as
  // character 13. Going by code points keeps a surrogate pair together as one character.
  for (char32_t ch : text.toUcs4()) {
    if ((ch < 32 && ch != 8 && ch != 13) || ch == 127) continue;
    if (key == TGridKey::tkTab || key == TGridKey::tkEscape) continue;
    grid_.KeyPressEvent(ch);
  }
}

void TGridView::keyPressEvent(QKeyEvent* e) { HandleKey(e, false); }

bool TGridView::event(QEvent* e) {
  if (e->type() == QEvent::FontChange) texts_.clear();  // laid out in the old font
  // Hidden, the view keeps what it showed last, for when it shows again: each table tab holds a
  // view, and one scrolled through a table has laid out thousands of texts.
  if (e->type() == QEvent::Hide)
    std::erase_if(texts_, [this](const auto& shown) { return shown.second.paint != paints_; });
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && grid_.HasOption(goTabs)) {
      keyPressEvent(k);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

namespace {
TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return TMouseButton::mbRight;
    case Qt::MiddleButton:
      return TMouseButton::mbMiddle;
    default:
      return TMouseButton::mbLeft;
  }
}
}  // namespace

void TGridView::mousePressEvent(QMouseEvent* e) {
  // Taken before the grid handles the press, so that an editor opened by it can keep the focus.
  setFocus();
  const QPoint p = e->position().toPoint();
  grid_.MouseDownEvent(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void TGridView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  grid_.MouseMoveEvent(ShiftOf(e->modifiers()), p.x(), p.y());
  // IsSizing keeps the split cursor during a drag even when the pointer leaves the border.
  const bool border = grid_.IsSizing() || grid_.SizingColAt(p.x(), p.y()) >= 0;
  viewport()->setCursor(border ? QCursor(Qt::SplitHCursor) : ScreenCursors()[TKRVStringGrid::crGridCursor]);
}

void TGridView::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // The modifier keys as they are when the release is handled (Ctrl+click on fixed cells).
  grid_.MouseUpEvent(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Qt sends this event in place of the second press, so the grid is given that press here, marked
  // ssDouble, before the double click itself.
  grid_.MouseDownEvent(ButtonOf(e->button()), ShiftOf(e->modifiers()) | ssDouble, p.x(), p.y());
  if (e->button() == Qt::LeftButton) grid_.DblClickEvent();
}

void TGridView::contextMenuEvent(QContextMenuEvent* e) {
  grid_.ContextPopupEvent(e->pos().x(), e->pos().y());
}

}  // namespace korvane
