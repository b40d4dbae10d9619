// A help document: the topics of one help file, their order in its contents, and the search over them.
//
// A help file is named as the program registers it ("kvx98.HLP"). On the system the program was first
// written for, that is a file beside the program; here the name stands for a document compiled into the
// program as Qt resources, in the folder ":/help/<name>/" where <name> is the file's base name in lower
// case (letter case and extension aside, as file names went there): "kvx98.HLP" is ":/help/kvx98/".
//
// The folder holds the topics (HTML files, linked to one another by their file names) and the contents
// file "contents.txt", a line per topic in the order the contents shows them:
//
//   title: Cantorix Pro 98 Help                          the help window's caption (first line)
//   Songs | songs.html | BrowseSongs XploreSongs         a topic: title | file | contexts
//     The song form | song_form.html | UpdateSong       two more spaces: nested under the one above
//
// The contexts are the windows' help contexts (their procedures' names) whose F1 opens that topic. The
// first topic is the contents topic, the one "Contents" opens on. Blank lines and lines beginning with
// "#" are left out.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rt {

struct HelpTopic {
  QString title;
  QString file;  // relative to the document's folder
  int depth = 0;
  QStringList contexts;
};

class HelpDocument {
 public:
  // The document the help file `name` stands for; none when the program holds no such document or its
  // contents file names no topic.
  static std::optional<HelpDocument> load(const QString& name);
  // The resource folder of that name, whether or not it exists: ":/help/kvx98/".
  static QString folderOf(const QString& name);

  const QString& folder() const { return folder_; }
  const QString& title() const { return title_; }
  const std::vector<HelpTopic>& topics() const { return topics_; }
  // The topic's file as a URL the help window opens ("qrc:/help/kvx98/songs.html").
  QString urlOf(const HelpTopic& topic) const;
  // The topic whose file `url` is, or null.
  const HelpTopic* topicAt(const QString& url) const;
  // The topic for a window's help context, or null.
  const HelpTopic* topicFor(const QString& context) const;

  // The topics that hold `words` (a word or a phrase, letter case and the spaces between its words
  // aside, beginning at the start of a word), best first: those with it in the title, then by how
  // often they hold it; equals keep the contents' order. Empty for blank words.
  std::vector<const HelpTopic*> search(const QString& words) const;

 private:
  QString folder_;
  QString title_;
  std::vector<HelpTopic> topics_;
  std::vector<QString> texts_;  // each topic's plain text, by its place in topics_
};

}  // namespace rt
