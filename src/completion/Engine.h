// Arabic keyboard — word completion: the words to offer for the text so far.
#pragma once

#include "completion/LearnedWords.h"
#include "completion/WordIndex.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <thread>

// Offers up to five whole words for the word that ends at the caret, ranked
// by how often the user wrote them (after the word before it, and lately),
// then by how common they are (after the word before, then at all), then
// from the dictionary; between words, the words that followed the word
// before. Matching is blind to harakat, tatweel and the spellings of hamza
// on alef, of alef maksura and of teh marbuta; the usual prefixes (و ف ب ل
// ك ال and their combinations, and the future's س) are put before any known
// stem. Word lists are read only when first needed.
class Engine {
public:
    struct Sources {
        QString dictionary;  // a hunspell .dic; its .aff beside it
        QString frequencies; // "count word" lines, most common first
        QString learned;     // where learned words are kept; empty: memory only
        QString pairs;       // "count previous word" lines; empty: none
    };
    static constexpr int maxSuggestions = 5;
    // Debian's Arabic dictionary, the word and pair counts built into the
    // program, and the learned words in the user's data directory.
    static Sources installedSources();

    explicit Engine(Sources sources);
    ~Engine();

    // The words to offer for the word that ends `textBeforeCaret`, each in
    // its proper spelling; none when the text does not end in a word.
    QStringList suggestions(QStringView textBeforeCaret);
    // How the text before the caret came to be what it is.
    enum class Change {
        Unknown,
        WrittenAtCaret, // written where the caret stood at the last look
    };
    // Tells the engine what the text before the caret now is, so that a word
    // the user has just finished (by writing a space or a sign after it) is
    // learned; a word written whole at the caret (one chosen between words)
    // is finished too. `offset` is where `textBeforeCaret` starts in the whole
    // text, for a caller that passes only the end of it.
    void observe(QStringView textBeforeCaret, qsizetype offset = 0,
                 Change change = Change::Unknown);
    void learn(const QString &word, const QString &previous = QString());
    void forget();

    // Starts reading the word lists on another thread, so that the first
    // request need not wait for them; the future finishes when they are read.
    QFuture<void> prepare();
    // Whether a request now is answered without reading or waiting for the
    // word lists.
    bool ready();
    // Whether the word lists are read (nothing is before the first request).
    bool loaded() const { return m_lists != nullptr; }
    // Stems read from the dictionary.
    qsizetype dictionarySize() const;

private:
    struct Lists;
    class Ranking;
    static std::shared_ptr<const Lists> read(const Sources &sources);
    void load();
    void offerNextWords(const QString &previous, Ranking &ranking) const;
    void offerFollowers(const QString &previous, QStringView key, Ranking &ranking) const;
    void offerCompletions(QStringView typed, const QString &key, const QString &previous,
                          Ranking &ranking) const;
    LearnedWords &learned();
    // Uses of a learned word, more for one used a moment ago or common in
    // prose.
    double usesNow(const QString &word, int uses) const;
    // More than 1 for a word common in prose.
    double commonness(const QString &word) const;

    Sources m_sources;
    std::shared_ptr<const Lists> m_lists;
    QFuture<std::shared_ptr<const Lists>> m_reading;
    std::thread m_reader;
    std::unique_ptr<LearnedWords> m_learned;
    mutable QHash<QString, double> m_commonness; // of the learned words looked at
    qsizetype m_lastLength = 0;
    qsizetype m_lastWordStart = -1;
};
