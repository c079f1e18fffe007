// Arabic keyboard — word completion: which words follow which in common prose.
#include "completion/WordPairs.h"

#include "completion/Count.h"
#include "completion/Normaliser.h"

#include <QFile>

#include <algorithm>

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
        const auto same = std::find_if(folded.followers.begin(), folded.followers.end(),
                                       [&](const auto &f) { return f.first == word; });
        if (same == folded.followers.end())
            folded.followers.emplace_back(word, count);
        else
            same->second += count;
        folded.total += count;
        ++m_size;
    }
    for (Seen &seen : m_after)
        seen.followers.shrink_to_fit();
    for (Seen &seen : m_afterFolded)
        seen.followers.shrink_to_fit();
    return true;
}

const WordPairs::Followers &WordPairs::after(QStringView previous) const {
    static const Followers none;
    const QString key = Normaliser::fold(previous);
    const auto folded = m_afterFolded.constFind(key);
    if (folded == m_afterFolded.cend()) {
        // Behind و or ف, a word takes what follows it alone ("وأنا" what
        // "أنا" does); a stem of two letters is too often no word.
        constexpr qsizetype shortestStem = 3;
        return key.size() > shortestStem && (key.front() == u'\u0648' || key.front() == u'\u0641')
                   ? after(previous.mid(1))
                   : none;
    }
    const auto exact = m_after.constFind(previous.toString());
    constexpr qint64 enoughToTell = 20;
    return exact != m_after.cend() &&
                   (exact->total >= enoughToTell || 2 * exact->total >= folded->total)
               ? exact->followers
               : folded->followers;
}
