#include "editor/DropDowns.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStringListModel>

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

void SetTexts(QComboBox* box, const QStringList& texts) {
  auto* list = qobject_cast<QStringListModel*>(box->model());
  if (!list) {
    list = new QStringListModel(box);
    box->setModel(list);
  }
  list->setStringList(texts);
}

QStringList TextsOf(const QComboBox* box) {
  const auto* list = qobject_cast<const QStringListModel*>(box->model());
  return list ? list->stringList() : QStringList();
}

}  // namespace korvane
