// Arabic keyboard — a hunspell dictionary: its stems and their suffixed forms.
#include "completion/HunspellDictionary.h"

#include "completion/Count.h"
#include "completion/ListCache.h"
#include "completion/Normaliser.h"

#include <QFile>
#include <QHash>

#include <utility>
#include <vector>

namespace {

// One position of a rule's condition: a set of characters, or any.
struct CharClass {
    QString chars;
    bool negated = false;
    bool any = false;
    bool matches(QChar c) const { return any || chars.contains(c) != negated; }
};

struct SuffixRule {
    QString strip;
    QString add;
    std::vector<CharClass> condition;
    bool applies(QStringView word) const {
        if (!word.endsWith(strip) || word.size() < qsizetype(condition.size()))
            return false;
        const qsizetype start = word.size() - qsizetype(condition.size());
        for (size_t i = 0; i < condition.size(); ++i)
            if (!condition[i].matches(word[start + qsizetype(i)]))
                return false;
        return true;
    }
};

std::vector<CharClass> parseCondition(const QString &text) {
    std::vector<CharClass> out;
    if (text == QLatin1String("."))
        return out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        CharClass cls;
        if (text[i] == u'.') {
            cls.any = true;
        } else if (text[i] == u'[') {
            qsizetype end = text.indexOf(u']', i);
            if (end < 0)
                end = text.size();
            QString set = text.mid(i + 1, end - i - 1);
            if (set.startsWith(u'^')) {
                cls.negated = true;
                set.remove(0, 1);
            }
            cls.chars = set;
            i = end;
        } else {
            cls.chars = text[i];
        }
        out.push_back(cls);
    }
    return out;
}

struct Affixes {
    bool longFlags = false;
    QStringList aliases; // AF n is aliases[n - 1]
    QHash<QString, std::vector<SuffixRule>> suffixes;

    QStringList flags(const QString &field) const {
        QString text = field;
        bool numeric = false;
        const int alias = field.toInt(&numeric);
        if (numeric && !aliases.isEmpty())
            text = alias >= 1 && alias <= aliases.size() ? aliases[alias - 1] : QString();
        QStringList out;
        const int step = longFlags ? 2 : 1;
        for (qsizetype i = 0; i + step <= text.size(); i += step)
            out.append(text.mid(i, step));
        return out;
    }
};

// The whole file as text: read at once and split in place, as a line at a
// time through a stream costs several times as much.
bool readWhole(const QString &path, QString &text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

// The first fields of a line, split at spaces and tabs.
int fieldsOf(QStringView line, QStringView *fields, int most) {
    int n = 0;
    for (QStringView f : line.tokenize(u' ', Qt::SkipEmptyParts))
        for (QStringView g : f.tokenize(u'\t', Qt::SkipEmptyParts)) {
            if (n == most)
                return n;
            fields[n++] = g;
        }
    return n;
}

bool readAffixes(const QString &path, Affixes &affixes) {
    QString text;
    if (!readWhole(path, text))
        return false;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        QStringView f[5];
        const int n = fieldsOf(line.trimmed(), f, 5);
        if (n >= 2 && f[0] == u"FLAG")
            affixes.longFlags = f[1] == u"long";
        else if (n >= 2 && f[0] == u"AF" && !f[1].front().isDigit())
            affixes.aliases.append(f[1].toString());
        else if (n >= 5 && f[0] == u"SFX") {
            SuffixRule rule;
            rule.strip = f[2] == u"0" ? QString() : f[2].toString();
            const qsizetype slash = f[3].indexOf(u'/');
            rule.add = (slash < 0 ? f[3] : f[3].left(slash)).toString();
            if (rule.add == u"0")
                rule.add.clear();
            rule.condition = parseCondition(f[4].toString());
            affixes.suffixes[f[1].toString()].push_back(rule);
        }
    }
    return true;
}

bool isWord(QStringView w) {
    bool arabic = false;
    for (QChar c : w) {
        if (!Normaliser::isWordChar(c))
            return false;
        arabic = arabic || (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF);
    }
    return arabic;
}

} // namespace

