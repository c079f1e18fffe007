// Arabic keyboard — word completion: which words to offer, best first.
#include "completion/Ranking.h"

#include "completion/Normaliser.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The word before a word that begins a sentence, in the pairs.
const QString sentenceStart = QStringLiteral(".");

// A stem behind ب or ك is taken for a noun when its form with the article
// is counted at least once for this many of its bare form.
constexpr int nounArticleShare = 20;

// Prefixes written before a stem, as they fold. Those ending in the article
// (or in ل, which swallows the article's alef) take a stem without it; the
// future's س takes only a verb of the present, ب and ك only a noun.
const char16_t *const clitics[] = {
    u"و",   u"ف",    u"ب",    u"ل",    u"ك",    u"ال", u"وال", u"فال", u"بال",
    u"كال", u"لل",   u"ولل",  u"فلل",  u"وب",   u"فب", u"ول",  u"فل",  u"وك",
    u"فك",  u"وبال", u"فبال", u"وكال", u"فكال", u"س",  u"وس",  u"فس",
};

// Where a candidate ranks, from the top: a word the user wrote after the
// word before, a word the user wrote often, a common word that commonly
// follows the word before, a common word (among them a word the user wrote
// only once or twice, and a common or learned word behind a prefix or a
// learned stem with a pronoun after it, at a share of its count: a whole
// word is likelier than one put together), a dictionary word, then a common
// stem with a pronoun after it and a dictionary word behind a prefix. The
// tier decides; within one, how often the word was seen, a little less for
// each letter it has beyond what is typed (a short word is soon typed out,
// so it gets fewer chances to be offered).
enum class Tier {
    ComposedDictionary,
    ComposedCommon,
    Dictionary,
    Common,
    CommonAfter,
    Learned,
    LearnedAfter
};
constexpr double tierStep = 1e12;
// A word spelled as the user typed it (hamza, alef maksura, teh marbuta and
// all) counts this much more than one that matches only once folded: what
// was typed is likelier meant than not.
constexpr double spelledAsTypedWeight = 5.0;
constexpr double tieBreak = 0.1; // what all uses of a word add to its uses after another
// A word the user wrote fewer times than this ranks among the common words,
// each use worth this many counts: one written once in a long letter is
// likelier a one-off than the common word it keeps out of the row.
constexpr int ownUses = 3;
constexpr double ownUseWeight = 10.0;
// A word behind a prefix, and a learned stem with a pronoun after it, count
// this share of what the word alone counts: likelier than a rare whole
// word, less so than a common one.
constexpr double composedShare = 0.1;
// What each time a word began a sentence adds to its count.
constexpr double startsWeight = 3.0;
constexpr double recentBoost = 3.0; // a word just used counts this much more
constexpr double recentWords = 100; // after this many words, half of that
// Of the user's words, one common in prose counts more, by this much for
// each power of e in its count; and one that commonly follows the word
// before, by this much for each time it did.
constexpr double commonBoost = 0.5;
constexpr double followsBoost = 5.0;
// Counted words looked at a lookup, at most, besides those that cannot take
// a place: the likeliest come first, so this bounds only a lookup whose
// words hardly any fit (behind a prefix).
constexpr qsizetype visits = 2000;
// Dictionary stems looked at a lookup, at most: each brings its suffixed
// forms, and the dictionary fills only the last places.
constexpr qsizetype stemVisits = 100;

// The pronouns a stem takes at its end, as they fold, with how often each
// is written after one, next to the rest: "ه" most.
const struct {
    const char16_t *suffix;
    double often;
} pronouns[] = {
    {u"ه", 1.0},  {u"ها", 0.8}, {u"ي", 0.8},   {u"هم", 0.6}, {u"ك", 0.5},
    {u"نا", 0.5}, {u"كم", 0.4}, {u"هما", 0.1}, {u"هن", 0.1},
};
// Words that take no pronoun: particles, pronouns and demonstratives ("لاه"
// and "هذاه" are no words).
const char16_t *const takesNoPronoun[] = {
    u"لا",  u"ما",  u"لم",  u"لن",  u"قد",    u"هل",   u"او",   u"ثم",  u"بل",
    u"اذا", u"اذ",  u"هو",  u"هي",  u"هم",    u"هن",   u"انا",  u"نحن", u"انت",
    u"هذا", u"هذه", u"ذلك", u"تلك", u"هولاء", u"الذي", u"التي", u"يا",  u"ام",
    u"كي",  u"حتي", u"لو",  u"لقد", u"سوف",   u"كان",  u"ليس",  u"اي",
};

