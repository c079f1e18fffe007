// Arabic keyboard — word completion: the words to offer for the text so far.
#pragma once

#include "completion/FinishedWords.h"
#include "completion/LearnedWords.h"
#include "completion/Ranking.h"
#include "completion/WordLists.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Offers up to five whole words for the word that ends at the caret (see
// Ranker for which and in what order), and learns the words the user
// finishes. Used from one thread, the one that made it. The word lists are
// read on a thread of their own once `prepare` is called; until they are
// read, nothing is offered, and nothing ever waits for them.
class Completer {
public:
    struct Sources {
        QString dictionary;  // a hunspell .dic; its .aff beside it
        QString frequencies; // "count word" lines, most common first
        QString learned;     // where learned words are kept; empty: memory only
        QString pairs;       // "count previous word" lines; empty: none
        // Where the parsed lists are kept for a quicker start; empty: not
        // kept (see WordLists::Files).
        QString cacheDir = {};
        QString parser = {}; // the program, whose new build makes that cache stale
    };
    static constexpr int maxSuggestions = 5;
    // The Arabic hunspell dictionary found in the data directories (none
    // when it is not installed), the word and pair counts built into the
    // program, and the learned words in the user's data directory; the
    // lists kept parsed in the user's cache directory.
    static Sources installedSources();

    explicit Completer(Sources sources);
    ~Completer(); // waits for a read of the lists that has begun

    // Starts reading the word lists, the first time. The future (one of its
    // own for every call: a QFuture runs only its last continuation)
    // finishes once they are read, and from then on they are usable on this
    // thread, no event loop needed: the reader hands them over before it
    // finishes the future, so a continuation of it, or a wait for it, finds
    // isLoaded() true.
    QFuture<void> prepare();
    // A future of its own, finished once all but the dictionary is read, and
    // words are offered: a little before `prepare`'s. After `prepare`.
    QFuture<void> listsRead();
    // Whether words are offered: all but the dictionary is read. Changes
    // nothing.
    bool isLoaded() const;

    // The words to offer for the word that ends `textBeforeCaret`, each in
    // its proper spelling; none when the text does not end in a word, and
    // none while the word lists are not read.
    QStringList suggestions(QStringView textBeforeCaret) const;
    // How the text before the caret came to be what it is.
    enum class Change {
        Unknown,
        WrittenAtCaret, // written where the caret stood at the last look
    };
    // Tells what the text before the caret now is, so that a word the user
    // has just finished is learned (see FinishedWords), and a chosen word
    // that the next change takes back (an undo brings back the letters typed
    // before it) is unlearned. `offset` is where `textBeforeCaret` starts in
    // the whole text, for a caller that passes only the end of it.
    void observe(QStringView textBeforeCaret, qsizetype offset = 0,
                 Change change = Change::Unknown);
    // A word of one letter is not learned, nor followed by another.
    void learn(const QString &word, const QString &previous = QString());
    void forget();
    // Forgets one learned word.
    void forget(const QString &word);
    // See LearnedWords::whenWritingFails.
    void whenLearnedWordsFail(std::function<void(LearnedWords::Trouble)> tell);

    // Stems read from the dictionary; 0 while the lists are not read.
    qsizetype dictionarySize() const;

private:
    LearnedWords &learned();

    Sources m_sources;
    WordListsReader m_reader;
    std::unique_ptr<LearnedWords> m_learned;
    std::function<void(LearnedWords::Trouble)> m_tellLearnedFailed;
    FinishedWords m_finished;
    // The word chosen at the last change, and where the text before the
    // caret ended before it, with its last letters: enough to know an undo.
    struct Chosen {
        QString word, previous, tail;
        qsizetype end;
    };
    std::optional<Chosen> m_chosen;
    QString m_lastTail;
    qsizetype m_lastEnd = 0;
    mutable std::unique_ptr<Ranker> m_ranker; // made by the first request after the read
    mutable bool m_rankerHasDictionary = false;
};
