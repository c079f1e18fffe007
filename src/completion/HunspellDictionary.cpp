// Arabic keyboard — a hunspell dictionary: its stems and their suffixed forms.
#include "completion/HunspellDictionary.h"

#include "completion/Normaliser.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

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

bool readAffixes(const QString &path, Affixes &affixes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().simplified().split(u' ', Qt::SkipEmptyParts);
        if (f.size() >= 2 && f[0] == QLatin1String("FLAG"))
            affixes.longFlags = f[1] == QLatin1String("long");
        else if (f.size() >= 2 && f[0] == QLatin1String("AF") && !f[1].front().isDigit())
            affixes.aliases.append(f[1]);
        else if (f.size() >= 5 && f[0] == QLatin1String("SFX")) {
            SuffixRule rule;
            rule.strip = f[2] == QLatin1String("0") ? QString() : f[2];
            rule.add = f[3].section(u'/', 0, 0);
            if (rule.add == QLatin1String("0"))
                rule.add.clear();
            rule.condition = parseCondition(f[4]);
            affixes.suffixes[f[1]].push_back(rule);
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
    std::vector<std::vector<const SuffixRule *>> sets{{}};
    QHash<QString, quint16> setOf;
    qsizetype longestAdd = 0;
    qsizetype longestStrip = 0;

    quint16 set(const QString &flags) {
        if (flags.isEmpty())
            return 0;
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
    QFile dic(dicPath);
    if (!readAffixes(affPath, rules->affixes) || !dic.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&dic);
    in.readLine(); // the entry count
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString entry = line.section(u'\t', 0, 0).section(u' ', 0, 0);
        const qsizetype slash = entry.indexOf(u'/');
        const QStringView stem = QStringView(entry).left(slash < 0 ? entry.size() : slash);
        if (isWord(stem))
            m_stems.add(stem, slash < 0 ? 0 : rules->set(entry.mid(slash + 1)));
    }
    m_stems.build();
    m_rules = std::move(rules);
    return true;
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
