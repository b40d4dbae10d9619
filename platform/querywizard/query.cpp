/*
 * Turns the wizard's conditions into filter text, and lists what a field can be tested with.
 * conditionFilter looks the condition's field up in the fields queue by name and checks that the
 * operation is still one the field takes. It then writes a comparison, an INSTRING test or a
 * check-box test; valueSide supplies the value side, writing constants as literals and checking
 * field names and expressions against the queue. queryFilter joins the conditions in order with
 * AND or OR, or checks a hand-written filter, and stops at the first condition it cannot write,
 * leaving that fault for the caller. describe gives the readable line the wizard lists, and works
 * even when the field is gone.
 */
#include "platform/querywizard/query.h"

#include <QStringList>
#include <algorithm>

#include "platform/expr/expression.h"
#include "platform/files/text_functions.h"
#include "platform/picture/picture.h"
#include "platform/querywizard/display_texts.h"
#include "platform/querywizard/fields_queue.h"

namespace TCQW {
namespace {

bool isText(const FIELDSQUEUE& f) {
  return f.QWFLDDATATYPE == kText;
}

// A text as a literal of the filter language: in quotes, every quote inside doubled. Nothing in it
// can end the literal early, so it is one value whatever it holds.
QString textLiteral(const QString& text) {
  QString quoted = text;
  // E.g. it's becomes 'it''s'.
  quoted.replace('\'', "''");
  return '\'' + quoted + '\'';
}

// A number as a literal: digits, with a decimal point when it has a fraction; a negative one in
// parentheses, so that it stays one operand wherever it stands.
QString numberLiteral(const QVariant& n) {
  QString digits;
  if (n.typeId() == QMetaType::Double) {
    // Six decimals, then trailing zeros and a bare point are removed: -2.50 becomes "2.5" here and
    // "(-2.5)" on return, and 3.0 becomes "3".
    digits = QString::number(std::abs(n.toDouble()), 'f', 6);
    while (digits.endsWith('0'))
      digits.chop(1);
    if (digits.endsWith('.')) digits.chop(1);
  } else {
    digits = QString::number(std::abs(n.toLongLong()));
  }
  const bool negative = n.typeId() == QMetaType::Double ? n.toDouble() < 0 : n.toLongLong() < 0;
  return negative ? "(-" + digits + ")" : digits;
}

// The queue's names bound to stand-in values of their types, for checking what a user writes.
class QueueNames {
 public:
  // Each text field is bound to a one-character string and every other field to a long, so a parse
  // knows each queue name with its field's type.
  explicit QueueNames(const FieldsQueue& queue) {
    for (const FIELDSQUEUE& f : queue.rows)
      names_.bind(f.QWFLDNAME, isText(f) ? static_cast<files::Field&>(text_) : number_);
  }
  bool parses(const QString& text, QString* error) const {
    return expr::parse(text, names_, error).has_value();
  }

