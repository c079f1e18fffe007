// Arabic keyboard — the word forms of a hunspell dictionary.
#include "completion/HunspellReader.h"

#include "completion/Normaliser.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <vector>

namespace {

// One position of a rule's condition: a set of characters, or any.
struct CharClass {
    QString chars;
    bool negated = false;
    bool any = false;
    // For "[^ab]", 'a' is contained and negated is set, so the two are equal and it fails; 'x' is
    // not contained and passes.
    bool matches(QChar c) const { return any || chars.contains(c) != negated; }
};

// The condition is tested against the end of the whole stem, before `strip` is taken off, so it
// can cover letters that the rule then removes.
struct SuffixRule {
    QString strip;
    QString add;
    std::vector<CharClass> condition;
    bool applies(QStringView word) const {
        // The length test keeps `start` below from going negative when the condition has more
        // positions than the word has letters.
        if (!word.endsWith(strip) || word.size() < qsizetype(condition.size()))
            return false;
        // A condition of three positions on a word of five letters is compared with letters 2, 3
        // and 4.
        const qsizetype start = word.size() - qsizetype(condition.size());
        for (size_t i = 0; i < condition.size(); ++i)
            if (!condition[i].matches(word[start + qsizetype(i)]))
                return false;
        return true;
    }
};

// Makes one class per position, so "[^ab]c" gives two. A lone "." gives an empty condition, which
// holds for a word of any length.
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
            // Without a closing bracket the rest of the text becomes the set, and the loop ends
            // after it.
            if (end < 0)
                end = text.size();
            QString set = text.mid(i + 1, end - i - 1);
            if (set.startsWith(u'^')) {
                cls.negated = true;
                set.remove(0, 1);
            }
            cls.chars = set;
            // Stops on the bracket itself; the loop's own increment steps past it.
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
        // A number is an alias only when the .aff has an alias table; one outside the table yields
        // no flags at all.
        if (numeric && !aliases.isEmpty())
            text = alias >= 1 && alias <= aliases.size() ? aliases[alias - 1] : QString();
        QStringList out;
        const int step = longFlags ? 2 : 1;
        // With long flags "AaBb" gives "Aa" and "Bb". A single character left over at the end is
        // dropped.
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
        const QStringList f =
            in.readLine().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Table headers fall through this chain: "AF 120" is skipped for its digit, which keeps
        // alias 1 at aliases[0], and "SFX A Y 12" for having only four fields.
        if (f.size() >= 2 && f[0] == QLatin1String("FLAG"))
            affixes.longFlags = f[1] == QLatin1String("long");
        else if (f.size() >= 2 && f[0] == QLatin1String("AF") && !f[1].front().isDigit())
            affixes.aliases.append(f[1]);
        else if (f.size() >= 5 && f[0] == QLatin1String("SFX")) {
            SuffixRule rule;
            rule.strip = f[2] == QLatin1String("0") ? QString() : f[2];
            // What follows a slash is the suffix's own flags. They are cut off, so a suffixed form
            // never takes a second suffix.
            rule.add = f[3].section(u'/', 0, 0);
            if (rule.add == QLatin1String("0"))
                rule.add.clear();
            rule.condition = parseCondition(f[4]);
            affixes.suffixes[f[1]].push_back(rule);
        }
    }
    return true;
}

// Needs at least one character of the Arabic block besides word characters throughout, so an empty
// string and a Latin word both fail.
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

namespace HunspellReader {

bool read(const QString &dicPath, const QString &affPath,
          const std::function<void(QStringView, Form)> &take) {
    Affixes affixes;
    QFile dic(dicPath);
    // The .aff is read to its end before the first entry, because flags() can split an entry's
    // field only once longFlags and the aliases are known.
    if (!readAffixes(affPath, affixes) || !dic.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&dic);
    in.readLine(); // the entry count
    QString form;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Keeps what stands before the first tab or space, so "stem/12 po:noun" is read as
        // "stem/12".
        const QString entry = line.section(u'\t', 0, 0).section(u' ', 0, 0);
        const qsizetype slash = entry.indexOf(u'/');
        const QStringView stem = QStringView(entry).left(slash < 0 ? entry.size() : slash);
        if (!isWord(stem))
            continue;
        // The view points into this line's `entry`, and later ones into the reused `form`; a
        // callee that keeps the word must copy it.
        take(stem, Form::Stem);
        if (slash < 0)
            continue;
        for (const QString &flag : affixes.flags(entry.mid(slash + 1))) {
            const auto rules = affixes.suffixes.constFind(flag);
            if (rules == affixes.suffixes.cend())
                continue;
            for (const SuffixRule &rule : *rules) {
                if (!rule.applies(stem))
                    continue;
                // applies() has checked that the stem ends with `strip`, so the chop stays within
                // it: five letters less one, plus two, make six. A form reached by two rules is
                // handed over twice.
                form = stem.chopped(rule.strip.size()).toString() + rule.add;
                if (isWord(form))
                    take(form, Form::Suffixed);
            }
        }
    }
    return true;
}

} // namespace HunspellReader
