#include "platform/runtime/help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include "platform/runtime/help_window.h"
#include "platform/runtime/window.h"

namespace rt {
namespace {

// The runtime's own topic on using the help window, shown whatever the current help file is.
constexpr const char* kHelpOnHelp = "qrc:/rt/help/how_to_use_help.html";
// The property of a window's outer widget that holds its help context.
constexpr const char* kContextProperty = "rtHelpContext";

QString current;
QPointer<HelpWindow> window;  // the help window, while there is one

// The help window on the current file's document: the open one while it shows that document, else a
// new one. Null (after telling the user) when the program holds no such document.
HelpWindow* helpWindow() {
  const QString folder = HelpDocument::folderOf(current);
  if (window && window->document().folder() == folder) return window;
  std::optional<HelpDocument> document = HelpDocument::load(current);
  if (!document) {
    auto* box = new QMessageBox(
        QMessageBox::Warning, "Help",
        "Cannot open the help file \"" + current + "\": this program holds no help document of that name.",
        QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->show();
    return nullptr;
  }
  delete window.data();
  window = new HelpWindow(*std::move(document));
  return window;
}

// The help context of the window a key press reached: the nearest widget up from it that has one.
QString contextOf(QObject* target) {
  for (QObject* o = target; o; o = o->parent())
    if (const QVariant context = o->property(kContextProperty); context.isValid()) return context.toString();
  return QString();
}

// Catches F1 before any window sees it: a window that takes every key for itself still gives F1 to the
// help.
class HelpKey : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier || !target->isWidgetType())
      return false;
    if (window && static_cast<QWidget*>(target)->window() == window) {
      showHelpOnHelp();
    } else {
      showHelpFor(contextOf(target));
    }
    return true;
  }
};

}  // namespace

void setHelpFile(const QString& name) {
  static HelpKey* key = nullptr;
  if (!key && qApp) {
    key = new HelpKey(qApp);
    qApp->installEventFilter(key);
  }
  current = name;
}

QString helpFile() {
  return current;
}

void showHelpContents() {
  if (HelpWindow* help = helpWindow()) help->showContents();
}

void showHelpSearch() {
  if (HelpWindow* help = helpWindow()) help->showSearch();
}

void showHelpOnHelp() {
  if (HelpWindow* help = helpWindow()) help->showPage(kHelpOnHelp);
}

void showHelpFor(const QString& context) {
  HelpWindow* help = helpWindow();
  if (!help) return;
  if (const HelpTopic* topic = context.isEmpty() ? nullptr : help->document().topicFor(context))
    help->showPage(help->document().urlOf(*topic));
  else
    help->showContents();
}

void setHelpContext(Window& window, const QString& context) {
  if (window.widget()) window.widget()->setProperty(kContextProperty, context);
}

QString helpContext(const Window& window) {
  return window.widget() ? window.widget()->property(kContextProperty).toString() : QString();
}

}  // namespace rt
