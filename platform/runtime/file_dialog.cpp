#include "platform/runtime/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/runtime/frame.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window_stack.h"

namespace rt {
namespace {

// "*.WAV" as "*.[wW][aA][vV]": each letter stands for both of its cases.
QString anyCase(const QString& pattern) {
  QString out;
  for (QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      out += QString("[%1%2]").arg(c.toLower(), c.toUpper());
    else
      out += c;
  }
  return out;
}

}  // namespace

QStringList nameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
      patterns << (p.trimmed() == "*.*" ? QString("*") : anyCase(p.trimmed()));
    out << parts[i].trimmed() + " (" + patterns.join(' ') + ")";
  }
  return out;
}

QString askOpenFile(const QString& title, const QString& filter, const QString& start) {
  Frame* frame = Frame::instance();
  auto* dialog = new QFileDialog(frame ? frame->widget() : nullptr, title);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowModality(Qt::NonModal);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilters(nameFilters(filter));
  const QFileInfo from(start.trimmed());
  if (!start.trimmed().isEmpty()) {
    if (from.isDir()) {
      dialog->setDirectory(from.absoluteFilePath());
    } else {
      dialog->setDirectory(from.absolutePath());
      dialog->selectFile(from.fileName());
    }
  }

  const int caller = rt::thread();
  bool finished = false;
  QString chosen;
  QObject::connect(dialog, &QFileDialog::finished, dialog, [&finished, &chosen, dialog, caller](int result) {
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
      chosen = dialog->selectedFiles().first();
    finished = true;
    wake(caller);
  });
  detail::pushWindow(caller, dialog, nullptr, [](bool) {});
  dialog->show();
  dialog->raise();
  waitUntil([&finished] { return finished; });
  detail::removeWindow(caller, dialog);
  dialog->hide();
  delete dialog;
  // Only the user closes it, from inside it: the user goes on in the window that asked.
  detail::activateTop(caller);
  return chosen;
}

}  // namespace rt
