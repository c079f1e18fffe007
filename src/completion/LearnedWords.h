// Arabic keyboard — the words the user has written, kept across runs.
#pragma once

#include <QHash>
#include <QMultiMap>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

// How often each word was written, and how often it followed another, in a
// plain text file only its owner can read ("count<TAB>word" and
// "count<TAB>previous<TAB>word" lines). An empty path keeps the words in
// memory only. A file that cannot be read starts an empty store; one that
// cannot be written loses nothing of this run. Writing waits a moment, so
// that a burst of words costs one write; what waits is written when the
// application quits.
class LearnedWords {
public:
    explicit LearnedWords(QString path = QString());
    ~LearnedWords();

    // `previous` is the word written just before it, if any.
    void learn(const QString &word, const QString &previous = QString());
    // Forgets every word, in memory and on disk.
    void forget();
    // Writes what is not written yet.
    void flush();

    int count(const QString &word) const { return m_counts.value(word); }
    int countAfter(const QString &previous, const QString &word) const {
        return m_next.value(previous).value(word);
    }
    qsizetype size() const { return m_counts.size(); }
    // How many words were learned since this one last was, in this run;
    // -1 when not in this run.
    qint64 age(const QString &word) const {
        const auto at = m_lastUse.constFind(word);
        return at == m_lastUse.cend() ? -1 : m_clock - *at;
    }
    void visitPrefix(QStringView foldedPrefix,
                     const std::function<void(const QString &word, int count)> &visit) const;
    // The most used words, most first, as many as the engine offers.
    const std::vector<std::pair<QString, int>> &mostUsed() const { return m_mostUsed; }
    // The words written after `previous`, with how often.
    void visitAfter(const QString &previous,
                    const std::function<void(const QString &word, int count)> &visit) const;

private:
    void add(const QString &word, int n);
    void rank(const QString &word, int count);
    void load();
    void save();

    QString m_path;
    QHash<QString, int> m_counts;
    QHash<QString, QHash<QString, int>> m_next;
    QMultiMap<QString, QString> m_byFolded;
    std::vector<std::pair<QString, int>> m_mostUsed;
    QHash<QString, qint64> m_lastUse;
    qint64 m_clock = 0;
    QTimer m_saveSoon;
};
