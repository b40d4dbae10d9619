/*
 * Loads a help document from resources compiled into the program and answers lookups and searches
 * over it. load reads contents.txt line by line and turns each topic line into a HelpTopic. It
 * also keeps that topic's plain text in texts_ at the same index, so search can count matches for
 * each topic. topicAt and topicFor scan the topics in contents order and return a pointer into
 * topics_ for the first match; that pointer lives as long as the document it came from.
 */
#include "platform/runtime/help_document.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

namespace rt {
namespace {

QString readText(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty text. A missing contents.txt therefore leaves no topics, so
  // load fails; a missing topic file leaves a topic whose searchable text is its title alone.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// "  Title | file.html | A B": the title, the file and the contexts, nested by the indent.
std::optional<HelpTopic> topicOf(const QString& line) {
  const QStringList parts = line.split('|');
  if (parts.size() < 2) return std::nullopt;
  HelpTopic topic;
  // The depth is the column of the first non-blank character halved, which is why `line` comes in
  // untrimmed. Four spaces give depth 2; three spaces give depth 1.
  topic.depth = int(line.indexOf(QRegularExpression("\\S"))) / 2;
  topic.title = parts[0].trimmed();
  topic.file = parts[1].trimmed();
  // Contexts are split on single spaces with empties skipped. Any "|" part after the third is
  // ignored.
  if (parts.size() > 2) topic.contexts = parts[2].split(' ', Qt::SkipEmptyParts);
  // A line with a blank title or a blank file is no topic and is skipped.
  if (topic.title.isEmpty() || topic.file.isEmpty()) return std::nullopt;
  return topic;
}

}  // namespace

QString HelpDocument::folderOf(const QString& name) {
  // Surrounding blanks and the last extension are dropped and the rest is lower-cased: " Kvx98.HLP
  // " becomes ":/help/kvx98/", and "a.b.hlp" becomes ":/help/a.b/".
  return ":/help/" + QFileInfo(name.trimmed()).completeBaseName().toLower() + "/";
}

std::optional<HelpDocument> HelpDocument::load(const QString& name) {
  HelpDocument doc;
  doc.folder_ = folderOf(name);
  const QString contents = readText(doc.folder_ + "contents.txt");
  for (const QString& line : contents.split('\n')) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#')) continue;
    // The "title:" test is made on the trimmed line, so an indented title line counts too. If
    // there are several, the last one wins.
    if (trimmed.startsWith("title:")) {
      doc.title_ = trimmed.mid(6).trimmed();
    } else if (std::optional<HelpTopic> topic = topicOf(line)) {
      // The text is pushed before the topic so texts_[i] always belongs to topics_[i]. The title
      // is put in front so a phrase in the title is counted as well.
      doc.texts_.push_back(
          topic->title + "\n" +
          QTextDocumentFragment::fromHtml(readText(doc.folder_ + topic->file)).toPlainText());
      doc.topics_.push_back(*std::move(topic));
    }
  }
  if (doc.topics_.empty()) return std::nullopt;
  if (doc.title_.isEmpty()) doc.title_ = doc.topics_.front().title;
  return doc;
}

QString HelpDocument::urlOf(const HelpTopic& topic) const {
  // folder_ begins with ":", so "qrc" + folder_ gives "qrc:/help/kvx98/songs.html". This is the
  // form the help window's browser reports as its source.
  return "qrc" + folder_ + topic.file;
}

const HelpTopic* HelpDocument::topicAt(const QString& url) const {
  // The anchor is dropped before comparing: ".../songs.html#edit" finds songs.html. When several
  // topics share a file, the first one in the contents wins.
  const QString withoutAnchor = url.section('#', 0, 0);
  for (const HelpTopic& topic : topics_)
    if (urlOf(topic) == withoutAnchor) return &topic;
  return nullptr;
}

const HelpTopic* HelpDocument::topicFor(const QString& context) const {
  // A context named by several topics opens the first of them in contents order.
  for (const HelpTopic& topic : topics_)
    if (topic.contexts.contains(context)) return &topic;
  return nullptr;
}

std::vector<const HelpTopic*> HelpDocument::search(const QString& words) const {
  const QStringList parts = words.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  QStringList escaped;
  for (const QString& part : parts)
    escaped << QRegularExpression::escape(part);
  // The words are escaped and joined by \s+, with a guard that no word character comes before the
  // match. For example, "new  song" becomes (?<!\w)new\s+song, which matches "New Song" and
  // "newest songs" but not "renew song".
  const QRegularExpression phrase(
      "(?<!\\w)" + escaped.join("\\s+"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  struct Hit {
    const HelpTopic* topic;
    bool inTitle;
    int count;
  };
  std::vector<Hit> hits;
  for (size_t i = 0; i < topics_.size(); ++i) {
    int count = 0;
    for (auto it = phrase.globalMatch(texts_[i]); it.hasNext(); it.next())
      ++count;
    // The title test uses the title alone, while the count also includes matches in the title line
    // that was put in front of each text.
    if (count) hits.push_back({&topics_[i], phrase.match(topics_[i].title).hasMatch(), count});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // Topics with the phrase in the title come first, then higher counts. stable_sort keeps equal
    // hits in contents order.
    return a.inTitle != b.inTitle ? a.inTitle : a.count > b.count;
  });
  std::vector<const HelpTopic*> found;
  for (const Hit& hit : hits)
    found.push_back(hit.topic);
  return found;
}

}  // namespace rt
