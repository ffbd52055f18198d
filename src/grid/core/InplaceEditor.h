#pragma once
#include <string>

namespace korvane {

// The in-place editor of a grid: the grid opens and closes it and asks for its text; the view
// puts a line edit behind it, tests use THeadlessEditor.
class TInplaceEditor {
 public:
  virtual ~TInplaceEditor() = default;
  // Shows the editor on the current cell with `text`, all of it selected.
  virtual void Open(const std::string& text) = 0;
  virtual void Close() = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // A character that passed the grid's key filter: inserted over the selection at the caret;
  // Backspace (8) deletes.
  virtual void TypeChar(char32_t ch) = 0;
};

// The editor without a widget: the caret stays at the end; a fresh editor has all its text
// selected, so the first typed character replaces it.
class THeadlessEditor : public TInplaceEditor {
 public:
  void Open(const std::string& text) override {
    text_ = text;
    allSelected_ = true;
  }
  void Close() override { allSelected_ = false; }
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }
  void TypeChar(char32_t ch) override;

 private:
  std::string text_;
  bool allSelected_ = false;
};

}  // namespace korvane
