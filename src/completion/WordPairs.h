// Arabic keyboard — word completion: which words follow which in common prose.
#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// How often one word followed another in the texts the word counts come
// from, read from "count previous word" lines. The word before is matched
// folded, so that "الى" finds what follows "إلى".
class WordPairs {
public:
    using Followers = std::vector<std::pair<QString, int>>;

    // False when the file cannot be read; there are no pairs then.
    bool load(const QString &path);
    // The words seen right after `previous`, with how often.
    const Followers &after(QStringView previous) const;
    qsizetype size() const { return m_size; }

private:
    QHash<QString, Followers> m_after;
    qsizetype m_size = 0;
};
