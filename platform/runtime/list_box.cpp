/*
 * Implements ListBox as a QTableView over a Model of text rows. Beside the view sits a separate
 * scroll bar, thumb_, which does not scroll the view; it posts scroll events so the program pages
 * its own data. Filter sits on the view and its viewport. It turns keys and wheel turns that go
 * beyond the shown rows, clicks, double clicks, right clicks and drags into Events posted to the
 * window. Within the page the view moves by itself, and currentRowChanged posts NewSelection.
 * setFormat parses the format into columns_ and passes it on to the model and to
 * Header::groupStart. Widths go out through applyWidths and come back through remember.
 * showWholeQueue lets the view scroll by itself; allowMarking adds multi-row marks kept apart from
 * the highlighted row.
 */
#include "platform/runtime/list_box.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include "platform/runtime/control.h"
#include "platform/runtime/pictures.h"
#include "platform/runtime/window.h"

namespace rt {
namespace {

// Column widths are kept in units of 2 pixels: a width of 40 is 80 pixels.
constexpr int kPixelsPerUnit = 2;

// 'R' and 'D' align right, 'C' centres, and anything else, including a null character, aligns
// left.
Qt::Alignment alignmentOf(QChar j) {
  switch (j.unicode()) {
    case 'R':
    case 'D':
      return Qt::AlignRight | Qt::AlignVCenter;
    case 'C':
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

// A header whose groups' headings stand over all the group's columns, not over the first alone.
class ListBox::Header : public QHeaderView {
 public:
  explicit Header(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  // For each section, the first section of the group it belongs to (itself when in no group).
  std::vector<int> groupStart;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    // groupStart example: for a column A, a group G of three columns and a column B, groupStart is
    // [0,1,1,1,4]. Painting section 2 then finds first 1 and last 3.
    const int first = section < int(groupStart.size()) ? groupStart[section] : section;
    int last = first;
    while (last + 1 < int(groupStart.size()) && groupStart[last + 1] == first)
      ++last;
    if (first == last) {
      QHeaderView::paintSection(painter, rect, section);
      return;
    }
    // Each section of the group paints its own part of one heading laid over the whole group.
    int width = 0;
    for (int i = first; i <= last; ++i)
      width += sectionSize(i);
    // The whole heading starts at the group's first section and spans the summed widths. Clipping
    // to `rect` lets each section paint only its own slice, and the text comes from section
    // `first`, which carries the group's header.
    const QRect whole(sectionViewportPosition(first), rect.top(), width, rect.height());
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    QHeaderView::paintSection(painter, whole, first);
    painter->restore();
  }
};

class ListBox::Model : public QAbstractTableModel {
 public:
  explicit Model(ListBox& list) : list_(list) {}
  // What a row offers when it is dragged: the text the list's drag source gives, under its kind.
  QStringList mimeTypes() const override {
    // With no drag kind the model offers no MIME types.
    return list_.dragKind_.isEmpty() ? QStringList() : QStringList{dragMimeType(list_.dragKind_)};
  }
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    if (indexes.isEmpty() || list_.dragKind_.isEmpty() || !list_.dragData_) return nullptr;
    auto* mime = new QMimeData;
    // Only the first index's row is dragged; its text comes from the list's drag-data function.
    mime->setData(dragMimeType(list_.dragKind_), list_.dragData_(indexes.first().row()).toUtf8());
    return mime;
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(rows.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(headers.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= int(rows.size())) return {};
    const bool icon = iconColumns[index.column()];
    if (icon && role == Qt::DecorationRole) {
      // An icon column's cell holds a 1-based number into icons: "2" shows icons[1]. The values 0,
      // out-of-range numbers and non-numbers show no picture, and the column shows no text.
      const int n = rows[index.row()].value(index.column()).toInt();
      return n >= 1 && n <= int(icons.size()) ? QVariant(icons[n - 1]) : QVariant();
    }
    if (role == Qt::DisplayRole) return icon ? QVariant() : QVariant(rows[index.row()].value(index.column()));
    if (role == Qt::TextAlignmentRole) return int(alignments[index.column()]);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section >= int(headers.size())) return {};
    if (role == Qt::DisplayRole) return headers[section];
    if (role == Qt::TextAlignmentRole) return int(headerAlignments[section]);
    return {};
  }
  void setColumns(const std::vector<ListColumn>& columns) {
    beginResetModel();
    headers.clear();
    alignments.clear();
    headerAlignments.clear();
    iconColumns.clear();
    // A group's header stands over its first column.
    const auto addLeaf = [&](const ListColumn& leaf, const ListColumn* group, bool first) {
      // The first column of a group takes the group's header and header justification, and the
      // group's other columns get empty headers. A null header justification falls back to the
      // leaf column's justification.
      const ListColumn& titled = group && first ? *group : leaf;
      headers.push_back(group && !first ? QString() : titled.header);
      iconColumns.push_back(leaf.flags.contains('I'));
      alignments.push_back(alignmentOf(leaf.justification));
      headerAlignments.push_back(
          alignmentOf(titled.headerJustification.isNull() ? leaf.justification : titled.headerJustification));
    };
    for (const ListColumn& c : columns) {
      if (!c.group) {
        addLeaf(c, nullptr, true);
        continue;
      }
      // Each group adds one leaf per member column; a plain column adds itself as a leaf.
      for (size_t i = 0; i < c.columns.size(); ++i)
        addLeaf(c.columns[i], &c, i == 0);
    }
    endResetModel();
  }
  void setRows(std::vector<QStringList> r) {
    beginResetModel();
    rows = std::move(r);
    endResetModel();
  }

  std::vector<QStringList> rows;
  std::vector<QString> headers;
  std::vector<Qt::Alignment> alignments, headerAlignments;
  std::vector<bool> iconColumns;
  std::vector<QPixmap> icons;

 private:
  ListBox& list_;
};

// Turns the keys, wheel turns and mouse actions that move beyond the page into the window's events.
class ListBox::Filter : public QObject {
 public:
  explicit Filter(ListBox& list) : list_(list) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        // While marking, the marking keys are handled first; any key markByKey does not take goes
        // on to the checks below.
        if (list_.marking_ && list_.markByKey(*static_cast<QKeyEvent*>(e))) return true;
        return list_.wholeQueue_ ? queueKey(static_cast<QKeyEvent*>(e)) : key(static_cast<QKeyEvent*>(e));
      case QEvent::Wheel: {
        // In whole-queue mode the wheel is left to the view, which scrolls itself.
        if (list_.wholeQueue_) break;
        // A notch is 120 eighths of a degree, and each notch posts three scroll events. A delta
        // below 120 posts nothing but is still consumed.
        const int notches = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        for (int i = 0; i < qAbs(notches) * 3; ++i)
          post(notches > 0 ? EventKind::ScrollUp : EventKind::ScrollDown);
        return true;
      }
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A new press ends the double click, so the next release counts as a click again.
        doubleClicked_ = false;
        pressAt_ = m->position().toPoint();
        pressRow_ = list_.view_->indexAt(pressAt_).row();
        if (m->button() == Qt::RightButton) {
          // The row under the mouse becomes the highlighted one as by a left click (its NewSelection
          // comes first), so the popup's choice acts on the row the user sees highlighted.
          if (pressRow_ >= 0)
            list_.view_->selectionModel()->setCurrentIndex(
                list_.model_->index(pressRow_, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
          // The right press is consumed, so the view does not act on it; the window receives
          // AlertKey with kMouseRight.
          list_.window_.post(Event{EventKind::AlertKey, list_.control_, kMouseRight, QString()});
          return true;
        }
        if (list_.marking_ && m->button() == Qt::LeftButton) {
          list_.view_->setFocus(Qt::MouseFocusReason);
          // A press below the last row only gives focus. Ctrl toggles one mark; otherwise markTo
          // marks a single row, or a range with Shift.
          if (pressRow_ < 0) return true;
          if (m->modifiers() & Qt::ControlModifier)
            list_.toggleMark(pressRow_);
          else
            list_.markTo(pressRow_, m->modifiers());
          return true;
        }
        break;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A drag starts only with the left button held, from a row, with a drag kind set, and
        // after a move of at least the system's drag distance.
        if ((m->buttons() & Qt::LeftButton) && pressRow_ >= 0 && !list_.dragKind_.isEmpty() &&
            (m->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
          startDrag();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonRelease: {
        // Posted on release, so that the NewSelection of the press comes first.
        auto* m = static_cast<QMouseEvent*>(e);
        // No Accepted is posted for the release that ends a double click, or for a release off the
        // rows.
        if (list_.acceptClicks_ && m->button() == Qt::LeftButton && !doubleClicked_ &&
            list_.view_->indexAt(m->position().toPoint()).isValid())
          post(EventKind::Accepted);
        break;
      }
      // The double click is consumed; AlertKey kMouseLeft2 is posted only when it lands on a row.
      case QEvent::MouseButtonDblClick:
        doubleClicked_ = true;
        if (list_.view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid())
          list_.window_.post(Event{EventKind::AlertKey, list_.control_, kMouseLeft2, QString()});
        return true;
      default:
        break;
    }
    return QObject::eventFilter(obj, e);
  }

 private:
  void post(EventKind k) { list_.window_.post(Event{k, list_.control_, 0, QString()}); }

  bool key(QKeyEvent* k) {
    // row is -1 with no highlight, and last is -1 for an empty list.
    const int row = list_.selected(), last = list_.rowCount() - 1;
    switch (k->key()) {
      case Qt::Key_Up:
        // At the top row (or with none), Up asks the program to scroll. Otherwise the view moves
        // the highlight itself and NewSelection follows.
        if (row <= 0) {
          post(EventKind::ScrollUp);
          return true;
        }
        return false;
      case Qt::Key_Down:
        if (row >= last) {
          post(EventKind::ScrollDown);
          return true;
        }
        return false;
      // Page, Home and End always go to the program, which decides what the page shows.
      case Qt::Key_PageUp:
        post(EventKind::PageUp);
        return true;
      case Qt::Key_PageDown:
        post(EventKind::PageDown);
        return true;
      case Qt::Key_Home:
        post(EventKind::ScrollTop);
        return true;
      case Qt::Key_End:
        post(EventKind::ScrollBottom);
        return true;
      default:
        return false;
    }
  }

  // Over a queue the table moves by itself, except that Home and End go to the first and the last
  // row, as in any list, rather than along the row.
  bool queueKey(QKeyEvent* k) {
    if (k->key() != Qt::Key_Home && k->key() != Qt::Key_End) return false;
    const int row = k->key() == Qt::Key_Home ? 0 : list_.rowCount() - 1;
    // An empty list gives row -1: the key is consumed and nothing moves.
    if (row < 0) return true;
    const QModelIndex at = list_.model_->index(row, 0);
    list_.view_->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_.view_->scrollTo(at);
    return true;
  }

  // QDrag runs its own loop until the drop; it runs on the event loop's stack, where no program
  // thread is waiting, so the threads go on being resumed from it as usual.
  void startDrag() {
    const int row = pressRow_;
    // pressRow_ is cleared first, so one press starts at most one drag.
    pressRow_ = -1;
    QMimeData* mime = list_.model_->mimeData({list_.model_->index(row, 0)});
    if (!mime) return;
    auto* drag = new QDrag(list_.view_);
    drag->setMimeData(mime);
    // Only a copy is offered, so the list never loses its row to the drop.
    drag->exec(Qt::CopyAction);
  }

  ListBox& list_;
  QPoint pressAt_;
  int pressRow_ = -1;
  bool doubleClicked_ = false;  // until the next press: its release is no click of its own
};

ListBox::ListBox(Window& window, int control, QWidget* parent) : window_(window), control_(control) {
  frame_ = new QWidget(parent);
  auto* layout = new QHBoxLayout(frame_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  view_ = new QTableView(frame_);
  model_ = new Model(*this);
  header_ = new Header(view_);
  view_->setHorizontalHeader(header_);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Outside whole-queue mode the view never scrolls vertically by itself; thumb_ takes the place
  // of its scroll bar.
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // a page is as high as it was
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setAlternatingRowColors(true);
  view_->verticalHeader()->hide();
  // Row height is the font height plus 4; setIcons scales its pictures from this.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->horizontalHeader()->setStretchLastSection(false);
  thumb_ = new QScrollBar(Qt::Vertical, frame_);
  // The thumb is a position from 0 to 100 with a page step of 10, not a row number; setThumb
  // clamps to the same range.
  thumb_->setRange(0, 100);
  thumb_->setPageStep(10);
  layout->addWidget(view_);
  layout->addWidget(thumb_);

  filter_ = new Filter(*this);
  // The filter goes on the view for keys and on the viewport for mouse events.
  view_->installEventFilter(filter_);
  view_->viewport()->installEventFilter(filter_);
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionResized,
                   [this](int section, int, int size) { remember(section, size); });
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   [this](const QModelIndex& now, const QModelIndex&) {
                     if (now.isValid()) window_.post(Event{EventKind::NewSelection, control_, 0, QString()});
                   });
  // Arrow, page and end actions of the thumb become scroll events. Dragging the slider is reported
  // separately as ScrollDrag with its value.
  QObject::connect(thumb_, &QScrollBar::actionTriggered, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        window_.post(EventKind::ScrollDown, control_);
        break;
      case QAbstractSlider::SliderSingleStepSub:
        window_.post(EventKind::ScrollUp, control_);
        break;
      case QAbstractSlider::SliderPageStepAdd:
        window_.post(EventKind::PageDown, control_);
        break;
      case QAbstractSlider::SliderPageStepSub:
        window_.post(EventKind::PageUp, control_);
        break;
      case QAbstractSlider::SliderToMinimum:
        window_.post(EventKind::ScrollTop, control_);
        break;
      case QAbstractSlider::SliderToMaximum:
        window_.post(EventKind::ScrollBottom, control_);
        break;
      default:
        break;
    }
  });
  QObject::connect(thumb_, &QScrollBar::sliderMoved, [this](int value) {
    window_.post(Event{EventKind::ScrollDrag, control_, value, QString()});
  });
}

ListBox::~ListBox() {
  // The filter has no parent object, so the list deletes it here.
  delete filter_;
  // The model belongs to no widget; the widgets go with their window.
  if (view_) view_->setModel(nullptr);
  delete model_;
}

QWidget* ListBox::widget() const {
  return frame_;
}

bool ListBox::setFormat(const QString& format) {
  std::optional<std::vector<ListColumn>> parsed = parseListFormat(format);
  // A format that does not parse leaves the columns as they were and returns false.
  if (!parsed) return false;
  columns_ = std::move(*parsed);
  model_->setColumns(columns_);
  header_->groupStart.clear();
  for (const ListColumn& c : columns_) {
    const int first = int(header_->groupStart.size());
    // Each leaf column records the first leaf of its entry, so a plain column points to itself.
    for (size_t i = 0; i < (c.group ? c.columns.size() : 1); ++i)
      header_->groupStart.push_back(first);
  }
  applyWidths();
  return true;
}

QString ListBox::format() const {
  return writeListFormat(columns_);
}

int ListBox::columnCount() const {
  return int(leafColumns(columns_).size());
}

void ListBox::applyWidths() {
  // resizeSection emits sectionResized. The flag stops remember from writing the rounded widths
  // back into columns_ while the format's own widths are applied.
  settingWidths_ = true;
  QHeaderView* header = view_->horizontalHeader();
  const auto leaves = leafColumns(columns_);
  for (int i = 0; i < int(leaves.size()); ++i) {
    // A column flagged resizable, or one with no flags, can be resized by the user; the others
    // stay fixed.
    header->setSectionResizeMode(i, leaves[i]->resizable() || leaves[i]->flags.isEmpty()
                                        ? QHeaderView::Interactive
                                        : QHeaderView::Fixed);
    header->resizeSection(i, leaves[i]->width * kPixelsPerUnit);
  }
  settingWidths_ = false;
}

void ListBox::remember(int section, int pixels) {
  if (settingWidths_) return;
  auto leaves = leafColumns(columns_);
  if (section < 0 || section >= int(leaves.size())) return;
  // Pixels are rounded to the nearest unit, with a minimum of 1: 81 px gives (81+1)/2 = 41. leaves
  // points into columns_, so format() reports the new width.
  leaves[section]->width = qMax(1, (pixels + kPixelsPerUnit / 2) / kPixelsPerUnit);
}

void ListBox::setRows(std::vector<QStringList> rows) {
  // The highlighted row is kept and clamped to the new last row. If the new rows are empty,
  // select(-1) clears the highlight.
  const int keep = selected();
  model_->setRows(std::move(rows));
  if (keep >= 0) select(qMin(keep, rowCount() - 1));
}

int ListBox::rowCount() const {
  return model_->rowCount();
}
QStringList ListBox::row(int index) const {
  return index >= 0 && index < int(model_->rows.size()) ? model_->rows[index] : QStringList();
}

int ListBox::visibleRows() const {
  // Worked out from the list's own size, which is known at once, rather than from the viewport's,
  // which the layout sets only later.
  const int rowHeight = qMax(1, view_->verticalHeader()->defaultSectionSize());
  // Example: frame 300 px high, header 24, horizontal bar 16, frame width 1 gives chrome 42; with
  // rows 20 high that is (300-42)/20 = 12 rows. The result is never less than 1.
  const int chrome = view_->horizontalHeader()->sizeHint().height() +
                     (hasHorizontalScrollBar() ? view_->horizontalScrollBar()->sizeHint().height() : 0) +
                     2 * view_->frameWidth();
  return qMax(1, (frame_->height() - chrome) / rowHeight);
}

int ListBox::selected() const {
  const QModelIndex i = view_->selectionModel()->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void ListBox::select(int row) {
  QItemSelectionModel* s = view_->selectionModel();
  const QSignalBlocker quiet(s);  // a selection the program makes is not the user's new selection
  // Highlighting a row, or none, leaves the marks as they are.
  if (row < 0 || row >= rowCount()) {
    // While marking, only the highlight is cleared and the marks stay.
    if (marking_)
      s->clearCurrentIndex();
    else
      s->clear();
    view_->viewport()->update();
    return;
  }
  // While marking, NoUpdate moves the highlight without touching the marks; otherwise the row
  // becomes the single selection.
  s->setCurrentIndex(model_->index(row, 0),
                     marking_ ? QItemSelectionModel::NoUpdate
                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Only a whole queue scrolls the view to the row; otherwise the program pages the rows itself.
  if (wholeQueue_) view_->scrollTo(model_->index(row, 0));
  view_->viewport()->update();
}

void ListBox::setThumb(int step) {
  const QSignalBlocker quiet(thumb_);
  // Values are clamped: 150 shows as 100.
  thumb_->setValue(qBound(0, step, 100));
}

int ListBox::thumb() const {
  return thumb_->value();
}

void ListBox::showWholeQueue() {
  wholeQueue_ = true;
  thumb_->hide();
  // In whole-queue mode the view's own vertical bar appears as needed, in place of the thumb.
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListBox::allowMarking() {
  marking_ = true;
  // Marks are the view's selection, and the highlighted row is its current index, so the two can
  // differ.
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

std::vector<int> ListBox::marked() const {
  std::vector<int> rows;
  for (const QModelIndex& i : view_->selectionModel()->selectedRows())
    rows.push_back(i.row());
  // selectedRows comes in the order the rows were marked, so the rows are sorted ascending.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void ListBox::setMarked(const std::vector<int>& rows) {
  QItemSelection marks;
  // Each row is selected across all columns; qMax keeps the last column at 0 when there are no
  // columns.
  const int last = qMax(0, model_->columnCount() - 1);
  for (int r : rows)
    if (r >= 0 && r < rowCount()) marks.select(model_->index(r, 0), model_->index(r, last));
  view_->selectionModel()->select(marks, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListBox::markTo(int row, Qt::KeyboardModifiers modifiers) {
  QItemSelectionModel* s = view_->selectionModel();
  const QModelIndex at = model_->index(row, 0);
  if (modifiers & Qt::ShiftModifier) {
    // With Shift, the range runs from the anchor markedLast_, or from the row itself if the anchor
    // is stale, and replaces all marks; the anchor stays. With Ctrl alone, only the highlight
    // moves. A plain move marks just that row and makes it the anchor.
    const int from = markedLast_ >= 0 && markedLast_ < rowCount() ? markedLast_ : row;
    const QItemSelection range(model_->index(qMin(from, row), 0), model_->index(qMax(from, row), 0));
    s->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else if (!(modifiers & Qt::ControlModifier)) {
    s->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    markedLast_ = row;
  }
  s->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  view_->scrollTo(at);
}

void ListBox::toggleMark(int row) {
  QItemSelectionModel* s = view_->selectionModel();
  const QModelIndex at = model_->index(row, 0);
  // Toggling marks or unmarks the whole row and makes it the anchor for a later Shift range.
  s->select(at, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
  markedLast_ = row;
  s->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

bool ListBox::markByKey(const QKeyEvent& key) {
  const int last = rowCount() - 1, row = selected();
  // An empty list takes no keys here, so they fall through to the filter's normal handling.
  if (last < 0) return false;
  int to = 0;
  switch (key.key()) {
    case Qt::Key_Space:
      // Space toggles the highlighted row and is consumed even when nothing is highlighted.
      if (row >= 0) toggleMark(row);
      return true;
    case Qt::Key_Up:
      to = row - 1;
      break;
    case Qt::Key_Down:
      to = row + 1;
      break;
    case Qt::Key_PageUp:
      to = row - visibleRows();
      break;
    case Qt::Key_PageDown:
      to = row + visibleRows();
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = last;
      break;
    default:
      return false;
  }
  // The target is clamped: Up with no highlight (-2) goes to row 0, and PageDown from row 5 with
  // 12 visible rows in a 10-row list (17) goes to row 9.
  markTo(qBound(0, to, last), key.modifiers());
  return true;
}

void ListBox::setIcons(const QStringList& pictures) {
  // As high as a row, so that a picture drawn larger does not make its row higher than the others.
  const int side = view_->verticalHeader()->defaultSectionSize() - 4;
  model_->icons.clear();
  for (const QString& name : pictures) {
    const QPixmap p = picture(name);
    // A missing picture stays as a null entry, so later numbers still point to their own pictures.
    model_->icons.push_back(p.isNull() ? p
                                       : p.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  view_->viewport()->update();
}

void ListBox::acceptClicks() {
  acceptClicks_ = true;
}

void ListBox::acceptHeaderClicks() {
  view_->horizontalHeader()->setSectionsClickable(true);
  // The section posted is the leaf column's index, counting the columns of a group one by one.
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_, [this](int section) {
    window_.post(Event{EventKind::HeaderClicked, control_, section, QString()});
  });
}

void ListBox::setLineHeight(int pixels) {
  // Icons already scaled by setIcons keep their size when the row height changes.
  view_->verticalHeader()->setDefaultSectionSize(qMax(1, pixels));
}

int ListBox::lineHeight() const {
  return view_->verticalHeader()->defaultSectionSize();
}

void ListBox::setFont(const FontChoice& font) {
  view_->setFont(fontOf(font));
  QPalette p = view_->palette();
  // The choice's colour becomes the view's text colour, which font() reads back.
  p.setColor(QPalette::Text, colourOf(font.colour));
  view_->setPalette(p);
}

FontChoice ListBox::font() const {
  return choiceOf(view_->font(), view_->palette().color(QPalette::Text));
}

void ListBox::setScrollBars(bool horizontal, bool vertical) {
  view_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // In whole-queue mode the thumb stays hidden whatever is asked.
  if (!wholeQueue_) thumb_->setVisible(vertical);
}

bool ListBox::hasHorizontalScrollBar() const {
  // Only an always-on bar counts; visibleRows subtracts its height.
  return view_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

bool ListBox::hasVerticalScrollBar() const {
  // A whole queue counts as having a vertical bar, since the view shows its own as needed.
  return wholeQueue_ || !thumb_->isHidden();
}

void ListBox::setDragSource(const QString& kind, std::function<QString(int)> data) {
  // An empty kind turns dragging off; mimeData also needs a data function before anything is
  // dragged.
  dragKind_ = kind;
  dragData_ = std::move(data);
}

}  // namespace rt