// Prepositions, particles and pronouns, as they fold: ب ل ك and the
// article never go before one of them ("بإلى", "كهو" and "الإن" are no
// words), و and ف do ("وهو", "فإن"). Their spellings are words apart:
// "أن" and "إن", "على" and "علي".
const char16_t *const functionWords[] = {
    u"الي", u"في", u"من", u"علي", u"عن",  u"ان",  u"منذ", u"حتي", u"مع",   u"لدي",  u"عند",
    u"هو",  u"هي", u"هم", u"هن",  u"هما", u"انا", u"نحن", u"انت", u"انتم", u"الذي", u"التي",
};

// Whether `word` folds to `folded`, looked at in place.
bool foldsTo(QStringView word, QStringView folded) {
    qsizetype k = 0;
    for (QChar c : word)
        if (!Normaliser::isIgnored(c) &&
            (k == folded.size() || Normaliser::foldChar(c) != folded[k++]))
            return false;
    return k == folded.size();
}

bool isFunctionWord(QStringView word) {
    return word.size() <= 8 && std::any_of(std::begin(functionWords), std::end(functionWords),
                                           [&](const char16_t *w) { return foldsTo(word, w); });
}

// Whether a pronoun can follow the stem, as it is written: never after the
// article, nor after a final alef, alef maksura or hamza, whose spelling
// changes before it (teh marbuta becomes teh, see withPronoun).
bool takesPronoun(QStringView stem) {
    if (stem.size() < 2 || Normaliser::startsWithFolded(stem, u"ال"))
        return false;
    const QChar last = stem.back();
    if (last == u'\u0627' || last == u'\u0649' || last == u'\u0621' || Normaliser::isIgnored(last))
        return false;
    const QString folded = Normaliser::fold(stem);
    // A word that ends as a pronoun does mostly has one already; one that
    // ends in yeh is an adjective, or alef maksura written as yeh.
    if (stem.endsWith(u'\u0647') || stem.endsWith(u'\u064A') || folded.endsWith(u"هم") ||
        folded.endsWith(u"هن") || folded.endsWith(u"كم") || folded.endsWith(u"نا"))
        return false;
    return std::none_of(std::begin(takesNoPronoun), std::end(takesNoPronoun),
                        [&](const char16_t *w) { return folded == QStringView(w); });
}

// The stem with the pronoun after it.
QString withPronoun(QStringView stem, QStringView pronoun) {
    QString out = stem.toString();
    if (out.endsWith(u'\u0629'))
        out.back() = QChar(u'\u062A');
    return out.append(pronoun);
}

bool endsInArticle(QStringView clitic) {
    return clitic.endsWith(u"ال") || clitic.endsWith(u"لل");
}

// Looked at in place, for every word a search behind a prefix visits.
bool takesStem(QStringView clitic, QStringView stem) {
    if (!clitic.endsWith(u"و") && !clitic.endsWith(u"ف") && isFunctionWord(stem))
        return false;
    if (clitic.endsWith(u"س"))
        return std::any_of(std::begin(u"يتنا"), std::end(u"يتنا") - 1, [&](char16_t c) {
            return Normaliser::startsWithFolded(stem, QStringView(&c, 1));
        });
    const bool article = Normaliser::startsWithFolded(stem, u"ال");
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

} // namespace

