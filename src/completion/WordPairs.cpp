// Arabic keyboard — word completion: which words follow which in common prose.
#include "completion/WordPairs.h"

#include "completion/Count.h"
#include "completion/ListCache.h"
#include "completion/Normaliser.h"

#include <QFile>

#include <algorithm>
#include <optional>

// Keeps, for each previous word, the words that follow it with their counts. Loading fills two
// maps side by side, one by the exact spelling of the previous word and one by its folded form,
// and `after` picks the list to trust from the two. `save` and `restore` turn both maps into a
// table of words and one flat run of numbers, so a change of layout in one must be made in the
// other. `after` returns a reference to a list inside the maps, which holds only while they are
// left unchanged.
bool WordPairs::load(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read whole and split in place, as the word counts are.
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).tokenize(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype first = line.indexOf(u' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u' ', first + 1);
        const int count = first > 0 ? Count::parse(line.left(first)) : 0;
        // Lets through exactly three parts with one space between them. "35 في هذا" has its spaces
        // at 2 and 5 and passes; two spaces in a row make the middle part empty, and a fourth part
        // shows as a third space.
        if (count <= 0 || second <= first + 1 || second + 1 >= line.size() ||
            line.indexOf(u' ', second + 1) >= 0)
            continue;
        const QStringView previous = line.mid(first + 1, second - first - 1);
        const QString word = line.mid(second + 1).toString();
        Seen &exact = m_after[previous.toString()];
        exact.followers.emplace_back(word, count);
        exact.total += count;
        // A word that follows several spellings of the previous one is there
        // once.
        Seen &folded = m_afterFolded[Normaliser::fold(previous)];
        // If two spellings of the previous word have the same follower, 5 and 7 times, the folded
        // list has it once with 12, in the place where it was first met.
        const auto same = std::find_if(folded.followers.begin(), folded.followers.end(),
                                       [&](const auto &f) { return f.first == word; });
        if (same == folded.followers.end())
            folded.followers.emplace_back(word, count);
        else
            same->second += count;
        folded.total += count;
        // Counts the lines taken, not the merged followers.
        ++m_size;
    }
    for (Seen &seen : m_after)
        seen.followers.shrink_to_fit();
    for (Seen &seen : m_afterFolded)
        seen.followers.shrink_to_fit();
    return true;
}

const WordPairs::Followers &WordPairs::after(QStringView previous) const {
    // Static, so that there is an empty list to refer to when nothing is found.
    static const Followers none;
    const QString key = Normaliser::fold(previous);
    const auto folded = m_afterFolded.constFind(key);
    if (folded == m_afterFolded.cend()) {
        // Behind و or ف, a word takes what follows it alone ("وأنا" what
        // "أنا" does); a stem of two letters is too often no word.
        constexpr qsizetype shortestStem = 3;
        // Four folded letters are the least that leave a stem of three. The call repeats on the
        // rest, so a second such letter may be dropped too while the word is long enough.
        return key.size() > shortestStem && (key.front() == u'\u0648' || key.front() == u'\u0641')
                   ? after(previous.mid(1))
                   : none;
    }
    const auto exact = m_after.constFind(previous.toString());
    constexpr qint64 enoughToTell = 20;
    // The exact spelling is believed if it was seen 20 times or makes up half of all its
    // spellings: 8 of 12 is enough, as 16 is not below 12, but 5 of 40 is not, and the merged list
    // is used.
    return exact != m_after.cend() &&
                   (exact->total >= enoughToTell || 2 * exact->total >= folded->total)
               ? exact->followers
               : folded->followers;
}

void WordPairs::save(ListCache::Writer &out) const {
    // Each word once, named by its place: most follow several words, and
    // the copies read back share one string.
    QHash<QString, quint32> place;
    // Views of the strings in the maps, which are not changed while this runs.
    std::vector<QStringView> words;
    const auto placeOf = [&](const QString &w) {
        const auto known = place.constFind(w);
        if (known != place.cend())
            return *known;
        words.push_back(w);
        return place[w] = quint32(words.size() - 1);
    };
    std::vector<quint32> refs; // key, total (two), n, then n word and count
    for (const auto *map : {&m_after, &m_afterFolded}) {
        refs.push_back(quint32(map->size()));
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            refs.push_back(placeOf(it.key()));
            // A total has 64 bits and goes out as two numbers, the low half first.
            refs.push_back(quint32(quint64(it->total) & 0xFFFFFFFF));
            refs.push_back(quint32(quint64(it->total) >> 32));
            refs.push_back(quint32(it->followers.size()));
            for (const auto &[word, count] : it->followers) {
                refs.push_back(placeOf(word));
                refs.push_back(quint32(count));
            }
        }
    }
    // The table is complete only after both maps are walked, yet it is written first, as `restore`
    // needs the words before the numbers that name them.
    out.u32(quint32(words.size()));
    for (QStringView w : words)
        out.string(w);
    out.array(refs);
    out.i64(m_size);
}

bool WordPairs::restore(ListCache::Reader &in) {
    *this = WordPairs();
    std::vector<QString> words(size_t(in.count(4)));
    for (QString &w : words)
        w = in.string();
    const std::vector<quint32> refs = in.array<quint32>();
    m_size = qsizetype(in.i64());
    size_t at = 0;
    // The numbers are read through this alone, so a run that ends too soon gives nothing instead
    // of a read past its end.
    const auto next = [&]() -> std::optional<quint32> {
        if (at == refs.size())
            return std::nullopt;
        return refs[at++];
    };
    const auto word = [&]() -> const QString * {
        const std::optional<quint32> i = next();
        // A place outside the table of words counts as damage too.
        return i && *i < words.size() ? &words[*i] : nullptr;
    };
    bool whole = in.ok();
    for (auto *map : {&m_after, &m_afterFolded}) {
        const std::optional<quint32> entries = next();
        // An entry takes at least four numbers, so more entries than numbers cannot be right;
        // tested before memory is reserved for them.
        whole = whole && entries && *entries <= refs.size();
        if (!whole)
            break;
        map->reserve(qsizetype(*entries));
        for (quint32 e = 0; whole && e < *entries; ++e) {
            const QString *key = word();
            const std::optional<quint32> low = next(), high = next(), n = next();
            // A follower takes two numbers, so with 10 left there can be at most 5. This bounds
            // the reserve below.
            whole = key && low && high && n && *n <= (refs.size() - at) / 2;
            if (!whole)
                break;
            Seen &seen = (*map)[*key];
            // Widened before the shift, since 32 bits cannot be shifted by 32. High 1 and low
            // 705032704 make 5000000000.
            seen.total = qint64(quint64(*high) << 32 | *low);
            seen.followers.reserve(*n);
            for (quint32 k = 0; whole && k < *n; ++k) {
                const QString *follower = word();
                const std::optional<quint32> count = next();
                whole = follower && count;
                if (whole)
                    seen.followers.emplace_back(*follower, int(*count));
            }
        }
    }
    // Numbers left over mean another layout, as much as missing ones do; the maps are emptied
    // rather than left half filled.
    if (!whole || at != refs.size()) {
        *this = WordPairs();
        in.fail();
        return false;
    }
    return true;
}
