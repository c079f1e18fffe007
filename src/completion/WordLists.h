// Arabic keyboard — word completion: the word lists, read once on a thread
// of their own.
#pragma once

#include "completion/HunspellDictionary.h"
#include "completion/LearnedWords.h"
#include "completion/WordIndex.h"
#include "completion/WordPairs.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// What the words are offered from, besides the user's own: never changed
// once read, so any thread may search them.
struct WordLists {
    struct Files {
        QString dictionary;  // a hunspell .dic, its .aff beside it; empty: none
        QString frequencies; // "count word" lines, most common first
        QString pairs;       // "count previous word" lines; empty: none
        QString learned;     // the learned words' file; empty: none
        // Where the lists are kept parsed, for a quicker read next time;
        // empty: nowhere. Never the data directories.
        QString cacheDir = {};
        // The file of the code that parses them (the program): a new build
        // may parse them otherwise, so its change makes the cache stale.
        QString parser = {};
    };

    // Reads what it can of all but the dictionary; a file that cannot be
    // read is reported and its list left empty. Keeps the first
    // `mostCommonKept` counted words apart. From the cache when it was made
    // from these very files, and into it when not.
    // With `later`, a cache to write is left to it, for after the lists
    // are handed over.
    using Later = std::function<void()>;
    static std::shared_ptr<const WordLists> read(const Files &files, qsizetype mostCommonKept,
                                                 Later *later = nullptr);
    // The dictionary, empty when it cannot be read (and reported then); from
    // and into a cache of its own, as the rest.
    static std::shared_ptr<const HunspellDictionary> readDictionary(const Files &files,
                                                                    Later *later = nullptr);

    WordIndex frequent;
    // The first lines of the counts, for when no letter is typed yet.
    std::vector<std::pair<QString, int>> mostCommon;
    WordPairs pairs;
    // The learned words' file as read, for the one store that takes it.
    std::shared_ptr<LearnedWords::File> learned;

private:
    // The lists from their files; `complete` false when one could not be
    // read, so that what is missing is not cached.
    static std::shared_ptr<WordLists> parse(const Files &files, qsizetype mostCommonKept);
    bool complete = true;
};

// Reads the lists on a thread of its own, started by the first `start`: the
// global thread pool's threads also paint, and a read of a tenth of a
// second there would hold up a frame. The dictionary comes last: it takes
// most of the time and gives the fewest words, so the rest are offered
// before it is read.
class WordListsReader {
public:
    using Lists = std::shared_ptr<const WordLists>;
    using Dictionary = std::shared_ptr<const HunspellDictionary>;

    WordListsReader(WordLists::Files files, qsizetype mostCommonKept);
    // Waits for a read that has begun.
    ~WordListsReader();
    WordListsReader(const WordListsReader &) = delete;
    WordListsReader &operator=(const WordListsReader &) = delete;

    // Starts the read the first time. Every call gets a future of its own,
    // finished once everything is read: a QFuture runs only the last
    // continuation given to it, so a shared one would drop all but one.
    QFuture<void> start();
    // A future of its own, finished once all but the dictionary is read;
    // for a read that `start` began.
    QFuture<void> listsRead();
    // The lists once read; null before. Never waits.
    Lists lists() const;
    // The dictionary once read; null before, and when there is none.
    Dictionary dictionary() const;

private:
    struct State {
        mutable std::mutex mutex;
        Lists lists;
        Dictionary dictionary;
        bool done = false;
        std::vector<QPromise<void>> waitingLists, waitingAll;
    };
    // A future finished at once when `ready`, or else when `waiting` is.
    static QFuture<void> when(bool ready, std::vector<QPromise<void>> &waiting);

    WordLists::Files m_files;
    qsizetype m_mostCommonKept;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::thread m_thread;
};