// The best few candidates so far; a candidate that cannot enter costs no
// allocation.
class Ranker::Ranking {
public:
    Ranking(const Ranker &ranker, const LearnedWords &learned, QStringView typed, int places)
        : m_ranker(ranker), m_learned(learned), m_typed(typed), m_typedKey(Normaliser::fold(typed)),
          m_places(places) {}
    void offer(QStringView before, QStringView stem, Tier tier, double often) {
        const qsizetype length = before.size() + stem.size();
        if (spelledAsTyped(before, stem))
            often *= spelledAsTypedWeight;
        double score = double(tier) * tierStep +
                       often / std::sqrt(double(std::max<qsizetype>(1, length - m_typed.size())));
        if (full() && !better(score, length, m_best.back()))
            return;
        QString word = before.toString();
        word.append(stem);
        if (word == m_typed)
            return;
        QString key = Normaliser::fold(word);
        QString skeleton = bare(word);
        // Another spelling of the word typed is offered only as its
        // standard spelling.
        if (key == m_typedKey && skeleton != bare(m_typed.toString()) &&
            m_ranker.standardness(m_learned, word, m_typed.toString()) <= 0)
            return;
        // Spellings that differ only in harakat, shadda or tatweel are one
        // word, shown once: as the better placed of them is written, which
        // is how the user writes it most, or else how the counts have it.
        // Spellings of hamza, alef maksura or teh marbuta that are one word
        // too are shown once, in its standard spelling, in the place of the
        // better placed.
        auto same = std::find_if(m_best.begin(), m_best.end(), [&](const Candidate &c) {
            return c.key == key &&
                   (c.skeleton == skeleton || !m_ranker.areTwoWords(m_learned, word, c.word));
        });
        if (same != m_best.end()) {
            if (same->skeleton == skeleton) {
                if (same->score >= score)
                    return;
            } else {
                // Of two as standard, the better placed.
                const int order = m_ranker.standardness(m_learned, word, same->word);
                if (order < 0 || (order == 0 && same->score >= score))
                    word = same->word;
                if (same->score >= score && word == same->word)
                    return;
                score = std::max(score, same->score);
                skeleton = bare(word);
            }
            m_best.erase(same);
        } else if (full()) {
            m_best.pop_back();
        }
        Candidate c{std::move(word), std::move(key), std::move(skeleton), score};
        m_best.insert(std::upper_bound(m_best.begin(), m_best.end(), c,
                                       [](const Candidate &a, const Candidate &b) {
                                           return better(a.score, a.word.size(), b);
                                       }),
                      std::move(c));
    }
    bool full() const { return m_best.size() >= size_t(m_places); }
    // Whether a candidate of this tier seen this often could take a place,
    // at best (spelled as typed, with one letter beyond what is typed).
    bool mayEnter(Tier tier, double often) const {
        return !full() ||
               double(tier) * tierStep + often * spelledAsTypedWeight >= m_best.back().score;
    }
    // Whether every place is taken by a candidate of this tier or above.
    bool fullFrom(Tier tier) const {
        return full() && m_best.back().score >= double(tier) * tierStep;
    }
    QStringList words() const {
        QStringList out;
        for (const Candidate &c : m_best)
            out.append(c.word);
        return out;
    }

private:
    // Whether `before` then `stem` start with the typed letters exactly,
    // harakat and tatweel aside; looked at in place, as most candidates are
    // turned away.
    bool spelledAsTyped(QStringView before, QStringView stem) const {
        const qsizetype length = before.size() + stem.size();
        const auto at = [&](qsizetype i) {
            return i < before.size() ? before[i] : stem[i - before.size()];
        };
        qsizetype i = 0;
        for (QChar typed : m_typed) {
            if (Normaliser::isIgnored(typed))
                continue;
            while (i < length && Normaliser::isIgnored(at(i)))
                ++i;
            if (i == length || at(i) != typed)
                return false;
            ++i;
        }
        return true;
    }

    struct Candidate {
        QString word;
        QString key;      // the word folded
        QString skeleton; // the word without its marks
        double score;
    };
    static QString bare(const QString &word) {
        QString out;
        out.reserve(word.size());
        for (QChar c : word)
            if (!Normaliser::isIgnored(c))
                out.append(c);
        return out;
    }
    // A higher score first, and of equal ones the shorter word.
    static bool better(double score, qsizetype length, const Candidate &than) {
        return score != than.score ? score > than.score : length < than.word.size();
    }

    const Ranker &m_ranker;
    const LearnedWords &m_learned;
    QStringView m_typed;
    QString m_typedKey;
    int m_places;
    std::vector<Candidate> m_best;
};

Ranker::Ranker(std::shared_ptr<const WordLists> lists, int places)
    : m_lists(std::move(lists)), m_places(places) {}

