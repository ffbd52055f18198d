#pragma once
#include <QAbstractScrollArea>
#include <QCursor>
#include <QFont>
#include <QLineEdit>
#include <QStaticText>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "grid/core/KRVStringGrid.h"

namespace korvane {

class TGridView;

// The application's cursor table: number -> cursor (the grid enters "GRIDCURSOR" as number 25).
std::map<int, QCursor>& ScreenCursors();
// "GRIDCURSOR": a plus sign, light inside with a dark outline, 32 x 32 pixels, hot spot (7, 7).
QCursor MakeGridCursor();
// The grid's font: its own family first, then families Debian ships with the marker glyphs.
QFont GridFont(const TStringGrid& grid);

// The in-place editor widget: a line edit that hands its keys to the grid first.
class TGridLineEdit : public QLineEdit, public TInplaceEditor {
 public:
  TGridLineEdit(TGridView& view, QWidget* parent);
  void Open(const std::string& text) override;
  void Close() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void TypeChar(char32_t ch) override;
  // The line edit's own handling of a key the grid left to it.
  void NativeKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  TGridView& view_;
  bool typing_ = false;
};

// Shows a TKRVStringGrid: paints only the cells in view (fixed rows and columns stay put),
// scrolls in whole cells, resizes columns by dragging caption borders, hosts the in-place editor
// and hands every key and mouse action to the grid, which decides what happens.
// The grid must outlive the view.
class TGridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TGridView(TKRVStringGrid& grid, QWidget* parent = nullptr);
  ~TGridView() override;

  TKRVStringGrid& Grid() { return grid_; }
  // The in-place line edit, made when it is first needed: most grids of a file are never edited.
  TGridLineEdit& LineEdit();
  // Client-area rectangle of a cell as the grid lays it out.
  QRect CellRect(int col, int row) const;

  // Qt key -> grid key and modifiers -> shift state.
  static TGridKey GridKeyOf(int qtKey);
  static TShiftState ShiftOf(Qt::KeyboardModifiers m);
  // A key event as the grid sees it: the key goes down, then its characters are typed.
  void HandleKey(QKeyEvent* e, bool fromEditor);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void GridChanged(unsigned changes);
  void SyncScrollBars();
  void SetRanges();
  void PlaceEditor();

  // A cell text laid out in the grid's font, with its width as the cell painter measures it, and
  // the last paint that used it.
  struct RShownText {
    QStaticText text;
    int width = 0;
    unsigned paint = 0;
  };
  const RShownText& ShownText(std::string_view text);
  struct RTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  static constexpr std::size_t kShownTextCap = 4096;

  // What the grid holds as its editor: hands each call to the line edit, making it only for the
  // calls that show or change it.
  class TLazyEditor : public TInplaceEditor {
   public:
    explicit TLazyEditor(TGridView& view) : view_(view) {}
    void Open(const std::string& text) override { view_.LineEdit().Open(text); }
    void Close() override {
      if (view_.edit_) view_.edit_->Close();
    }
    std::string Text() const override { return view_.edit_ ? view_.edit_->Text() : std::string(); }
    void SetText(const std::string& text) override { view_.LineEdit().SetText(text); }
    void TypeChar(char32_t ch) override { view_.LineEdit().TypeChar(ch); }

   private:
    TGridView& view_;
  };

  TKRVStringGrid& grid_;
  TGridLineEdit* edit_ = nullptr;
  TLazyEditor editor_{*this};
  bool syncing_ = false;
  std::unordered_map<std::string, RShownText, RTextHash, std::equal_to<>> texts_;
  unsigned paints_ = 0;  // paint events so far
};

}  // namespace korvane