// The suffix rules, and for each distinct set of flags on a stem the rules
// those flags name.
struct HunspellDictionary::Rules {
    Affixes affixes;
    // The rules read back from a cache, which `sets` then point into.
    std::vector<SuffixRule> restored;
    std::vector<std::vector<const SuffixRule *>> sets{{}};
    QHash<QString, quint16> setOf;
    std::vector<int> byAlias;
    qsizetype longestAdd = 0;
    qsizetype longestStrip = 0;

    // The rule set of a stem's flags; a number among them names an alias,
    // and is looked up without making a string of it.
    quint16 set(QStringView flags) {
        if (flags.isEmpty())
            return 0;
        const int alias = Count::parse(flags);
        if (alias >= 0 && alias < 0x10000) {
            if (size_t(alias) >= byAlias.size())
                byAlias.resize(size_t(alias) + 1, -1);
            if (byAlias[size_t(alias)] < 0)
                byAlias[size_t(alias)] = set(flags.toString());
            return quint16(byAlias[size_t(alias)]);
        }
        return set(flags.toString());
    }
    quint16 set(const QString &flags) {
        const auto known = setOf.constFind(flags);
        if (known != setOf.cend())
            return *known;
        std::vector<const SuffixRule *> rules;
        for (const QString &flag : affixes.flags(flags)) {
            const auto found = affixes.suffixes.constFind(flag);
            if (found != affixes.suffixes.cend())
                for (const SuffixRule &rule : *found) {
                    rules.push_back(&rule);
                    longestAdd = std::max(longestAdd, rule.add.size());
                    longestStrip = std::max(longestStrip, rule.strip.size());
                }
        }
        if (rules.empty() || sets.size() > 0xFFFF)
            return setOf[flags] = 0;
        sets.push_back(std::move(rules));
        return setOf[flags] = quint16(sets.size() - 1);
    }
};

HunspellDictionary::HunspellDictionary() = default;
HunspellDictionary::~HunspellDictionary() = default;

bool HunspellDictionary::load(const QString &dicPath, const QString &affPath) {
    auto rules = std::make_unique<Rules>();
    QString text;
    if (!readAffixes(affPath, rules->affixes) || !readWhole(dicPath, text))
        return false;
    bool first = true;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        if (std::exchange(first, false))
            continue; // the entry count
        qsizetype end = 0;
        while (end < line.size() && line[end] != u'\t' && line[end] != u' ' && line[end] != u'\r')
            ++end;
        const QStringView entry = line.left(end);
        const qsizetype slash = entry.indexOf(u'/');
        const QStringView stem = slash < 0 ? entry : entry.left(slash);
        if (isWord(stem))
            m_stems.add(stem, slash < 0 ? 0 : rules->set(entry.mid(slash + 1)));
    }
    m_stems.build();
    m_rules = std::move(rules);
    return true;
}

void HunspellDictionary::save(ListCache::Writer &out) const {
    if (!m_rules) {
        out.u32(0);
        return;
    }
    out.u32(1);
    // Each rule once, and each set as the places of its rules.
    QHash<const SuffixRule *, quint32> place;
    std::vector<const SuffixRule *> rules;
    std::vector<quint32> sets; // n, then n places, for each set
    for (const auto &set : m_rules->sets) {
        sets.push_back(quint32(set.size()));
        for (const SuffixRule *rule : set) {
            auto known = place.constFind(rule);
            if (known == place.cend()) {
                known = place.insert(rule, quint32(rules.size()));
                rules.push_back(rule);
            }
            sets.push_back(*known);
        }
    }
    out.u32(quint32(rules.size()));
    for (const SuffixRule *rule : rules) {
        out.string(rule->strip);
        out.string(rule->add);
        out.u32(quint32(rule->condition.size()));
        for (const CharClass &cls : rule->condition) {
            out.string(cls.chars);
            out.u32(quint32(cls.negated) | quint32(cls.any) << 1);
        }
    }
    out.u32(quint32(m_rules->sets.size()));
    out.array(sets);
    m_stems.save(out);
}

