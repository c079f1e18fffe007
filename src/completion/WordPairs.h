// Arabic keyboard — word completion: which words follow which in common prose.
#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace ListCache {
class Reader;
class Writer;
} // namespace ListCache

// How often one word followed another in the texts the word counts come
// from, read from "count previous word" lines. The word before is matched
// as written when that spelling was seen often enough to tell (in all, or
// as often as the others together), or else folded: "الى" finds what
// follows "إلى", but "أن" not what follows "إن".
class WordPairs {
public:
    using Followers = std::vector<std::pair<QString, int>>;

    // False when the file cannot be read; there are no pairs then.
    bool load(const QString &path);
    // The words seen right after `previous`, with how often; for a word
    // behind و or ف never seen before another, those seen after the word
    // without it.
    const Followers &after(QStringView previous) const;
    qsizetype size() const { return m_size; }

    // The pairs as their cache holds them, and back; false, and no pairs,
    // when what is read does not hold together.
    void save(ListCache::Writer &out) const;
    bool restore(ListCache::Reader &in);

private:
    struct Seen {
        Followers followers;
        qint64 total = 0;
    };
    QHash<QString, Seen> m_after, m_afterFolded;
    qsizetype m_size = 0;
};