 private:
  files::String<1> text_;
  files::Long number_;
  expr::Bindings names_;
};

const char* comparisonOperator(int operation) {
  switch (operation) {
    case kIsEqualTo:
      return "=";
    case kIsNotEqualTo:
      return "<>";
    case kIsGreaterThan:
      return ">";
    case kIsLessThan:
      return "<";
    case kIsGreaterOrEqual:
      return ">=";
    default:
      // Every other operation gives "<=", which is kIsLessOrEqual's sign; conditionFilter reaches
      // this only for the six comparisons.
      return "<=";
  }
}

QString checkedTest(const FIELDSQUEUE& f, bool checked) {
  // Ticked means not blank; e.g. a ticked text field NAME gives "NAME <> ''", and an unticked
  // number field gives "NAME = 0".
  const QString blank = isText(f) ? "''" : "0";
  return f.QWFLDNAME + (checked ? " <> " : " = ") + blank;
}

// The value side of a condition, or nullopt with `fault`.
std::optional<QString> valueSide(const Condition& c, const FieldsQueue& queue, const FIELDSQUEUE& f,
                                 bool caseless, bool absolute, Fault* fault) {
  const auto wrap = [&](const QString& operand, const QString& alone) {
    // Case folding wins over ABS, though the caller never sets both: one applies only to texts,
    // the other only to numbers.
    return caseless ? "UPPER(" + operand + ")" : absolute ? "ABS(" + operand + ")" : alone;
  };
  switch (c.kind) {
    case ValueKind::Constant: {
      if (isText(f)) {
        const QString v = files::clipText(c.value);
        // An empty value is accepted for comparisons, e.g. NAME = '', but refused for the four
        // starts-with and holds tests.
        if (v.isEmpty() && c.operation >= kBeginsWith && c.operation <= kDoesNotContain) {
          *fault = Fault::Value;
          return std::nullopt;
        }
        // When letter case does not matter, the literal is upper-cased here to match the UPPER()
        // the caller puts around the field.
        return textLiteral(caseless ? files::upperText(v) : v);
      }
      // Fields without a picture read the typed value with "@n-20".
      const QString picture = f.QWFLDPICTURE.isEmpty() ? QString("@n-20") : f.QWFLDPICTURE;
      std::optional<QVariant> n = pic::deformat(c.value, picture);
      // Only whole numbers and doubles are accepted from the picture.
      if (!n || (n->typeId() != QMetaType::LongLong && n->typeId() != QMetaType::Double)) {
        *fault = Fault::Value;
        return std::nullopt;
      }
      return numberLiteral(absolute ? files::absNumber(*n) : *n);
    }
    case ValueKind::AnotherField: {
      const FIELDSQUEUE* other = findField(queue, c.value);
      // The other field must still exist and still share this field's data type; otherwise the
      // condition counts as out of date rather than as a bad value.
      const std::vector<const FIELDSQUEUE*> allowed = comparableFields(queue, f);
      if (!other || std::find(allowed.begin(), allowed.end(), other) == allowed.end()) {
        *fault = Fault::Outdated;
        return std::nullopt;
      }
      return wrap(other->QWFLDNAME, other->QWFLDNAME);
    }
    case ValueKind::Expression:
      // Checked on its own, so that in parentheses it is one operand: "1) OR (1" does not parse.
      if (!isExpressionOver(queue, c.value, nullptr)) {
        *fault = Fault::Outdated;
        return std::nullopt;
      }
      // Alone, it is put in parentheses; UPPER() or ABS() already enclose it.
      return wrap(c.value, "(" + c.value + ")");
  }
  *fault = Fault::Outdated;
  return std::nullopt;
}

}  // namespace

std::vector<int> operationsFor(const FIELDSQUEUE& field) {
  // A check box offers the tick tests first, then equals and not-equals against a ticked or
  // unticked constant.
  if (field.QWFLDCONTROL == kCheckBox) return {kIsChecked, kIsNotChecked, kIsEqualTo, kIsNotEqualTo};
  if (isText(field))
    return {kIsEqualTo,     kIsNotEqualTo, kIsGreaterThan,    kIsLessThan, kIsGreaterOrEqual,
            kIsLessOrEqual, kBeginsWith,   kDoesNotBeginWith, kContains,   kDoesNotContain};
  return {kIsEqualTo, kIsNotEqualTo, kIsGreaterThan, kIsLessThan, kIsGreaterOrEqual, kIsLessOrEqual};
}

bool takesValue(int operation) {
  return operation != kIsChecked && operation != kIsNotChecked;
}

std::vector<const FIELDSQUEUE*> comparableFields(const FieldsQueue& queue, const FIELDSQUEUE& field) {
  std::vector<const FIELDSQUEUE*> out;
  for (const FIELDSQUEUE& f : queue.rows)
    if (&f != &field && f.QWFLDDATATYPE == field.QWFLDDATATYPE) out.push_back(&f);
  return out;
}

std::vector<ValueKind> valueKindsFor(const FieldsQueue& queue, const FIELDSQUEUE& field) {
  // Check boxes are compared with a constant only.
  if (field.QWFLDCONTROL == kCheckBox) return {ValueKind::Constant};
  std::vector<ValueKind> kinds{ValueKind::Constant};
  // Another field is offered only when some other field has the same data type.
  if (!comparableFields(queue, field).empty()) kinds.push_back(ValueKind::AnotherField);
  kinds.push_back(ValueKind::Expression);
  return kinds;
}

bool isExpressionOver(const FieldsQueue& queue, const QString& text, QString* error) {
  return QueueNames(queue).parses(text, error);
}

std::optional<QString> conditionFilter(const Condition& c, const FieldsQueue& queue, Fault* fault) {
  *fault = Fault::None;
  const FIELDSQUEUE* f = findField(queue, c.field);
  // The operation must still be one the field's present type and control take; e.g. a field
  // changed from text to number makes a starts-with condition out of date.
  const std::vector<int> operations = f ? operationsFor(*f) : std::vector<int>();
  if (!f || std::find(operations.begin(), operations.end(), c.operation) == operations.end()) {
    *fault = Fault::Outdated;
    return std::nullopt;
  }
  if (!takesValue(c.operation)) return checkedTest(*f, c.operation == kIsChecked);
  if (f->QWFLDCONTROL == kCheckBox) {
    if (c.kind != ValueKind::Constant) {
      *fault = Fault::Outdated;
      return std::nullopt;
    }
    // Any value that is not blank and not "0" counts as ticked. Equals and not-equals then become
    // a tick test: equals with "0" gives NAME = blank, and not-equals with "0" gives NAME <>
    // blank.
    const bool checked = !c.value.trimmed().isEmpty() && c.value.trimmed() != "0";
    return checkedTest(*f, (c.operation == kIsEqualTo) == checked);
  }
  // Case folding applies to texts unless the condition asks for matching case; ABS applies to
  // numbers only when asked.
  const bool caseless = isText(*f) && !c.caseSensitive;
  const bool absolute = !isText(*f) && c.absolute;
  const std::optional<QString> right = valueSide(c, queue, *f, caseless, absolute, fault);
  if (!right) return std::nullopt;
  const QString left = caseless   ? "UPPER(" + f->QWFLDNAME + ")"
                       : absolute ? "ABS(" + f->QWFLDNAME + ")"
                                  : f->QWFLDNAME;
  switch (c.operation) {
    case kBeginsWith:
      // E.g. field NAME, value ab, letter case ignored, starts-with gives INSTRING('AB',
      // UPPER(NAME), 1, 1) = 1.
      return "INSTRING(" + *right + ", " + left + ", 1, 1) = 1";
    case kDoesNotBeginWith:
      return "INSTRING(" + *right + ", " + left + ", 1, 1) <> 1";
    case kContains:
      return "INSTRING(" + *right + ", " + left + ", 1, 1) > 0";
    case kDoesNotContain:
      return "INSTRING(" + *right + ", " + left + ", 1, 1) = 0";
    default:
      // E.g. a number field AMOUNT, is at least, typed -5 gives AMOUNT >= (-5).
      return left + " " + comparisonOperator(c.operation) + " " + *right;
  }
}

std::optional<QString> queryFilter(const Query& q, const FieldsQueue& queue, Fault* fault) {
  *fault = Fault::None;
  if (q.manual) {
    // A hand-written filter is kept as written, only trimmed, once it parses over the queue's
    // names.
    if (isExpressionOver(queue, q.manualFilter, nullptr)) return q.manualFilter.trimmed();
    *fault = Fault::Outdated;
    return std::nullopt;
  }
  QString filter;
  for (const Condition& c : q.conditions) {
    // The first condition that cannot be written ends the query and leaves its fault in `fault`.
    const std::optional<QString> text = conditionFilter(c, queue, fault);
    if (!text) return std::nullopt;
    // Each join is written before its condition, so the first condition's join is never written;
    // joins follow one another left to right, and no grouping is added.
    if (!filter.isEmpty()) filter += c.join == Join::Or ? " OR " : " AND ";
    filter += *text;
  }
  // No conditions give an empty filter with no fault; finish refuses that.
  return filter;
}

int filterLength(const QString& filter) {
  // Counts code points, so a character outside the Basic Multilingual Plane counts once, not as
  // the two UTF-16 units QString::size would count.
  return int(filter.toUcs4().size());
}

QString describe(const Condition& c, const FieldsQueue& queue) {
  const FIELDSQUEUE* f = findField(queue, c.field);
  QStringList parts;
  if (c.join != Join::First) parts << (c.join == Join::Or ? "OR" : "AND");
  // When the field is gone, the description kept with the condition is shown instead.
  parts << (f ? f->QWFLDDESC : c.fieldDescription) << displayText(c.operation);
  if (takesValue(c.operation)) {
    switch (c.kind) {
      case ValueKind::Constant:
        if (f && f->QWFLDCONTROL == kCheckBox) {
          const bool checked = !c.value.trimmed().isEmpty() && c.value.trimmed() != "0";
          // A check box shows its state and the field's options text, e.g. "[x] Paid".
          parts << QString(checked ? "[x] " : "[ ] ") + f->QWFLDOPTIONS;
        } else {
          // Text constants are quoted for reading only; quotes inside are not doubled here as they
          // are in filters.
          parts << (f && isText(*f) ? "'" + c.value + "'" : c.value);
        }
        break;
      case ValueKind::AnotherField: {
        const FIELDSQUEUE* other = findField(queue, c.value);
        parts << (other ? other->QWFLDDESC : c.value);
        break;
      }
      case ValueKind::Expression:
        parts << c.value;
        break;
    }
  }
  return parts.join(' ');
}

}  // namespace TCQW
