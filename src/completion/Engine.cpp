// Arabic keyboard — word completion: the words to offer for the text so far.
#include "completion/Engine.h"

#include "completion/HunspellDictionary.h"
#include "completion/Normaliser.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace {

// Prefixes written before a stem, as they fold. Those ending in the article
// (or in ل, which swallows the article's alef) take a stem without it.
const char16_t *const clitics[] = {
    u"و",   u"ف",  u"ب",  u"ل",  u"ك",  u"ال", u"وال", u"فال",  u"بال",  u"كال",  u"لل",   u"ولل",
    u"فلل", u"وب", u"فب", u"ول", u"فل", u"وك", u"فك",  u"وبال", u"فبال", u"وكال", u"فكال",
};

// Scores: a learned word above every other, a common word by its count, a
// stem behind a prefix well below the same word written whole, and a
// dictionary word below all counted ones, shorter first.
constexpr float learnedTier = 1e6f;
constexpr float perUse = 1e3f;
constexpr float composed = 0.25f;
constexpr float dictionary = 0.01f; // a stem weighs 2, a suffixed form 1
constexpr qsizetype visits = 20000; // words looked at a lookup, at most

bool takesStem(QStringView clitic, QStringView foldedStem) {
    const bool article = foldedStem.startsWith(u"ال");
    return !(article && (clitic.endsWith(u"ال") || clitic.endsWith(u"ل")));
}

// The length of `typed` that holds its first `folded` folded characters and
// the marks right after them.
qsizetype originalLength(QStringView typed, qsizetype folded) {
    qsizetype i = 0;
    for (qsizetype kept = 0; i < typed.size() && (kept < folded || Normaliser::isIgnored(typed[i]));
         ++i)
        if (!Normaliser::isIgnored(typed[i]))
            ++kept;
    return i;
}

// The best few candidates so far; a candidate that cannot enter costs no
// allocation.
class Ranking {
public:
    explicit Ranking(QStringView typed) : m_typed(typed) {}
    void offer(const QString &before, QStringView stem, float score) {
        if (full() && !better(score, before.size() + stem.size(), m_best.back()))
            return;
        QString word = before + stem.toString();
        if (word == m_typed)
            return;
        auto same = std::find_if(m_best.begin(), m_best.end(),
                                 [&](const Candidate &c) { return c.word == word; });
        if (same != m_best.end()) {
            if (same->score >= score)
                return;
            m_best.erase(same);
        } else if (full()) {
            m_best.pop_back();
        }
        Candidate c{std::move(word), score};
        m_best.insert(std::upper_bound(m_best.begin(), m_best.end(), c,
                                       [](const Candidate &a, const Candidate &b) {
                                           return better(a.score, a.word.size(), b);
                                       }),
                      std::move(c));
    }
    bool full() const { return m_best.size() >= size_t(Engine::maxSuggestions); }
    QStringList words() const {
        QStringList out;
        for (const Candidate &c : m_best)
            out.append(c.word);
        return out;
    }

private:
    struct Candidate {
        QString word;
        float score;
    };
    // A higher score first, and of equal ones the shorter word.
    static bool better(float score, qsizetype length, const Candidate &than) {
        return score != than.score ? score > than.score : length < than.word.size();
    }

    QStringView m_typed;
    std::vector<Candidate> m_best;
};

} // namespace

struct Engine::Lists {
    WordIndex frequent;
    HunspellDictionary dictionary;
};

Engine::Sources Engine::installedSources() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {
        QStringLiteral("/usr/share/hunspell/ar.dic"), QStringLiteral(":/completion/frequency.txt"),
        data.isEmpty() ? QString() : data + QStringLiteral("/arabic-keyboard/learned-words.txt")};
}

Engine::Engine(Sources sources) : m_sources(std::move(sources)) {}
Engine::~Engine() = default;

