#include "platform/runtime/spin_box.h"

namespace rt {

QValidator::State SpinBox::validate(QString& input, int& pos) const {
  const QValidator::State own = QSpinBox::validate(input, pos);
  if (own != QValidator::Invalid) return own;
  // Digits beyond the range are taken for now; fixup() brings them into it.
  const QString digits = input.trimmed();
  bool number = false;
  (void)digits.toLongLong(&number);
  return number ? QValidator::Intermediate : QValidator::Invalid;
}

void SpinBox::fixup(QString& input) const {
  bool number = false;
  const qlonglong typed = input.trimmed().toLongLong(&number);
  if (!number) {
    QSpinBox::fixup(input);
    return;
  }
  input = textFromValue(int(qBound(qlonglong(minimum()), typed, qlonglong(maximum()))));
}

}  // namespace rt
