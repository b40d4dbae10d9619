/*
 * Builds the help window once around a document it owns: a tab sheet with the contents tree and a
 * search pane on the left, and a text browser on the right. items_ runs parallel to the document's
 * topics, so a tree item's place in items_ is its topic's place in the document. Each found-list
 * item stores that same place under kTopicRole. Every way of opening a topic ends in showPage,
 * which sets the browser's source and raises the window. The browser's sourceChanged signal then
 * calls markShownTopic to highlight that topic in the tree.
 */
#include "platform/runtime/help_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/runtime/frame.h"

namespace rt {
namespace {

// Found topics carry their place in the document.
constexpr int kTopicRole = Qt::UserRole;

// Beside the frame when the screen has room there, else where the system puts it.
void placeBesideFrame(QWidget& help) {
  Frame* frame = Frame::instance();
  if (!frame || !frame->widget() || !frame->widget()->isVisible()) return;
  const QRect beside = frame->widget()->frameGeometry();
  const QScreen* screen = frame->widget()->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // Placed against the frame's right edge, then pulled left if it would overrun the screen. For
  // example, with the frame's right edge at 1499, a help width of 760 and the screen's right edge
  // at 1919, x becomes 1159 (overlapping the frame); x is never set left of the screen's left
  // edge.
  QPoint at(beside.right() + 1, beside.top());
  if (at.x() + help.width() > room.right()) at.setX(room.right() - help.width());
  help.move(at.x() < room.left() ? room.left() : at.x(), at.y());
}

}  // namespace

HelpWindow::HelpWindow(HelpDocument document)
    : document_(std::move(document)),
      sheet_(new QTabWidget),
      contents_(new QTreeWidget),
      words_(new QLineEdit),
      found_(new QListWidget),
      page_(new QTextBrowser),
      back_(new QPushButton("&Back")),
      forward_(new QPushButton("&Forward")) {
  setWindowTitle(document_.title());
  // Closing the help window does not end the application, even when it is the last window left
  // open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(760, 560);

  auto* contentsButton = new QPushButton("&Contents");
  auto* searchButton = new QPushButton("&Search");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {contentsButton, searchButton, back_, forward_})
    buttons->addWidget(b);
  buttons->addStretch();

  contents_->setHeaderHidden(true);
  sheet_->addTab(contents_, "Contents");
  auto* searchPane = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPane);
  auto* prompt = new QLabel("&Type a word or phrase:");
  prompt->setBuddy(words_);
  auto* wordsRow = new QHBoxLayout;
  wordsRow->addWidget(prompt);
  wordsRow->addWidget(words_, 1);
  searchLayout->addLayout(wordsRow);
  searchLayout->addWidget(new QLabel("Topics &found:"));
  searchLayout->addWidget(found_);
  sheet_->addTab(searchPane, "Search");

  // Links are followed inside the browser, and external links are not handed to the system.
  page_->setOpenLinks(true);
  page_->setOpenExternalLinks(false);
  auto* split = new QSplitter;
  split->addWidget(sheet_);
  split->addWidget(page_);
  split->setStretchFactor(1, 1);
  split->setSizes({240, 520});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(split);

  fillContents();
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(contentsButton, &QPushButton::clicked, this, [this] { showContents(); });
  connect(searchButton, &QPushButton::clicked, this, [this] { showSearch(); });
  connect(back_, &QPushButton::clicked, page_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, page_, &QTextBrowser::forward);
  // The Back and Forward buttons follow whether the browser's history can go that way.
  connect(page_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(page_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  connect(page_, &QTextBrowser::sourceChanged, this, [this] { markShownTopic(); });
  connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The clicked item's place in items_ is its topic's place in the document.
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (at != items_.end()) showPage(document_.urlOf(document_.topics()[at - items_.begin()]));
  });
  // itemActivated (Enter or a double click) is forwarded as itemClicked, so it opens the topic the
  // same way.
  connect(contents_, &QTreeWidget::itemActivated, contents_, &QTreeWidget::itemClicked);
  connect(words_, &QLineEdit::textChanged, this, [this] { findTopics(); });
  connect(words_, &QLineEdit::returnPressed, this, [this] { openFound(); });
  connect(found_, &QListWidget::itemActivated, this, [this] { openFound(); });
}

void HelpWindow::fillContents() {
  std::vector<QTreeWidgetItem*> parents;
  for (const HelpTopic& topic : document_.topics()) {
    // The chain of open parents is cut back to the topic's depth, and the new item hangs under the
    // last parent left. For depths 0,1,1,2,0: B and C go under A, D under C, and E is top-level
    // again. A depth that jumps several levels nests only one level below the previous item.
    parents.resize(std::min<size_t>(topic.depth, parents.size()));
    auto* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
    item->setText(0, topic.title);
    items_.push_back(item);
    parents.push_back(item);
  }
  contents_->expandAll();
}

void HelpWindow::findTopics() {
  found_->clear();
  const std::vector<HelpTopic>& all = document_.topics();
  for (const HelpTopic* topic : document_.search(words_->text())) {
    auto* item = new QListWidgetItem(topic->title, found_);
    // The stored number is the topic's index, taken by pointer difference; this holds because
    // search returns pointers into topics().
    item->setData(kTopicRole, int(topic - all.data()));
  }
  // The first row is made current so that Enter in the field opens the best topic.
  if (found_->count()) found_->setCurrentRow(0);
}

void HelpWindow::openFound() {
  const QListWidgetItem* item = found_->currentItem();
  if (!item) return;
  showPage(document_.urlOf(document_.topics()[item->data(kTopicRole).toInt()]));
}

void HelpWindow::markShownTopic() {
  const HelpTopic* shown = document_.topicAt(page_->source().toString());
  // A page that is no topic of the document, such as the runtime's own help-on-help page, leaves
  // nothing selected in the tree.
  if (!shown) {
    contents_->clearSelection();
    return;
  }
  QTreeWidgetItem* item = items_[shown - document_.topics().data()];
  contents_->setCurrentItem(item);
  contents_->scrollToItem(item);
}

void HelpWindow::raiseWindow() {
  if (!isVisible()) {
    // The window is placed beside the frame only when it is being shown from hidden; a window the
    // user has moved keeps its place.
    placeBesideFrame(*this);
    show();
  }
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void HelpWindow::showContents() {
  sheet_->setCurrentIndex(0);
  // front() needs at least one topic, which load guarantees for every document it returns.
  showPage(document_.urlOf(document_.topics().front()));
  contents_->setFocus();
}

void HelpWindow::showSearch() {
  sheet_->setCurrentIndex(1);
  raiseWindow();
  words_->setFocus();
  words_->selectAll();
}

void HelpWindow::showPage(const QString& url) {
  // The source is set only when it differs, so asking for the page already shown just raises the
  // window.
  if (page_->source() != QUrl(url)) page_->setSource(QUrl(url));
  raiseWindow();
}

}  // namespace rt
