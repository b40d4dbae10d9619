// A query as the wizard builds it, and the filter it becomes (internal to the pack).
//
// A query is a list of conditions, each testing one field of the fields queue and joined to the ones
// before by AND or OR; or a filter the user wrote by hand. A condition keeps what the user chose (the
// field's name, the operation, the value as typed or picked) and is written as filter text only
// against a fields queue, so a saved query is checked against the fields a window offers now: a
// condition whose field is gone, or no longer takes its operation, is out of date and must be
// corrected before the query can run.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/querywizard/query_wizard.h"

namespace TCQW {

// The operations, numbered as their display texts.
enum Operation : int {
  kIsEqualTo = 1,
  kIsNotEqualTo = 2,
  kIsGreaterThan = 3,
  kIsLessThan = 4,
  kIsGreaterOrEqual = 5,
  kIsLessOrEqual = 6,
  kBeginsWith = 7,
  kContains = 8,
  kDoesNotBeginWith = 9,
  kDoesNotContain = 10,
  kIsChecked = 11,
  kIsNotChecked = 12,
};

enum class ValueKind : int { Constant = 1, AnotherField = 2, Expression = 3 };
enum class Join : int { First = 0, And = 1, Or = 2 };

struct Condition {
  Join join = Join::First;
  QString field;             // the field's name
  QString fieldDescription;  // as the queue described the field when the condition was made
  int operation = kIsEqualTo;
  ValueKind kind = ValueKind::Constant;
  // A constant as the user typed or picked it ("1" or "0" for a check box), another field's name, or
  // an expression.
  QString value;
  bool absolute = false;       // numbers: compare the values without their signs
  bool caseSensitive = false;  // texts: letter case must match
  friend bool operator==(const Condition&, const Condition&) = default;
};

struct Query {
  std::vector<Condition> conditions;
  bool manual = false;  // the filter was written by hand and has no conditions
  QString manualFilter;
  bool isEmpty() const { return manual ? manualFilter.trimmed().isEmpty() : conditions.empty(); }
  friend bool operator==(const Query&, const Query&) = default;
};

// What keeps a condition or a query from being written.
enum class Fault {
  None,
  Outdated,  // a field, an operation or a name it uses is not offered by the queue
  Value,     // its value is refused: not a value of the field's picture, or empty where a text is needed
};

// The operations a field takes, in the order the wizard lists them.
std::vector<int> operationsFor(const FIELDSQUEUE& field);
bool takesValue(int operation);
// The kinds of value a field may be compared with.
std::vector<ValueKind> valueKindsFor(const FieldsQueue& queue, const FIELDSQUEUE& field);
// The fields "another field" may name: the queue's other fields of the same data type.
std::vector<const FIELDSQUEUE*> comparableFields(const FieldsQueue& queue, const FIELDSQUEUE& field);

// The condition or the query as filter text over the queue's names; nullopt with `fault` when it
// cannot be written.
std::optional<QString> conditionFilter(const Condition& c, const FieldsQueue& queue, Fault* fault);
std::optional<QString> queryFilter(const Query& q, const FieldsQueue& queue, Fault* fault);
// Whether `text` parses as an expression over the queue's names alone; `error` says why not.
bool isExpressionOver(const FieldsQueue& queue, const QString& text, QString* error);

// Characters of a filter text, as the filter buffer counts them.
int filterLength(const QString& filter);

// The condition as the current query lists it: its join, the field, the operation and the value.
QString describe(const Condition& c, const FieldsQueue& queue);

}  // namespace TCQW
