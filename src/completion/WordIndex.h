// Arabic keyboard — a read-only list of words, searchable by folded prefix.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace ListCache {
class Reader;
class Writer;
} // namespace ListCache

// Words of the Arabic block (U+0600 to U+06FF) with a weight each, sorted
// by their folded form so that every word whose folded form starts with a
// given key lies in one run. A word is kept as one byte a character, all in
// one buffer, and seven bytes beside: the hundred thousand stems of
// Debian's Arabic dictionary (it keeps only stems) take under 2 MiB.
class WordIndex {
public:
    // Words with a character outside the Arabic block, or longer than 255,
    // are left out.
    void add(QStringView word, quint16 weight);
    // Sorts and merges repeated spellings (keeping the higher weight); call
    // once after the last `add`.
    void build();

    // A built index as its cache holds it, and back; `restore` checks that
    // every word lies within the characters, and that no weight passes
    // `mostWeight`, and leaves the index empty when not.
    void save(ListCache::Writer &out) const;
    bool restore(ListCache::Reader &in, quint16 mostWeight = 0xFFFF);

    qsizetype size() const { return qsizetype(m_offsets.size()); }
    // The weight of this exact spelling, or 0 when absent.
    quint16 weight(QStringView word) const;
    // The highest weight of the words that fold as `word` does, or 0.
    quint16 foldedWeight(QStringView word) const;
    // Calls `visit` for every word whose folded form is `folded`.
    void visitFolded(QStringView folded,
                     const std::function<void(QStringView word, quint16 weight)> &visit) const;
    // Calls `visit` for the words whose folded form starts with
    // `foldedPrefix`, the highest weight first, until it returns false: the
    // best few of thousands cost a few dozen steps.
    void visitBest(QStringView foldedPrefix,
                   const std::function<bool(QStringView word, quint16 weight)> &visit) const;
    // Calls `visit` for at most `limit` words whose folded form starts with
    // `foldedPrefix`, in folded order.
    void visitPrefix(QStringView foldedPrefix, qsizetype limit,
                     const std::function<void(QStringView word, quint16 weight)> &visit) const;

private:
    QByteArrayView bytesOf(size_t i) const {
        return QByteArrayView(m_chars.constData() + m_offsets[i], m_lengths[i]);
    }
    size_t lowerBound(QStringView foldedKey) const;
    // The first word past those whose folded form starts with the prefix.
    size_t endOfPrefix(QStringView foldedPrefix) const;
    void buildTree();

    QByteArray m_chars;
    std::vector<quint32> m_offsets;
    std::vector<quint8> m_lengths;
    std::vector<quint16> m_weights;
    // The highest weight of each run of words in a binary tree over them,
    // the words' own at the leaves, from m_leaves on.
    std::vector<quint16> m_highest;
    size_t m_leaves = 0;
};
