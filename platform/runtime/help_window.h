// The help window (internal to the help service, see help.h): one top-level window showing a help
// document. Left, a sheet of two tabs: "Contents", the topics in their order and nesting, and "Search",
// a field for a word or phrase above the topics that hold it, best first. Right, the topic, whose links
// lead to other topics, with "&Back" and "&Forward" through the topics seen.
//
// A topic opens on a click in the contents, on Enter or a double click on a found topic, and on Enter in
// the search field (the best one). The window belongs to no program thread: nothing waits for it, and
// it stays usable whatever the program's windows are waiting for.
#pragma once

#include <QWidget>

#include "platform/runtime/help_document.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace rt {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(HelpDocument document);

  const HelpDocument& document() const { return document_; }
  // Brings the window up on the contents (its contents topic), the search (the field ready for a word),
  // or a page (a URL: a topic of the document, or any other page the runtime holds).
  void showContents();
  void showSearch();
  void showPage(const QString& url);

 private:
  void fillContents();
  void findTopics();
  void openFound();
  void markShownTopic();
  void raiseWindow();

  HelpDocument document_;
  QTabWidget* sheet_;
  QTreeWidget* contents_;
  QLineEdit* words_;
  QListWidget* found_;
  QTextBrowser* page_;
  QPushButton* back_;
  QPushButton* forward_;
  std::vector<QTreeWidgetItem*> items_;  // by the topic's place in the document
};

}  // namespace rt