QStringList Ranker::rank(const LearnedWords &learned, QStringView textBeforeCaret) const {
    const QStringView typed = Normaliser::trailingWord(textBeforeCaret);
    const QString key = Normaliser::fold(typed);
    if (key.isEmpty() && !typed.isEmpty())
        return {}; // harakat alone
    const QString previous =
        Normaliser::wordBefore(textBeforeCaret, textBeforeCaret.size() - typed.size()).toString();
    Ranking ranking(*this, learned, typed, m_places);
    if (key.isEmpty())
        offerNextWords(learned, previous, ranking);
    else
        offerCompletions(learned, typed, key, previous, ranking);
    return ranking.words();
}

int Ranker::standardness(const LearnedWords &learned, const QString &word,
                         const QString &than) const {
    const int uses = learned.count(word), otherUses = learned.count(than);
    if (uses != otherUses)
        return uses > otherUses ? 1 : -1;
    if (m_dictionary) {
        const bool listed = inDictionary(word);
        if (listed != inDictionary(than))
            return listed ? 1 : -1;
    }
    const int count = m_lists->frequent.weight(word), otherCount = m_lists->frequent.weight(than);
    return count == otherCount ? 0 : count > otherCount ? 1 : -1;
}

bool Ranker::areTwoWords(const LearnedWords &learned, const QString &one,
                         const QString &other) const {
    if ((learned.count(one) > 0 && learned.count(other) > 0) || isFunctionWord(one))
        return true;
    // A final heh is the pronoun unless the spelling with teh marbuta is
    // counted more than its stem ("كتابه" beside "كتابة", but "مدرسة").
    const QString &heh = one.endsWith(u'\u0647') ? one : other;
    const QString &marbuta = &heh == &one ? other : one;
    const QStringView stem = QStringView(heh).chopped(1);
    return heh.endsWith(u'\u0647') && marbuta.endsWith(u'\u0629') && takesPronoun(stem) &&
           m_lists->frequent.weight(stem) >= m_lists->frequent.weight(marbuta);
}

bool Ranker::inDictionary(const QString &word) const {
    // The same few spellings meet request after request ("أحمد" and
    // "احمد" for every letter after احم): a lookup each time would be half
    // a slow request's time. The words met are a few thousand at most.
    constexpr qsizetype remembered = 20000;
    auto known = m_inDictionary.constFind(word);
    if (known != m_inDictionary.cend())
        return *known;
    if (m_inDictionary.size() >= remembered)
        m_inDictionary.clear();
    return *m_inDictionary.insert(word, m_dictionary->has(word));
}

double Ranker::usesNow(const LearnedWords &learned, const QString &word, int uses) const {
    const qint64 age = learned.age(word);
    return commonness(word) *
           (age < 0 ? uses : uses * (1.0 + recentBoost * recentWords / double(recentWords + age)));
}

double Ranker::commonness(const QString &word) const {
    // Looked up for every learned word a request visits, hundreds for a
    // short prefix: a search of the counts each time would double the time
    // a request takes.
    auto known = m_commonness.constFind(word);
    if (known == m_commonness.cend())
        known = m_commonness.insert(
            word, 1.0 + commonBoost * std::log1p(double(m_lists->frequent.weight(word))));
    return *known;
}

void Ranker::offerFollowers(const LearnedWords &learned, const QString &previous, QStringView key,
                            Ranking &ranking) const {
    // Of the words that follow the word before in prose, those the user
    // writes often rank as the user's; the rest just above the other common
    // words, the user's few uses adding to them. With no word before (the
    // start of the text, or a sign before it), what begins a sentence: the
    // pairs hold that as what follows "."; once a letter is typed, among the
    // common words, as the few sentences counted say less than the counts.
    const QString &before = previous.isEmpty() ? sentenceStart : previous;
    for (const auto &[word, times] : m_lists->pairs.after(before)) {
        if (!Normaliser::startsWithFolded(word, key))
            continue;
        const int uses = learned.count(word);
        if (uses >= ownUses)
            ranking.offer({}, word, Tier::Learned,
                          usesNow(learned, word, uses) * (1.0 + followsBoost * times));
        else if (previous.isEmpty() && !key.isEmpty())
            ranking.offer({}, word, Tier::Common,
                          m_lists->frequent.weight(word) + startsWeight * times +
                              (uses > 0 ? ownUseWeight * usesNow(learned, word, uses) : 0.0));
        else
            ranking.offer({}, word, Tier::CommonAfter,
                          times + (uses > 0 ? ownUseWeight * usesNow(learned, word, uses) : 0.0));
    }
}

