/*
 * Builds the Qt widget for each kind of declared control and turns that widget's user signals into
 * the window's events. makeWidget runs first, from the declaration alone, and hands a list's
 * ListBox back through its out-parameter. connectWidget then hooks up the finished Control. Its
 * lambdas keep the Control's address, so the Control must live as long as its widget's
 * connections. A change the user made goes through Window::postChange, so the shown value is taken
 * later. Button presses and tab changes go through plain post. keyTargets and fontOf serve the
 * window when it watches keys and sets fonts.
 */
#include "platform/runtime/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/spin_box.h"
#include "platform/runtime/window.h"

namespace rt::detail {
namespace {

QLabel* label(const ControlDecl& d, QWidget* parent) {
  auto* l = new QLabel(d.text, parent);
  // Prompts show their "&" letter underlined; display texts show what they hold.
  l->setTextFormat(d.kind == ControlKind::Prompt ? Qt::AutoText : Qt::PlainText);
  // Both alignment flags may be set: the centred one is applied second and replaces the right
  // alignment.
  if (d.flags & kRight) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (d.flags & kCentered) l->setAlignment(Qt::AlignCenter);
  return l;
}

// A sheet's tab bar, which draws each tab's caption in the tab's own weight (normal unless
// Control::setFontWeight gave it another), and makes the tab wide enough for it.
class TabBar final : public QTabBar {
 protected:
  // The style's size is measured in the bar's font, so the width grows or shrinks by how much
  // wider the caption is in the tab's own weight. For example, a bold caption adds the extra width
  // its bold letters take.
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    const QString text = tabText(index);
    size.rwidth() +=
        QFontMetrics(fontOf(index)).horizontalAdvance(text) - fontMetrics().horizontalAdvance(text);
    return size;
  }
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    // The current tab last, over its neighbours, as the style expects.
    for (int i = 0; i < count(); ++i)
      if (i != currentIndex() && isTabVisible(i)) drawTab(painter, i);
    // currentIndex() is -1 when the bar has no tabs, so nothing is drawn then. The current tab is
    // drawn even though the loop skips hidden ones.
    if (currentIndex() >= 0) drawTab(painter, currentIndex());
  }

 private:
  QFont fontOf(int index) const {
    QFont f = font();
    f.setWeight(QFont::Weight(tabCaptionWeight(*this, index)));
    return f;
  }
  void drawTab(QStylePainter& painter, int index) {
    QStyleOptionTab option;
    // The option carries the tab's rect, text and state. The painter's font must be set before
    // drawControl so the style draws the caption in that weight.
    initStyleOption(&option, index);
    painter.setFont(fontOf(index));
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
};

class Sheet final : public QTabWidget {
 public:
  // The bar is replaced in the constructor, before any tab is added, as QTabWidget requires of
  // setTabBar.
  explicit Sheet(QWidget* parent) : QTabWidget(parent) { setTabBar(new TabBar); }
};

// The largest number a numeric picture shows: as many nines as its digits ("@n2b": 99).
int spinMaximum(const QString& picture) {
  // All digit characters are read as one number: "@n2b" gives 2 digits and 99, and "@n5" gives
  // 99999. A picture with no digits, or with 10 or more, falls back to 9999.
  int digits = 0;
  for (QChar c : picture)
    if (c.isDigit()) digits = digits * 10 + c.digitValue();
  return digits > 0 && digits < 10 ? int(std::pow(10, digits)) - 1 : 9999;
}

}  // namespace

QWidget* makeWidget(Window& window, const ControlDecl& d, QWidget* parent, std::unique_ptr<ListBox>* list) {
  switch (d.kind) {
    case ControlKind::Prompt:
    case ControlKind::String:
      return label(d, parent);
    case ControlKind::Button: {
      auto* b = new QPushButton(d.text, parent);
      // Auto-default is off so a button that takes the focus does not become the one Enter
      // presses; only the declared default does.
      b->setDefault(d.flags & kDefault);
      b->setAutoDefault(false);
      b->setFlat(d.flags & kFlatButton);
      return b;
    }
    case ControlKind::Entry: {
      auto* e = new QLineEdit(parent);
      e->setReadOnly(d.flags & kReadOnly);
      if (d.flags & kRight) e->setAlignment(Qt::AlignRight);
      return e;
    }
    case ControlKind::Text: {
      auto* t = new QPlainTextEdit(parent);
      t->setReadOnly(d.flags & kReadOnly);
      return t;
    }
    case ControlKind::Check:
      return new QCheckBox(d.text, parent);
    case ControlKind::Image: {
      auto* l = new QLabel(parent);
      l->setScaledContents(d.flags & kStretch);
      l->setAlignment(Qt::AlignCenter);
      return l;
    }
    case ControlKind::Region:
      return new QWidget(parent);
    case ControlKind::Group:
    case ControlKind::Option:
      return new QGroupBox(d.text, parent);
    case ControlKind::Radio: {
      // A radio sits on its option box's area like any control; the option keeps them exclusive.
      auto* r = new QRadioButton(d.text, parent);
      // Every radio shares the client area as its Qt parent, so Qt's automatic exclusivity would
      // tie together radios of different options.
      r->setAutoExclusive(false);
      return r;
    }
    case ControlKind::Box: {
      auto* f = new QFrame(parent);
      f->setFrameShape(QFrame::Box);
      return f;
    }
    case ControlKind::Sheet:
      return new Sheet(parent);
    case ControlKind::Tab: {
      // The page is made without a parent and is reparented by addTab. If d.parent names no sheet,
      // or a sheet not yet added, the page stays outside any tab widget.
      const Control* sheet = window.control(d.parent);
      auto* tabs = sheet ? qobject_cast<QTabWidget*>(sheet->widget()) : nullptr;
      auto* page = new QWidget;
      if (tabs) tabs->addTab(page, d.text);
      return page;
    }
    case ControlKind::Progress:
      return new QProgressBar(parent);
    case ControlKind::List:
      *list = std::make_unique<ListBox>(window, d.number, parent);
      return (*list)->widget();
    case ControlKind::Spin: {
      auto* spin = new SpinBox(parent);
      spin->setRange(0, spinMaximum(d.picture));
      // A blank-when-zero picture shows zero as nothing, as an entry with that picture would.
      if (d.picture.contains('b', Qt::CaseInsensitive)) spin->setSpecialValueText(" ");
      return spin;
    }
    case ControlKind::DropList:
    case ControlKind::Combo: {
      auto* c = new QComboBox(parent);
      c->setEditable(d.kind == ControlKind::Combo);
      // NoInsert keeps text the user types from being added to the items.
      if (c->isEditable()) c->setInsertPolicy(QComboBox::NoInsert);
      return c;
    }
  }
  // Reached only for a kind value outside the enumerators handled above.
  return new QWidget(parent);
}

