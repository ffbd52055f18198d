#include "editor/DropDowns.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>

namespace korvane {

namespace {
// The application's style, but with list popups: a menu-like popup ignores the line count.
class TListPopupStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};
}  // namespace

void SetDropDownCount(QComboBox* box, int lines) {
  // One style for every such list, owned by the application.
  static QPointer<TListPopupStyle> style;
  if (!style) {
    style = new TListPopupStyle;
    style->setParent(qApp);
  }
  box->setStyle(style);
  box->setMaxVisibleItems(lines);
}

}  // namespace korvane
