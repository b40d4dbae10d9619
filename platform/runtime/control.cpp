/*
 * Wraps one Qt widget made from a ControlDecl and keeps the decl's text, tip and picture current
 * as they change. Most setters pick their behaviour by the widget's Qt class through qobject_cast.
 * A Tab control is instead a page of its parent sheet's QTabWidget and is reached through that
 * sheet's tab index. use() binds a files::Field: display() copies the field into the widget,
 * formatted through a picture for text widgets. update() copies the widget back into the field and
 * returns false only when an entry's text does not fit its picture.
 */
#include "platform/runtime/control.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "platform/files/field.h"
#include "platform/picture/picture.h"
#include "platform/runtime/control_widgets.h"
#include "platform/runtime/font_dialog.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/pictures.h"
#include "platform/runtime/window.h"

namespace rt {
namespace {

// Null when the tab has no parent control or the parent is not a QTabWidget; every caller then
// does nothing.
QTabWidget* sheetOf(const Control& tab) {
  const Control* sheet = tab.window().control(tab.decl().parent);
  return sheet ? qobject_cast<QTabWidget*>(sheet->widget()) : nullptr;
}

// A drop list shows the item that is the value (in any letter case); a value no item has is shown
// as an extra first item, which goes again at the next display.
constexpr int kExtraItemRole = Qt::UserRole + 1;

// The previous display's extra item is removed first, so at most one exists. Matching ignores
// letter case. With items "Red" and "Blue", the value "green" is inserted at place 0; displaying
// "blue" next removes it and selects Blue. An empty value with no match sets index -1, which shows
// nothing.
void showInDropList(QComboBox& box, const QString& value) {
  const QSignalBlocker quiet(&box);
  if (box.count() > 0 && box.itemData(0, kExtraItemRole).toBool()) box.removeItem(0);
  int at = box.findText(value, Qt::MatchFixedString);
  if (at < 0 && !value.isEmpty()) {
    box.insertItem(0, value);
    box.setItemData(0, true, kExtraItemRole);
    at = 0;
  }
  box.setCurrentIndex(at);
}

// The picture a bound control uses: its own, or one that shows the whole variable.
QString pictureOf(const files::Field& f, const QString& picture) {
  if (!picture.isEmpty()) return picture;
  // With no picture of its own, a text field of width 30 uses "@s30".
  return f.isText() ? QString("@s%1").arg(f.width()) : QString("@n-20");
}

}  // namespace

Control::Control(Window& w, const ControlDecl& d, QWidget* widget) : window_(w), decl_(d), widget_(widget) {}

Control::~Control() = default;

// The widget's shown text is tried class by class. A Tab reads its caption from its sheet, and
// anything else falls back to the declared text.
QString Control::text() const {
  if (auto* spin = qobject_cast<QSpinBox*>(widget_)) return spin->text();
  if (auto* box = qobject_cast<QComboBox*>(widget_)) return box->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) return e->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(widget_)) return t->toPlainText();
  if (auto* b = qobject_cast<QAbstractButton*>(widget_)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(widget_)) return g->title();
  if (auto* l = qobject_cast<QLabel*>(widget_)) return l->text();
  if (decl_.kind == ControlKind::Tab)
    if (QTabWidget* tabs = sheetOf(*this)) return tabs->tabText(tabs->indexOf(widget_));
  return decl_.text;
}

// A non-editable drop list selects the item matching case-insensitively, or none (-1). An Image
// takes the text as a picture name, and setImage records it. decl_.text is kept so that text()'s
// fallback agrees.
void Control::setText(const QString& text) {
  if (auto* box = qobject_cast<QComboBox*>(widget_)) {
    if (box->isEditable())
      box->setEditText(text);
    else
      box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
  } else if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    e->setText(text);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget_)) {
    t->setPlainText(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) {
    b->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(widget_)) {
    g->setTitle(text);
  } else if (decl_.kind == ControlKind::Tab) {
    if (QTabWidget* tabs = sheetOf(*this)) tabs->setTabText(tabs->indexOf(widget_), text);
  } else if (decl_.kind == ControlKind::Image) {
    setImage(text);
    return;
  } else if (auto* l = qobject_cast<QLabel*>(widget_)) {
    l->setText(text);
  }
  decl_.text = text;
}

// The status bar shows the decl's status text when one is set, otherwise the tip. A Tab gets only
// a tooltip on its caption.
void Control::setTip(const QString& tip) {
  decl_.tip = tip;
  if (decl_.kind == ControlKind::Tab) {
    if (QTabWidget* tabs = sheetOf(*this)) tabs->setTabToolTip(tabs->indexOf(widget_), tip);
    return;
  }
  widget_->setToolTip(tip);
  widget_->setStatusTip(decl_.status.isEmpty() ? tip : decl_.status);
}

// Redisplays a bound variable so the new format shows at once.
void Control::setPicture(const QString& picture) {
  decl_.picture = picture;
  if (variable_) display();
}

