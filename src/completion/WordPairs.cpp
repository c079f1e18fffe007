// Arabic keyboard — word completion: which words follow which in common prose.
#include "completion/WordPairs.h"

#include "completion/Normaliser.h"

#include <QFile>
#include <QTextStream>

bool WordPairs::load(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ');
        // Text that is not a number gives 0, so the check below drops such lines too.
        const int count = f.value(0).toInt();
        if (f.size() != 3 || count <= 0 || f[1].isEmpty() || f[2].isEmpty())
            continue;
        // Spellings that fold alike share one list, so a follower seen after both "إلى" and "الى"
        // appears twice, each time with its own count.
        m_after[Normaliser::fold(f[1])].emplace_back(f[2], count);
        ++m_size;
    }
    for (Followers &followers : m_after)
        followers.shrink_to_fit();
    return true;
}

const WordPairs::Followers &WordPairs::after(QStringView previous) const {
    // Static, so the reference returned for an unknown word stays valid.
    static const Followers none;
    const auto found = m_after.constFind(Normaliser::fold(previous));
    return found == m_after.cend() ? none : *found;
}
