/*
 * Runs the print-preview window. Preview builds a QMainWindow inside an rt::Window, with menus,
 * toolbar buttons, spins and a status bar. Every widget only posts an Accepted event that carries
 * a Command number. run() takes those events one at a time, changes the shared state (current_ is
 * the first page shown, across_ and down_ are the grid, zoom_ is an index into kZooms) and then
 * calls redraw(). redraw() either lays out a grid of thumbnail labels or shows one page in a
 * scroll area, each page rendered from its file through drawPage. jumpToPage and changeDisplay are
 * small dialogs whose spins are bound to files::Long values through Control::use and
 * Control::update.
 */
#include "platform/report/preview.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "platform/files/field.h"
#include "platform/report/output.h"
#include "platform/report/page_writer.h"
#include "platform/runtime/control.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/help.h"
#include "platform/runtime/message.h"
#include "platform/runtime/popup.h"
#include "platform/runtime/spin_box.h"
#include "platform/runtime/window.h"
#include "platform/settings/settings_file.h"

namespace report {
namespace {

// These numbers travel as the control of Accepted events. kZoomChoice and kThumbnail begin ranges,
// so one number also carries an index: zoom choice 3 posts 23, and the fifth grid cell posts 104.
// The ranges stay apart because there are 7 zooms and at most 10 by 10 cells.
enum Command {
  kPrint = 1,
  kSavePdf,
  kExit,
  kNext,
  kPrevious,
  kJump,
  kChangeDisplay,
  kZoomButton,
  kPageSpin,
  kAcrossSpin,
  kDownSpin,
  kZoomedPage,
  kZoomChoice = 20,  // + the zoom's place in kZooms
  kThumbnail = 100,  // + the cell's place
};

struct ZoomChoice {
  Zoom zoom;
  const char* menu;
  const char* popup;
  double factor;  // 0: none; -1: the window's width
  const char* status;
};

// Only the place in this table is stored, both in zoom_ and in the settings file. Place 0 means
// the thumbnail grid everywhere in Preview (redraw, next, previous), so reordering the rows
// changes what saved settings mean.
const ZoomChoice kZooms[] = {
    {Zoom::None, "No &Zoom", "No Zoom", 0, "No Zoom"},
    {Zoom::PageWidth, "Page &Width", "Page Width", -1, "Zoom (Page Width)"},
    {Zoom::Half, "&50 Percent", "50%", 0.5, "Zoom (50%)"},
    {Zoom::ThreeQuarters, "&75 Percent", "75%", 0.75, "Zoom (75%)"},
    {Zoom::Full, "&100 Percent", "100%", 1.0, "Zoom (100%)"},
    {Zoom::Double, "&200 Percent", "200%", 2.0, "Zoom (200%)"},
    {Zoom::Triple, "&300 Percent", "300%", 3.0, "Zoom (300%)"},
};

// An index of 0 (no zoom) is also the answer for a Zoom that has no row.
int indexOf(Zoom z) {
  for (int i = 0; i < int(std::size(kZooms)); ++i)
    if (kZooms[i].zoom == z) return i;
  return 0;
}

const char* const kSettingsSection = "Preview";

// Turns clicks on a page into the window's events.
class ClickWatcher : public QObject {
 public:
  ClickWatcher(rt::Window& w, int command) : window_(w), command_(command) {}
  // Returning false lets the label still receive the release. Releasing any mouse button posts the
  // command.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) window_.post(rt::EventKind::Accepted, command_);
    return false;
  }

 private:
  rt::Window& window_;
  int command_;
};

// The pages a screen's worth at a time.
class Preview {
 public:
  Preview(const QStringList& pages, const PreviewOptions& options);
  int run();

 private:
  void build();
  QAction* action(QMenu* menu, const QString& text, const QString& tip, int command);
  QSpinBox* spin(QToolBar* bar, const QString& prompt, const QString& tip, int command, int maximum);
  void setZoom(int choice);
  void redraw();
  void redrawThumbnails();
  void redrawZoomed();
  QPixmap render(int page, const QSize& size) const;
  void next();
  void previous();
  void savePdf();
  void setSpin(QSpinBox* s, int value);
  int cellCount() const { return across_ * down_; }