// The static_casts assume c.widget() came from makeWidget for the same kind.
void connectWidget(Window& w, Control& c) {
  Control* cp = &c;
  switch (c.kind()) {
    case ControlKind::Button:
      QObject::connect(static_cast<QPushButton*>(c.widget()), &QPushButton::clicked,
                       [&w, n = c.number()] { w.post(EventKind::Accepted, n); });
      break;
    case ControlKind::Entry:
      QObject::connect(static_cast<QLineEdit*>(c.widget()), &QLineEdit::editingFinished, [&w, cp] {
        auto* e = static_cast<QLineEdit*>(cp->widget());
        // editingFinished also fires when focus leaves without typing. Checking and then clearing
        // the modified flag posts one event per real edit.
        if (!e->isModified()) return;
        e->setModified(false);
        w.postChange(*cp, EventKind::Accepted, cp->number());
      });
      break;
    case ControlKind::Check:
      QObject::connect(static_cast<QCheckBox*>(c.widget()), &QCheckBox::clicked,
                       [&w, cp] { w.postChange(*cp, EventKind::Accepted, cp->number()); });
      break;
    case ControlKind::Radio:
      // The option box holds the choice: the other radios of the same option go off.
      QObject::connect(static_cast<QRadioButton*>(c.widget()), &QRadioButton::clicked,
                       [&w, cp] { w.postChange(*cp, EventKind::Accepted, cp->decl().parent); });
      break;
    case ControlKind::DropList:
      // activated fires only for a choice made by the user, not when code sets the current index.
      QObject::connect(static_cast<QComboBox*>(c.widget()), &QComboBox::activated,
                       [&w, cp](int) { w.postChange(*cp, EventKind::Accepted, cp->number()); });
      break;
    case ControlKind::Combo: {
      auto* box = static_cast<QComboBox*>(c.widget());
      QObject::connect(box, &QComboBox::activated,
                       [&w, cp](int) { w.postChange(*cp, EventKind::Accepted, cp->number()); });
      QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, [&w, cp] {
        auto* line = static_cast<QComboBox*>(cp->widget())->lineEdit();
        if (!line->isModified()) return;
        line->setModified(false);
        w.postChange(*cp, EventKind::Accepted, cp->number());
      });
      break;
    }
    case ControlKind::Spin:
      QObject::connect(static_cast<QSpinBox*>(c.widget()), &QSpinBox::valueChanged,
                       [&w, cp](int) { w.postChange(*cp, EventKind::Accepted, cp->number()); });
      break;
    case ControlKind::Sheet:
      QObject::connect(static_cast<QTabWidget*>(c.widget()), &QTabWidget::currentChanged,
                       [&w, n = c.number()] {
                         // Visibility is brought up to date before the event is posted, so the new
                         // tab's controls are already showing when the procedure sees
                         // NewSelection.
                         w.updateVisibility();
                         w.post(EventKind::NewSelection, n);
                       });
      break;
    default:
      break;
  }
}

std::vector<QObject*> keyTargets(const Control& c) {
  std::vector<QObject*> out{c.widget()};
  // For a list, the table view and its viewport also take keys and mouse clicks, so both are
  // watched besides the outer widget.
  if (c.list() && c.list()->view()) {
    out.push_back(c.list()->view());
    out.push_back(c.list()->view()->viewport());
  }
  if (c.kind() == ControlKind::Combo)
    if (auto* box = qobject_cast<QComboBox*>(c.widget()); box && box->lineEdit())
      out.push_back(box->lineEdit());
  return out;
}

QFont fontOf(const QFont& base, const QString& family, int points) {
  QFont f = base;
  if (!family.isEmpty()) f.setFamily(family);
  // Any points value of 0 or less keeps the base size, not only 0.
  if (points > 0) f.setPointSize(points);
  return f;
}

}  // namespace rt::detail