void Control::setImage(const QString& name) {
  decl_.text = name;
  auto* l = qobject_cast<QLabel*>(widget_);
  if (!l) return;
  const QPixmap p = rt::picture(name);
  // The picture is scaled to the declared rectangle, keeping its aspect, unless kStretch is set,
  // the rectangle is empty or the picture is null.
  if (p.isNull() || (decl_.flags & kStretch) || decl_.rect.isEmpty())
    l->setPixmap(p);
  else
    l->setPixmap(p.scaled(decl_.rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Control::setEnabled(bool enabled) {
  if (decl_.kind == ControlKind::Tab) {
    if (QTabWidget* tabs = sheetOf(*this)) tabs->setTabEnabled(tabs->indexOf(widget_), enabled);
    return;
  }
  widget_->setEnabled(enabled);
}

// QSpinBox clamps its value into the new range. Blocking signals keeps that clamp from posting a
// change.
void Control::setRange(int lowest, int highest) {
  if (auto* spin = qobject_cast<QSpinBox*>(widget_)) {
    const QSignalBlocker quiet(spin);
    spin->setRange(lowest, highest);
  }
}

void Control::setDefault(bool isDefault) {
  if (auto* b = qobject_cast<QPushButton*>(widget_)) b->setDefault(isDefault);
}

bool Control::isEnabled() const {
  if (decl_.kind == ControlKind::Tab) {
    QTabWidget* tabs = sheetOf(*this);
    return tabs && tabs->isTabEnabled(tabs->indexOf(widget_));
  }
  return widget_->isEnabled();
}

// The weight set through setFontWeight is kept in the tab's data. A tab without one reports the
// bar font's weight.
int tabCaptionWeight(const QTabBar& bar, int index) {
  const QVariant weight = bar.tabData(index);
  return weight.isValid() ? weight.toInt() : bar.font().weight();
}

void Control::setFontWeight(int weight) {
  if (decl_.kind == ControlKind::Tab) {
    QTabWidget* tabs = sheetOf(*this);
    if (!tabs) return;
    const int index = tabs->indexOf(widget_);
    tabs->tabBar()->setTabData(index, weight);
    // Setting the caption again lays the tabs out anew for its width in the new weight.
    tabs->setTabText(index, tabs->tabText(index));
    return;
  }
  QFont f = widget_->font();
  f.setWeight(QFont::Weight(weight));
  widget_->setFont(f);
}

int Control::fontWeight() const {
  if (decl_.kind == ControlKind::Tab) {
    QTabWidget* tabs = sheetOf(*this);
    return tabs ? tabCaptionWeight(*tabs->tabBar(), tabs->indexOf(widget_)) : QFont::Normal;
  }
  return widget_->font().weight();
}

// hidden_ is recorded for the window's visibility pass, which runs for every kind of control.
void Control::setHidden(bool hidden) {
  hidden_ = hidden;
  if (decl_.kind == ControlKind::Tab) {
    if (QTabWidget* tabs = sheetOf(*this)) tabs->setTabVisible(tabs->indexOf(widget_), !hidden);
  }
  window_.updateVisibility();
}

void Control::setFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
}

// The maximum is set first so the value is not clamped by the old one: with an old maximum of 100,
// setting 150 of 200 keeps 150.
void Control::setProgress(int value, int maximum) {
  if (auto* p = qobject_cast<QProgressBar*>(widget_)) {
    p->setMaximum(maximum);
    p->setValue(value);
  }
}

void Control::setFont(const QString& family, int points) {
  widget_->setFont(detail::fontOf(widget_->font(), family, points));
}

void Control::setFontStyle(int style) {
  QFont f = widget_->font();
  const int weight = style & 0xfff;
  // The low 12 bits carry the weight; 0 means kNormalWeight, and the result is clamped to
  // 100..900, so 1000 becomes 900.
  f.setWeight(QFont::Weight(qBound(100, weight > 0 ? weight : int(kNormalWeight), 900)));
  f.setItalic(style & kFontItalic);
  f.setUnderline(style & kFontUnderline);
  f.setStrikeOut(style & kFontStrikeOut);
  widget_->setFont(f);
}

void Control::setTextColour(int colour) {
  // Red is in the low byte and blue in bits 16 to 23: 0x0000FF is red and 0xFF0000 is blue. Both
  // Text and WindowText are set, so the colour reaches both editors and labels.
  const QColor c(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Text, c);
  palette.setColor(QPalette::WindowText, c);
  widget_->setPalette(palette);
}

void Control::use(files::Field& variable) {
  variable_ = &variable;
  // A text entry takes no more characters than its variable holds.
  if (auto* e = qobject_cast<QLineEdit*>(widget_); e && variable.isText() && variable.width() > 0)
    e->setMaxLength(variable.width());
  display();
}

// A check box is on when the field is not blank. For an Option control, each Radio whose parent is
// this option is checked when its text, without '&', equals the value. A spin receives the value
// truncated to int, with signals blocked. Other widgets show the value formatted by the picture.
void Control::display() {
  if (!variable_) return;
  const QVariant v = variable_->value();
  if (auto* c = qobject_cast<QCheckBox*>(widget_)) {
    c->setChecked(!variable_->isBlank());
    return;
  }
  if (decl_.kind == ControlKind::Option) {
    // The radio whose text is the value is chosen; a value no radio has chooses none.
    for (const auto& other : window_.controls())
      if (other->kind() == ControlKind::Radio && other->decl().parent == decl_.number)
        static_cast<QAbstractButton*>(other->widget())
            ->setChecked(!variable_->isBlank() && other->text().remove('&') == v.toString());
    return;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(widget_)) {
    const QSignalBlocker quiet(spin);
    spin->setValue(int(v.toLongLong()));
    return;
  }
  const QString shown = pic::format(v, pictureOf(*variable_, decl_.picture));
  if (auto* box = qobject_cast<QComboBox*>(widget_)) {
    if (box->isEditable()) {
      box->setEditText(shown);
      // Clearing the modified flag lets a later edit by the user be told apart from this display.
      box->lineEdit()->setModified(false);
    } else {
      showInDropList(*box, shown);
    }
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    e->setText(shown);
    e->setModified(false);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget_)) {
    // The text is replaced only when it differs, since setPlainText resets the cursor and the undo
    // history.
    if (t->toPlainText() != shown) t->setPlainText(shown);
  } else if (auto* l = qobject_cast<QLabel*>(widget_)) {
    l->setText(shown);
  }
}

// With no bound variable there is nothing to copy and the result is true.
bool Control::update() {
  if (!variable_) return true;
  if (auto* c = qobject_cast<QCheckBox*>(widget_)) {
    // A text flag is on when it is not blank, so a cleared box leaves it blank rather than "0".
    if (variable_->isText())
      variable_->setValue(c->isChecked() ? QString("1") : QString());
    else
      variable_->setValue(qlonglong(c->isChecked() ? 1 : 0));
    return true;
  }
  if (auto* t = qobject_cast<QPlainTextEdit*>(widget_)) {
    variable_->setValue(t->toPlainText());
    return true;
  }
  if (decl_.kind == ControlKind::Option) return true;  // its radios set it as they are chosen
  if (auto* spin = qobject_cast<QSpinBox*>(widget_)) {
    variable_->setValue(qlonglong(spin->value()));
    return true;
  }
  if (auto* box = qobject_cast<QComboBox*>(widget_)) {
    // A non-editable list with nothing selected gives empty. Its choice is written only when it
    // differs ignoring case, so a stored "RED" shown as item "Red" is kept as stored.
    const QString chosen = box->isEditable() || box->currentIndex() >= 0 ? box->currentText() : QString();
    if (box->isEditable() || chosen.compare(variable_->value().toString(), Qt::CaseInsensitive) != 0)
      variable_->setValue(chosen);
    return true;
  }
  auto* e = qobject_cast<QLineEdit*>(widget_);
  if (!e) return true;
  const std::optional<QVariant> v = pic::deformat(e->text(), pictureOf(*variable_, decl_.picture));
  // Text that does not deformat under the picture leaves the variable unchanged. On success,
  // display() shows the value reformatted.
  if (!v) return false;
  variable_->setValue(*v);
  display();
  return true;
}

// The kind is lower-cased: "Files" gives "application/x-kvx98-files".
QString dragMimeType(const QString& kind) {
  return "application/x-kvx98-" + kind.toLower();
}

// An empty kind turns drops off.
void Control::acceptDrops(const QString& kind) {
  dropKind_ = kind;
  widget_->setAcceptDrops(!kind.isEmpty());
}

void Control::setItems(const QStringList& items) {
  auto* box = qobject_cast<QComboBox*>(widget_);
  if (!box) return;
  const QSignalBlocker quiet(box);
  const QString text = box->currentText();
  box->clear();
  box->addItems(items);
  // A bound control reselects its variable's value, adding the extra item when needed. An unbound
  // editable list keeps the text typed before.
  if (variable_)
    display();
  else if (box->isEditable())
    box->setEditText(text);
}

QStringList Control::items() const {
  QStringList out;
  if (auto* box = qobject_cast<QComboBox*>(widget_))
    for (int i = 0; i < box->count(); ++i)
      if (!box->itemData(i, kExtraItemRole).toBool()) out << box->itemText(i);
  return out;
}

// Returns the number of the Tab control whose page is current, or 0 when this is not a sheet or no
// Tab matches.
int Control::currentTab() const {
  auto* tabs = qobject_cast<QTabWidget*>(widget_);
  if (!tabs) return 0;
  QWidget* page = tabs->currentWidget();
  for (const auto& c : window_.controls())
    if (c->kind() == ControlKind::Tab && c->widget() == page) return c->number();
  return 0;
}

void Control::selectTab(int tabNumber) {
  auto* tabs = qobject_cast<QTabWidget*>(widget_);
  const Control* tab = window_.control(tabNumber);
  if (tabs && tab) tabs->setCurrentWidget(tab->widget());
}

}  // namespace rt