  QStringList pages_;
  PreviewOptions options_;
  rt::Window window_;
  QMainWindow* main_ = nullptr;
  QWidget* area_ = nullptr;
  QScrollArea* zoomView_ = nullptr;
  QLabel* zoomImage_ = nullptr;
  std::vector<QLabel*> cells_;
  int builtAcross_ = 0, builtDown_ = 0;
  std::vector<std::unique_ptr<ClickWatcher>> watchers_;
  QSpinBox *pageSpin_ = nullptr, *acrossSpin_ = nullptr, *downSpin_ = nullptr;
  QAction *nextAction_ = nullptr, *previousAction_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QLabel *position_ = nullptr, *zoomText_ = nullptr;
  QSize pageSize_;
  // Height over width of the page, used to fit thumbnails; the constructor replaces this default.
  double aspect_ = 11.0 / 8.5;
  int current_ = 1, across_ = 1, down_ = 1, zoom_ = 0;
  bool print_ = false;
};

// A saved zoom overrides options.zoom only when it parses as an integer inside the table; anything
// else keeps the option's zoom.
Preview::Preview(const QStringList& pages, const PreviewOptions& options)
    : pages_(pages),
      options_(options),
      window_({.title = "Report Preview",
               .size = {760, 560},
               .kind = rt::WindowKind::Document,
               .strategy = rt::ResizeStrategy::List}) {
  zoom_ = indexOf(options.zoom);
  if (!options_.settingsFile.isEmpty()) {
    const QString saved = settings::read(options_.settingsFile, kSettingsSection, "Zoom");
    bool ok = false;
    const int z = saved.toInt(&ok);
    if (ok && z >= 0 && z < int(std::size(kZooms))) zoom_ = z;
  }
  // The first page's size stands for all pages. An empty list or an unreadable file falls back to
  // 8.5 by 11 inches in thousandths, giving an aspect of 11000/8500, about 1.294.
  pageSize_ = pages_.isEmpty() ? QSize() : pageSize(pages_.first());
  if (pageSize_.isEmpty()) pageSize_ = QSize(8500, 11000);
  aspect_ = double(pageSize_.height()) / pageSize_.width();
}

// Triggering the action only posts its command, so all handling happens in run()'s loop. The tip
// serves as both tooltip and status-bar text.
QAction* Preview::action(QMenu* menu, const QString& text, const QString& tip, int command) {
  QAction* a = menu->addAction(text);
  a->setToolTip(tip);
  a->setStatusTip(tip);
  QObject::connect(a, &QAction::triggered,
                   [this, command] { window_.post(rt::EventKind::Accepted, command); });
  return a;
}

// Without keyboard tracking, valueChanged fires only when editing ends or an arrow is used. Typing
// "12" therefore does not first jump to page 1.
QSpinBox* Preview::spin(QToolBar* bar, const QString& prompt, const QString& tip, int command, int maximum) {
  auto* label = new QLabel(prompt);
  auto* s = new rt::SpinBox;
  label->setBuddy(s);
  s->setRange(1, maximum);
  s->setToolTip(tip);
  s->setKeyboardTracking(false);
  QObject::connect(s, &QSpinBox::valueChanged,
                   [this, command](int) { window_.post(rt::EventKind::Accepted, command); });
  bar->addWidget(label);
  bar->addWidget(s);
  return s;
}

// The QMainWindow is created as a plain child widget (Qt::Widget) filling the rt window's client
// area, so its menu bar, toolbar and status bar appear inside that window.
void Preview::build() {
  window_.open();
  rt::setHelpContext(window_, kHelpContext);
  main_ = new QMainWindow(window_.client(), Qt::Widget);
  auto* layout = new QVBoxLayout(window_.client());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(main_);

  QMenu* file = main_->menuBar()->addMenu("&File");
  action(file, "&Print", "Print the report", kPrint);
  action(file, "Save as &PDF...", "Save the report as a PDF file", kSavePdf);
  action(file, "E&xit", "Exit without printing the report", kExit);
  viewMenu_ = main_->menuBar()->addMenu("&View");
  nextAction_ = action(viewMenu_, "&Next Page(s)", "View the next page or pages of the report", kNext);
  previousAction_ =
      action(viewMenu_, "&Previous Page(s)", "View the next page or pages of the report", kPrevious);
  action(viewMenu_, "&Jump to a page", "Jump to a specific page of the report", kJump);
  action(viewMenu_, "&Change Display", "Change the number of pages displayed", kChangeDisplay);
  QMenu* zoom = main_->menuBar()->addMenu("&Zoom");
  for (int i = 0; i < int(std::size(kZooms)); ++i)
    action(zoom, kZooms[i].menu, QString(), kZoomChoice + i);

  QToolBar* bar = main_->addToolBar("Preview");
  const auto button = [&](const QString& text, const QString& tip, int command) {
    QAction* a = bar->addAction(text);
    a->setToolTip(tip);
    QObject::connect(a, &QAction::triggered,
                     [this, command] { window_.post(rt::EventKind::Accepted, command); });
  };
  button("Print", "Print this report", kPrint);
  button("Exit", "Exit without printing the report", kExit);
  button("Zoom", "Zoom in on a page of the report", kZoomButton);
  bar->addSeparator();
  const int count = int(pages_.size());
  pageSpin_ =
      spin(bar, "&Page:", QString("Enter a page number from 1 to %1").arg(count), kPageSpin, qMax(1, count));
  acrossSpin_ = spin(bar, "&Across:", "Select the number of thumbnails in a row", kAcrossSpin, 10);
  downSpin_ = spin(bar, "&Down:", "Select the number of thumbnails in a column", kDownSpin, 10);

  position_ = new QLabel;
  zoomText_ = new QLabel;
  // The first, stretching label pushes the position and zoom texts to the right end of the bar.
  main_->statusBar()->addWidget(new QLabel, 1);
  main_->statusBar()->addWidget(position_);
  main_->statusBar()->addWidget(zoomText_);

  area_ = new QWidget;
  area_->setAutoFillBackground(true);
  main_->setCentralWidget(area_);
  // A one-page report has nowhere to go.
  if (count <= 1) {
    viewMenu_->setEnabled(false);
    for (QAction* a : viewMenu_->actions())
      a->setEnabled(false);
    for (QSpinBox* s : {pageSpin_, acrossSpin_, downSpin_})
      s->setEnabled(false);
  }
  // PgUp and PgDn come back to run() as AlertKey events carrying the key.
  window_.alert(Qt::Key_PageUp);
  window_.alert(Qt::Key_PageDown);
}

// Blocking signals keeps a value set by the program from posting kPageSpin, kAcrossSpin or
// kDownSpin back into the loop.
void Preview::setSpin(QSpinBox* s, int value) {
  const QSignalBlocker quiet(s);
  s->setValue(value);
}

// The result of drawPage is ignored. A page number beyond the list gets an empty name from
// value(), so a page that cannot be read stays a white rectangle.
QPixmap Preview::render(int page, const QSize& size) const {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  (void)drawPage(painter, pages_.value(page - 1), QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

void Preview::redraw() {
  if (zoom_ == 0)
    redrawThumbnails();
  else
    redrawZoomed();
  setSpin(pageSpin_, current_);
}

// Coming from the zoomed view, cells_ is always empty, so the grid is rebuilt. Otherwise the cells
// are rebuilt only when the grid's shape changes; each cell gets a ClickWatcher posting kThumbnail
// plus its place.
void Preview::redrawThumbnails() {
  delete zoomView_;
  zoomView_ = nullptr;
  zoomImage_ = nullptr;
  if (across_ != builtAcross_ || down_ != builtDown_ || cells_.empty()) {
    for (QLabel* c : cells_)
      delete c;
    cells_.clear();
    watchers_.clear();
    for (int i = 0; i < cellCount(); ++i) {
      auto* cell = new QLabel(area_);
      cell->setAutoFillBackground(true);
      cell->setStyleSheet("background: white; border: 1px solid #a0a0a0;");
      watchers_.push_back(std::make_unique<ClickWatcher>(window_, kThumbnail + i));
      cell->installEventFilter(watchers_.back().get());
      cells_.push_back(cell);
    }
    builtAcross_ = across_;
    builtDown_ = down_;
  }
  // Each gap between cells is 3 pixels, with 1 pixel at each edge. The cell is then shrunk to the
  // page's aspect. For example, 2 across in 760 pixels gives (760-5)/2 = 377 wide. With 500 high
  // and an aspect of 1.294, 500/377 is 1.326, so the height becomes int(377*1.294) = 487.
  int width = (area_->width() - (3 * across_ - 1)) / across_;
  int height = (area_->height() - (3 * down_ - 1)) / down_;
  if (aspect_ > double(height) / qMax(1, width))
    width = int(height / aspect_);
  else
    height = int(width * aspect_);
  width = qMax(width, 1);
  height = qMax(height, 1);
  const int count = int(pages_.size());
  for (int i = 0; i < cellCount(); ++i) {
    QLabel* cell = cells_[i];
    const int page = current_ + i;
    // Cells fill row by row: column i % across_, row i / across_, with a pitch of the cell size
    // plus 3. Cells past the last page are hidden, so they cannot be clicked.
    cell->setGeometry(1 + (i % across_) * (width + 3), 1 + (i / across_) * (height + 3), width, height);
    if (page > count) {
      cell->hide();
      continue;
    }
    cell->setPixmap(render(page, QSize(width, height)));
    cell->show();
  }
  // For one page, build() disabled these actions, so they are left alone. Next is enabled only
  // when a page lies beyond the shown ones: with 10 pages, 4 cells and current 7, 10 >= 11 fails.
  if (count > 1) {
    previousAction_->setEnabled(current_ > 1);
    nextAction_->setEnabled(count >= current_ + cellCount());
  }
  // The last page shown is capped at the count. With 10 pages, 4 cells and current 9, the text is
  // "Pages 9-10 of 10".
  const int last = qMin(current_ + cellCount() - 1, count);
  position_->setText(cellCount() == 1 || current_ == count
                         ? QString("Page %1 of %2").arg(current_).arg(count)
                         : QString("Pages %1-%2 of %3").arg(current_).arg(last).arg(count));
  zoomText_->setText(kZooms[0].status);
}

// Deleting the grid cells and zeroing builtAcross_ and builtDown_ leaves cells_ empty, so the next
// grid view rebuilds it. The scroll area and its label are created only when missing and are
// reused while a zoom is on.
void Preview::redrawZoomed() {
  for (QLabel* c : cells_)
    delete c;
  cells_.clear();
  watchers_.clear();
  builtAcross_ = builtDown_ = 0;
  if (!zoomView_) {
    zoomView_ = new QScrollArea(area_);
    zoomView_->setBackgroundRole(QPalette::Light);
    zoomImage_ = new QLabel;
    watchers_.push_back(std::make_unique<ClickWatcher>(window_, kZoomedPage));
    zoomImage_->installEventFilter(watchers_.back().get());
    zoomView_->setWidget(zoomImage_);
    zoomView_->show();
  }
  zoomView_->setGeometry(area_->rect());
  // The page as wide as the window, or its size on the screen times the factor.
  const double pixelsPerUnit = area_->logicalDpiX() / 1000.0;
  const double factor = kZooms[zoom_].factor < 0
                            ? double(zoomView_->viewport()->width()) / (pageSize_.width() * pixelsPerUnit)
                            : kZooms[zoom_].factor;
  const QSize size(qMax(1, int(pageSize_.width() * pixelsPerUnit * factor)),
                   qMax(1, int(pageSize_.height() * pixelsPerUnit * factor)));
  zoomImage_->setPixmap(render(current_, size));
  zoomImage_->resize(size);
  if (pages_.size() > 1) {
    previousAction_->setEnabled(current_ > 1);
    nextAction_->setEnabled(current_ < pages_.size());
  }
  position_->setText(QString("Page %1 of %2").arg(current_).arg(pages_.size()));
  zoomText_->setText(kZooms[zoom_].status);
}

// Only the index is stored here; run() redraws after the event. A failure to write the setting is
// ignored.
void Preview::setZoom(int choice) {
  zoom_ = choice;
  if (!options_.settingsFile.isEmpty())
    (void)settings::write(options_.settingsFile, kSettingsSection, "Zoom", QString::number(zoom_));  // a wish
}

// The grid moves a whole screenful only when its first page would exist. With 10 pages and 4
// cells, current 5 goes to 9, and 9 stays at 9.
void Preview::next() {
  const int count = int(pages_.size());
  if (zoom_ == 0) {
    if (current_ + cellCount() <= count) current_ += cellCount();
  } else if (current_ < count) {
    ++current_;
  }
}

// The grid steps back a screenful but not below 1. From 3 with 4 cells it goes to 1, so screens no
// longer start at 1, 5, 9.
void Preview::previous() {
  if (zoom_ == 0)
    current_ = qMax(1, current_ - cellCount());
  else if (current_ > 1)
    --current_;
}

// ".pdf" is added only when the chosen name lacks it, in any letter case. On failure the error is
// shown and the preview stays open.
void Preview::savePdf() {
  QString path = rt::askSaveFile("Save the Report as PDF", "PDF Files|*.PDF", "report.pdf");
  if (path.isEmpty()) return;
  if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
  QString error;
  if (!writePdf(pages_, path, &error)) rt::message(error, "Save as PDF", rt::Icon::Exclamation);
}

// Print and Exit post CloseWindow and skip the redraw; accept() then ends the loop. The result is
// 1 only after Print. Every other handled event, and every Sized or OpenWindow event, ends in a
// redraw.
int Preview::run() {
  build();
  while (window_.accept()) {
    const rt::Event& e = window_.event();
    using K = rt::EventKind;
    if (e.kind == K::AlertKey) {
      // A one-page report ignores PgUp and PgDn, just as its View menu is disabled.
      if (pages_.size() > 1) e.key == Qt::Key_PageUp ? previous() : next();
    } else if (e.kind == K::Accepted) {
      const int c = e.control;
      if (c == kPrint) {
        print_ = true;
        window_.post(K::CloseWindow);
        continue;
      }
      if (c == kExit) {
        window_.post(K::CloseWindow);
        continue;
      }
      if (c == kSavePdf) savePdf();
      if (c == kNext) next();
      if (c == kPrevious) previous();
      if (c == kJump) current_ = jumpToPage(current_, int(pages_.size()));
      if (c == kChangeDisplay) {
        changeDisplay(&across_, &down_);
        setSpin(acrossSpin_, across_);
        setSpin(downSpin_, down_);
      }
      if (c >= kZoomChoice && c < kZoomChoice + int(std::size(kZooms))) setZoom(c - kZoomChoice);
      if (c == kZoomButton) {
        QStringList items;
        for (int i = 0; i < int(std::size(kZooms)); ++i) {
          // The current zoom is marked with "*", and "-" adds a separator after the first choice.
          // A result of 0 changes nothing; any other result is taken as the 1-based choice.
          items << QString(i == zoom_ ? "*" : "") + kZooms[i].popup;
          if (i == 0) items << "-";
        }
        if (const int chosen = rt::popup(items)) setZoom(chosen - 1);
      }
      // The value is clamped to 1..count, so a typed number outside the list still lands on a real
      // page.
      if (c == kPageSpin) current_ = qBound(1, pageSpin_->value(), qMax(1, int(pages_.size())));
      // Changing the grid's shape always returns to the grid view.
      if (c == kAcrossSpin || c == kDownSpin) {
        across_ = acrossSpin_->value();
        down_ = downSpin_->value();
        setZoom(0);
      }
      // The page under the clicked cell is shown at page width, capped at the last page.
      if (c >= kThumbnail && c < kThumbnail + cellCount()) {
        current_ = qMin(current_ + c - kThumbnail, int(pages_.size()));
        setZoom(indexOf(Zoom::PageWidth));
      }
      if (c == kZoomedPage) setZoom(0);
    } else if (e.kind != K::Sized && e.kind != K::OpenWindow) {
      continue;
    }
    redraw();
  }
  window_.close();
  return print_ ? 1 : 2;
}

}  // namespace

// Returns run()'s result: 1 to print, 2 otherwise.
int previewPages(const QStringList& pages, const PreviewOptions& options) {
  Preview preview(pages, options);
  return preview.run();
}

namespace {
// Control numbers shared by the two dialogs below.
enum DialogControl {
  kSpinPrompt = 1,
  kSpin,
  kOk,
  kCancel,
  kGroup,
  kAcross,
  kAcrossPrompt,
  kDown,
  kDownPrompt
};
}

// The spin is bound to the Long page through use(), which shows it at once under QSpinBox's
// default range of 0 to 99. The later display() after setRange shows values above 99 as they are.
// On OK, update() copies the spin back, and the result is clamped again; cancelling or closing
// returns current.
int jumpToPage(int current, int count) {
  files::Long page;
  page = current;
  rt::Window w({.title = "Jump to a Report Page",
                .size = {240, 92},
                .kind = rt::WindowKind::Dialog,
                .resizable = false});
  using K = rt::ControlKind;
  w.add({.kind = K::Prompt, .number = kSpinPrompt, .text = "&Page:", .rect = {12, 14, 60, 22}});
  w.add({.kind = K::Spin,
         .number = kSpin,
         .rect = {76, 12, 80, 24},
         .tip = "Select a page of the report",
         .picture = "@n6"})
      .use(page);
  w.control(kSpin)->setRange(1, qMax(1, count));
  w.control(kSpin)->display();
  w.add({.kind = K::Button,
         .number = kOk,
         .text = "OK",
         .rect = {62, 54, 80, 28},
         .tip = "Jump to the selected page",
         .flags = rt::kDefault});
  w.add({.kind = K::Button,
         .number = kCancel,
         .text = "Cancel",
         .rect = {150, 54, 80, 28},
         .tip = "Cancel this selection"});
  w.open();
  bool chosen = false;
  while (w.accept()) {
    if (w.event().kind != rt::EventKind::Accepted) continue;
    if (w.event().control == kOk) {
      chosen = w.update();
      w.post(rt::EventKind::CloseWindow);
    } else if (w.event().control == kCancel) {
      w.post(rt::EventKind::CloseWindow);
    }
  }
  w.close();
  return chosen ? qBound(1, int(page.get()), qMax(1, count)) : current;
}

// There is only an OK button. Closing the dialog any other way leaves *across and *down unchanged.
// The 1 to 10 bounds match the toolbar spins' maximum.
void changeDisplay(int* across, int* down) {
  files::Long a, d;
  a = *across;
  d = *down;
  rt::Window w({.title = "Change the Report Display",
                .size = {220, 120},
                .kind = rt::WindowKind::Dialog,
                .resizable = false});
  using K = rt::ControlKind;
  w.add({.kind = K::Group, .number = kGroup, .text = "Pages Displayed", .rect = {10, 6, 200, 72}});
  w.add({.kind = K::Prompt,
         .number = kAcrossPrompt,
         .text = "Across",
         .rect = {22, 28, 60, 22},
         .parent = kGroup});
  w.add({.kind = K::Spin, .number = kAcross, .rect = {90, 26, 60, 24}, .picture = "@n2", .parent = kGroup})
      .use(a);
  w.add(
      {.kind = K::Prompt, .number = kDownPrompt, .text = "Down", .rect = {22, 50, 60, 22}, .parent = kGroup});
  w.add({.kind = K::Spin, .number = kDown, .rect = {90, 48, 60, 24}, .picture = "@n2", .parent = kGroup})
      .use(d);
  for (int n : {int(kAcross), int(kDown)}) {
    w.control(n)->setRange(1, 10);
    w.control(n)->display();
  }
  w.add({.kind = K::Button, .number = kOk, .text = "OK", .rect = {120, 86, 90, 28}, .flags = rt::kDefault});
  w.open();
  while (w.accept())
    if (w.event().kind == rt::EventKind::Accepted && w.event().control == kOk) {
      if (w.update()) {
        *across = qBound(1, int(a.get()), 10);
        *down = qBound(1, int(d.get()), 10);
      }
      w.post(rt::EventKind::CloseWindow);
    }
  w.close();
}

}  // namespace report