bool HunspellDictionary::restore(ListCache::Reader &in) {
    m_rules.reset();
    m_stems = WordIndex();
    if (in.u32() == 0)
        return in.ok();
    auto rules = std::make_unique<Rules>();
    rules->sets.clear();
    // A damaged count fails here, before anything is allocated for it: a
    // rule takes at least twelve bytes, a class of characters eight.
    rules->restored.resize(size_t(in.count(12)));
    for (SuffixRule &rule : rules->restored) {
        rule.strip = in.string();
        rule.add = in.string();
        rule.condition.resize(size_t(in.count(8)));
        for (CharClass &cls : rule.condition) {
            cls.chars = in.string();
            const quint32 flags = in.u32();
            cls.negated = flags & 1;
            cls.any = flags & 2;
        }
        rules->longestAdd = std::max(rules->longestAdd, rule.add.size());
        rules->longestStrip = std::max(rules->longestStrip, rule.strip.size());
    }
    const quint32 setCount = in.u32();
    const std::vector<quint32> sets = in.array<quint32>();
    bool whole = in.ok() && setCount >= 1 && setCount <= 0x10000 && setCount <= sets.size();
    size_t at = 0;
    for (quint32 s = 0; whole && s < setCount; ++s) {
        const quint32 n = sets[at++];
        whole = n <= sets.size() - at;
        auto &set = rules->sets.emplace_back();
        for (quint32 k = 0; whole && k < n; ++k, ++at) {
            whole = sets[at] < rules->restored.size();
            if (whole)
                set.push_back(&rules->restored[sets[at]]);
        }
        whole = whole && (s + 1 == setCount || at < sets.size());
    }
    // A stem's weight names its rule set.
    if (!whole || at != sets.size() || !m_stems.restore(in, quint16(setCount - 1))) {
        m_stems = WordIndex();
        in.fail();
        return false;
    }
    m_rules = std::move(rules);
    return true;
}

bool HunspellDictionary::has(QStringView word) const {
    if (!m_rules)
        return false;
    const QString folded = Normaliser::fold(word);
    bool found = false;
    m_stems.visitFolded(folded, [&](QStringView stem, quint16) { found = found || stem == word; });
    // A form is a stem, less what a rule strips, and what the rule adds:
    // only stems about as long as the word can make it. Asked where two
    // spellings of a word meet, a few times a request, so it stays short.
    constexpr qsizetype stemsLooked = 30;
    const qsizetype shortest = std::max<qsizetype>(2, folded.size() - m_rules->longestAdd);
    for (qsizetype j = folded.size() - 1; j >= shortest && !found; --j)
        m_stems.visitPrefix(
            QStringView(folded).left(j), stemsLooked, [&](QStringView stem, quint16 ruleSet) {
                if (!found && ruleSet && stem.size() <= j + m_rules->longestStrip)
                    visitForms(stem, ruleSet, folded,
                               [&](QStringView form, bool) { found = found || form == word; });
            });
    return found;
}

void HunspellDictionary::visitForms(QStringView stem, quint16 ruleSet, QStringView foldedPrefix,
                                    const std::function<void(QStringView, bool)> &visit) const {
    QString form;
    for (const SuffixRule *rule : m_rules->sets[ruleSet]) {
        if (!rule->applies(stem))
            continue;
        form = stem.chopped(rule->strip.size()).toString() + rule->add;
        if (Normaliser::startsWithFolded(form, foldedPrefix))
            visit(form, false);
    }
}

void HunspellDictionary::visitPrefix(QStringView foldedPrefix, qsizetype limit,
                                     const std::function<void(QStringView, bool)> &visit) const {
    if (!m_rules)
        return;
    // Stems that start with the prefix, and their forms. `limit` counts
    // every stem looked at, so that a search has a bound whatever the prefix.
    m_stems.visitPrefix(foldedPrefix, limit, [&](QStringView stem, quint16 ruleSet) {
        --limit;
        visit(stem, true);
        visitForms(stem, ruleSet, foldedPrefix, visit);
    });
    // Shorter stems whose suffix reaches into the prefix: the prefix starts
    // with the stem, give or take what a rule strips from its end.
    // A stem of one letter is no stem, and a short prefix has plenty of
    // words already: the search stays within a few thousand stems.
    const qsizetype shortest = std::max<qsizetype>(2, foldedPrefix.size() - m_rules->longestAdd);
    for (qsizetype j = foldedPrefix.size() - 1; j >= shortest && limit > 0; --j)
        m_stems.visitPrefix(foldedPrefix.left(j), limit, [&](QStringView stem, quint16 ruleSet) {
            --limit;
            if (ruleSet && stem.size() <= j + m_rules->longestStrip + 2)
                visitForms(stem, ruleSet, foldedPrefix, visit);
        });
}
