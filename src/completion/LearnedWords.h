// Arabic keyboard — the words the user has written, kept across runs.
#pragma once

#include <QHash>
#include <QMultiMap>
#include <QString>

#include <functional>

// How often each word was written, in a plain text file (one "count<TAB>word"
// line each). An empty path keeps the words in memory only. A file that
// cannot be read starts an empty store; one that cannot be written loses
// nothing of this run.
class LearnedWords {
public:
    explicit LearnedWords(QString path = QString());

    void learn(const QString &word);
    // Forgets every word, in memory and on disk.
    void forget();
    int count(const QString &word) const { return m_counts.value(word); }
    qsizetype size() const { return m_counts.size(); }
    void visitPrefix(QStringView foldedPrefix,
                     const std::function<void(const QString &word, int count)> &visit) const;

private:
    void load();
    void save() const;

    QString m_path;
    QHash<QString, int> m_counts;
    QMultiMap<QString, QString> m_byFolded;
};