void Engine::load() {
    m_lists = std::make_unique<Lists>();
    m_learned = std::make_unique<LearnedWords>(m_sources.learned);
    QFile frequencies(m_sources.frequencies);
    if (frequencies.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&frequencies);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const qsizetype space = line.indexOf(u' ');
            const int count = line.left(space).toInt();
            if (space > 0 && count > 0)
                m_lists->frequent.add(QStringView(line).mid(space + 1),
                                      quint16(std::min(count, 0xFFFF)));
        }
    }
    m_lists->frequent.build();
    if (!m_sources.dictionary.isEmpty()) {
        QString aff = m_sources.dictionary;
        aff.replace(QRegularExpression(QStringLiteral("\\.dic$")), QStringLiteral(".aff"));
        m_lists->dictionary.load(m_sources.dictionary, aff);
    }
}

qsizetype Engine::dictionarySize() const {
    return m_lists ? m_lists->dictionary.stems() : 0;
}

QStringList Engine::suggestions(QStringView textBeforeCaret) {
    const QStringView typed = Normaliser::trailingWord(textBeforeCaret);
    const QString key = Normaliser::fold(typed);
    if (key.isEmpty())
        return {};
    if (!m_lists)
        load();
    Ranking ranking(typed);
    // Each lookup: the whole typed word, then each prefix it may start with
    // and the stem after it.
    struct Lookup {
        QString written; // what goes before the stem, as the user wrote it
        QString stemKey;
        QString clitic;
        float factor;
    };
    const auto fits = [](const Lookup &l, QStringView word) {
        return l.clitic.isEmpty() || takesStem(l.clitic, Normaliser::fold(word));
    };
    std::vector<Lookup> lookups{{QString(), key, QString(), 1.0f}};
    for (const char16_t *c : clitics) {
        const QStringView clitic(c);
        if (key.size() > clitic.size() && key.startsWith(clitic))
            lookups.push_back({typed.left(originalLength(typed, clitic.size())).toString(),
                               key.mid(clitic.size()), clitic.toString(), composed});
    }
    for (const Lookup &l : lookups) {
        m_learned->visitPrefix(l.stemKey, [&](const QString &word, int uses) {
            const float common = m_lists->frequent.weight(word);
            if (fits(l, word))
                ranking.offer(l.written, word,
                              l.clitic.isEmpty() ? learnedTier + perUse * float(uses) + common
                                                 : l.factor * (common + 100.0f * float(uses)));
        });
        m_lists->frequent.visitPrefix(l.stemKey, visits, [&](QStringView word, quint16 count) {
            if (fits(l, word))
                ranking.offer(l.written, word, l.factor * float(count));
        });
    }
    // The dictionary only fills places that no counted word took.
    if (!ranking.full())
        for (const Lookup &l : lookups)
            m_lists->dictionary.visitPrefix(l.stemKey, visits, [&](QStringView word, bool stem) {
                if (fits(l, word))
                    ranking.offer(l.written, word,
                                  l.factor * dictionary * (stem ? 2.0f : 1.0f) /
                                      float(word.size()));
            });
    return ranking.words();
}

void Engine::observe(QStringView text, qsizetype offset) {
    qsizetype end = text.size();
    while (end > 0 && !Normaliser::isWordChar(text[end - 1]))
        --end;
    const QStringView finished = Normaliser::trailingWord(text.left(end));
    const qsizetype length = offset + text.size();
    if (end < text.size() && !finished.isEmpty() &&
        offset + end - finished.size() == m_lastWordStart && length > m_lastLength)
        learn(finished.toString());
    const QStringView current = Normaliser::trailingWord(text);
    m_lastWordStart = current.isEmpty() ? -1 : length - current.size();
    m_lastLength = length;
}

void Engine::learn(const QString &word) {
    if (Normaliser::fold(word).size() < 2)
        return;
    if (!m_lists)
        load();
    m_learned->learn(word);
}

void Engine::forget() {
    if (!m_lists)
        load();
    m_learned->forget();
}