void Ranker::offerNextWords(const LearnedWords &learned, const QString &previous,
                            Ranking &ranking) const {
    // What the user wrote after the word before, then what commonly follows
    // it, then what the user writes most and the most common words.
    if (!previous.isEmpty())
        learned.visitAfter(previous, [&](const QString &word, int after) {
            ranking.offer({}, word, Tier::LearnedAfter,
                          after + tieBreak * usesNow(learned, word, learned.count(word)));
        });
    offerFollowers(learned, previous, {}, ranking);
    // After a word, the user's most used words rank among the common words:
    // above them they would push out what follows it.
    for (const auto &[word, uses] : learned.mostUsed())
        if (previous.isEmpty())
            ranking.offer({}, word, Tier::Learned, uses);
        else
            ranking.offer({}, word, Tier::Common,
                          m_lists->frequent.weight(word) +
                              ownUseWeight * usesNow(learned, word, uses));
    for (const auto &[word, count] : m_lists->mostCommon)
        ranking.offer({}, word, Tier::Common, count);
}

void Ranker::offerCompletions(const LearnedWords &learned, QStringView typed, const QString &key,
                              const QString &previous, Ranking &ranking) const {
    // Each lookup: the whole typed word, then each prefix it may start with
    // and the stem after it.
    struct Lookup {
        QString written; // what goes before the stem, as the user wrote it
        QString stemKey;
        QStringView clitic;
    };
    std::vector<Lookup> lookups{{QString(), key, QStringView()}};
    for (const char16_t *c : clitics) {
        const QStringView clitic(c);
        if (key.size() > clitic.size() && key.startsWith(clitic))
            lookups.push_back({typed.left(originalLength(typed, clitic.size())).toString(),
                               key.mid(clitic.size()), clitic});
    }
    // A stem behind the article needs a known form with the article: the
    // article makes no word of "في" or of a word that has a prefix already.
    // So does one behind ب or ك, which go before nouns alone: nothing else
    // tells a noun from a verb ("كتريد", "بتريد" are no words).
    // A counted stem behind the future's س needs its future known: many
    // words start as a verb of the present does ("يد", "يكن" after لم); the
    // user's own are taken for the verbs they mostly are.
    enum class From { Learned, Counts, Dictionary };
    const auto fits = [this, &learned](const Lookup &l, QStringView word, From from) {
        if (l.clitic.isEmpty())
            return true;
        if (!takesStem(l.clitic, word))
            return false;
        if (from != From::Learned && l.clitic.endsWith(u"س"))
            return m_lists->frequent.weight(QStringLiteral("س") + word.toString()) > 0;
        if (Normaliser::startsWithFolded(word, u"ال"))
            return true;
        const bool nounOnly = l.clitic.endsWith(u"ب") || l.clitic.endsWith(u"ك");
        if (!nounOnly && (from == From::Dictionary || !endsInArticle(l.clitic)))
            return true;
        const QString withArticle = QStringLiteral("ال") + word.toString();
        if (learned.count(withArticle) > 0)
            return true;
        const int articled = m_lists->frequent.weight(withArticle);
        // A verb's form with the article is a stray of the web's words
        // ("التريد" twice against "تريد" a thousand times); a noun's is
        // common beside it.
        return nounOnly
                   ? articled > 0 && articled * nounArticleShare >= m_lists->frequent.weight(word)
                   : articled > 0;
    };
    offerFollowers(learned, previous, key, ranking);
    for (const Lookup &l : lookups) {
        const bool whole = l.clitic.isEmpty();
        learned.visitPrefix(l.stemKey, [&](const QString &word, int uses) {
            if (!fits(l, word, From::Learned))
                return;
            const double now = usesNow(learned, word, uses);
            const int after = whole ? learned.countAfter(previous, word) : 0;
            if (after)
                ranking.offer(l.written, word, Tier::LearnedAfter, after + tieBreak * now);
            else if (whole && uses < ownUses)
                ranking.offer(l.written, word, Tier::Common,
                              m_lists->frequent.weight(word) + ownUseWeight * now);
            else if (!whole)
                ranking.offer(l.written, word, Tier::Common,
                              composedShare *
                                  (m_lists->frequent.weight(word) + ownUseWeight * now));
            else
                ranking.offer(l.written, word, Tier::Learned, now);
        });
        // A common word behind a prefix that ends in the article is offered
        // only when its form with the article is known, and then the lookup
        // of the prefix before the article finds that form: the search of
        // every word that starts with the stem's few letters would be wasted.
        if (l.clitic.endsWith(u"ال"))
            continue;
        const double countShare = whole ? 1.0 : composedShare;
        qsizetype looked = 0;
        m_lists->frequent.visitBest(l.stemKey, [&](QStringView word, quint16 count) {
            if (!ranking.mayEnter(Tier::Common, count * countShare) || ++looked > visits)
                return false;
            if (fits(l, word, From::Counts))
                ranking.offer(l.written, word, Tier::Common, count * countShare);
            return true;
        });
        // A known stem with a pronoun after it ("كتابهم"): the letters typed
        // run from the stem into the pronoun, or stop at the stem's end.
        for (qsizetype j = std::max<qsizetype>(2, l.stemKey.size() - 3); j <= l.stemKey.size();
             ++j) {
            const QStringView stemPart = QStringView(l.stemKey).left(j);
            const QStringView rest = QStringView(l.stemKey).mid(j);
            const auto offerForms = [&](QStringView stem, Tier tier, double often) {
                if (!takesPronoun(stem))
                    return;
                for (const auto &[suffix, share] : pronouns) {
                    if (!QStringView(suffix).startsWith(rest))
                        continue;
                    const QString form = withPronoun(stem, suffix);
                    if (Normaliser::startsWithFolded(form, l.stemKey))
                        ranking.offer(l.written, form, tier, often * share);
                }
            };
            const auto lookUp = [&](QStringView folded, bool marbutaOnly) {
                learned.visitFolded(folded, [&](const QString &word, int uses) {
                    if ((!marbutaOnly || word.endsWith(u'\u0629')) && fits(l, word, From::Learned))
                        offerForms(word, Tier::Common,
                                   composedShare * (m_lists->frequent.weight(word) +
                                                    ownUseWeight * usesNow(learned, word, uses)));
                });
                m_lists->frequent.visitFolded(folded, [&](QStringView word, quint16 count) {
                    if ((!marbutaOnly || word.endsWith(u'\u0629')) && fits(l, word, From::Counts))
                        offerForms(word, Tier::ComposedCommon, count);
                });
            };
            lookUp(stemPart, false);
            // Teh marbuta folds as heh, and is written teh before a pronoun.
            if (stemPart.endsWith(u'\u062A'))
                lookUp(stemPart.chopped(1).toString() + u'\u0647', true);
        }
    }
    // The dictionary only fills places that no whole counted word took; of
    // its words, stems before suffixed forms.
    if (m_dictionary && !ranking.fullFrom(Tier::Dictionary))
        for (const Lookup &l : lookups)
            m_dictionary->visitPrefix(l.stemKey, stemVisits, [&](QStringView word, bool stem) {
                // The dictionary's words and the forms its suffix rules
                // make are most of them words nobody writes: one is
                // offered only when the counts have it, if only in
                // another spelling (then it brings its proper one).
                // The article takes no tanween: a suffixed form in alef
                // is the accusative's ("الحمدا").
                const quint16 confirmed = m_lists->frequent.foldedWeight(word);
                if (confirmed > 0 && fits(l, word, From::Dictionary) &&
                    !(!stem && endsInArticle(l.clitic) && word.endsWith(u'\u0627')))
                    ranking.offer(l.written, word,
                                  l.clitic.isEmpty() ? Tier::Dictionary : Tier::ComposedDictionary,
                                  confirmed + (stem ? 0.5 : 0.0));
            });
}
