/*
 * Asks the user for a file to open or to save, through a toolkit file dialog that has no modal
 * loop of its own. While the dialog is open, it sits on the calling runtime thread's window stack,
 * and that thread waits until the dialog finishes. nameFilters turns a "Name|pattern;pattern|..."
 * string into the dialog's filter lines. askSaveFile then asks its own replace question.
 */
#include "platform/runtime/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/runtime/frame.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window_stack.h"

namespace rt {
namespace {

// "*.WAV" as "*.[wW][aA][vV]": each letter stands for both of its cases.
QString anyCase(const QString& pattern) {
  QString out;
  for (QChar c : pattern) {
    // Characters without two cases, and any non-letter, are copied as they are.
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
  // Parts are taken in name/patterns pairs, and a final unpaired part is ignored. For example,
  // "Sound|*.wav|All|*.*" gives "Sound (*.[wW][aA][vV])" and "All (*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
      patterns << (p.trimmed() == "*.*" ? QString("*") : anyCase(p.trimmed()));
    out << parts[i].trimmed() + " (" + patterns.join(' ') + ")";
  }
  return out;
}

namespace {

QString askFile(const QString& title, const QString& filter, const QString& start, bool save) {
  Frame* frame = Frame::instance();
  auto* dialog = new QFileDialog(frame ? frame->widget() : nullptr, title);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowModality(Qt::NonModal);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The toolkit's own question would run a loop of its own; askSaveFile asks instead.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setNameFilters(nameFilters(filter));
  const QFileInfo from(start.trimmed());
  // A blank start leaves the dialog's own directory. A folder opens in that folder; otherwise the
  // dialog opens in the file's folder with its name preselected.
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
  // The lambda refers to locals, which is sound only because askFile waits for `finished` before
  // returning. The result stays empty when the user cancels.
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
  // The dialog leaves the stack before it is deleted, so the stack never points at a freed dialog.
  detail::removeWindow(caller, dialog);
  dialog->hide();
  delete dialog;
  // Only the user closes it, from inside it: the user goes on in the window that asked.
  detail::activateTop(caller);
  return chosen;
}

}  // namespace

QString askOpenFile(const QString& title, const QString& filter, const QString& start) {
  return askFile(title, filter, start, false);
}

QString askSaveFile(const QString& title, const QString& filter, const QString& start) {
  const QString chosen = askFile(title, filter, start, true);
  if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return chosen;
  const Button answer = message(QFileInfo(chosen).fileName() + " already exists.\nDo you want to replace it?",
                                title, Icon::Exclamation, kYesNo, kNo);
  // Any answer but Yes returns an empty string, just as a cancelled dialog would.
  return answer == kYes ? chosen : QString();
}

}  // namespace rt
