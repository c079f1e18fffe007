// Arabic keyboard — a hunspell dictionary: its stems and their suffixed forms.
#pragma once

#include "completion/WordIndex.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ListCache {
class Reader;
class Writer;
} // namespace ListCache

// Reads a hunspell .dic with its .aff. Only the stems are kept; the forms
// their suffix rules make are made when a search reaches them, which keeps
// two million forms out of memory. Prefix rules are left out: the
// ranking puts the usual prefixes before any stem itself.
class HunspellDictionary {
public:
    HunspellDictionary();
    ~HunspellDictionary();

    // False when either file cannot be read; the dictionary is empty then.
    bool load(const QString &dicPath, const QString &affPath);
    qsizetype stems() const { return m_stems.size(); }

    // A loaded dictionary as its cache holds it, and back; false, and an
    // empty dictionary, when what is read does not hold together.
    void save(ListCache::Writer &out) const;
    bool restore(ListCache::Reader &in);

    // Whether this very spelling is a stem or one of its suffixed forms.
    bool has(QStringView word) const;
    // Calls `visit` for stems and suffixed forms whose folded form starts
    // with `foldedPrefix`, looking at no more than `limit` stems a search.
    void visitPrefix(QStringView foldedPrefix, qsizetype limit,
                     const std::function<void(QStringView word, bool stem)> &visit) const;

private:
    struct Rules;
    void visitForms(QStringView stem, quint16 ruleSet, QStringView foldedPrefix,
                    const std::function<void(QStringView, bool)> &visit) const;

    WordIndex m_stems; // the weight of a stem is the number of its rule set
    std::unique_ptr<Rules> m_rules;
};
