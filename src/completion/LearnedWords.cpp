// Arabic keyboard — the words the user has written, kept across runs.
#include "completion/LearnedWords.h"

#include "completion/Normaliser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

LearnedWords::LearnedWords(QString path) : m_path(std::move(path)) {
    load();
}

void LearnedWords::learn(const QString &word) {
    if (word.isEmpty())
        return;
    int &n = m_counts[word];
    if (n++ == 0)
        m_byFolded.insert(Normaliser::fold(word), word);
    save();
}

void LearnedWords::forget() {
    m_counts.clear();
    m_byFolded.clear();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void LearnedWords::visitPrefix(QStringView foldedPrefix,
                               const std::function<void(const QString &, int)> &visit) const {
    for (auto it = m_byFolded.lowerBound(foldedPrefix.toString());
         it != m_byFolded.cend() && it.key().startsWith(foldedPrefix); ++it)
        visit(it.value(), m_counts.value(it.value()));
}

void LearnedWords::load() {
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const int n = line.left(tab).toInt(&ok);
        const QString word = line.mid(tab + 1);
        // A damaged line is dropped, not guessed at.
        if (tab <= 0 || !ok || n <= 0 || word.isEmpty() || m_counts.contains(word))
            continue;
        m_counts.insert(word, n);
        m_byFolded.insert(Normaliser::fold(word), word);
    }
}

void LearnedWords::save() const {
    if (m_path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        out << it.value() << '\t' << it.key() << '\n';
    out.flush();
    file.commit();
}
