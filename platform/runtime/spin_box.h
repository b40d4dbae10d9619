// A number box with arrows whose typed value beyond its range becomes the nearer end of the range
// (the toolkit's own box refuses the keystrokes instead, leaving the user guessing why).
#pragma once

#include <QSpinBox>

namespace rt {

class SpinBox : public QSpinBox {
 public:
  explicit SpinBox(QWidget* parent = nullptr) : QSpinBox(parent) {}

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
};

}  // namespace rt
