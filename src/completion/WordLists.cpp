// Arabic keyboard — word completion: the word lists, read once on a thread
// of their own.
#include "completion/WordLists.h"

#include "completion/Count.h"
#include "completion/ListCache.h"
#include "completion/Log.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Changed whenever what a cache holds, or how, changes.
constexpr quint32 cacheFormat = 1;

// The key of one of the caches: its kind, the files it is made from and the
// parser; none when there is no cache.
std::optional<QByteArray> cacheKey(const WordLists::Files &files, const char *kind,
                                   const QStringList &sources, qint64 extra) {
    // Without a key the callers neither read a cache nor write one.
    if (files.cacheDir.isEmpty())
        return std::nullopt;
    ListCache::Writer what;
    what.u32(cacheFormat);
    what.bytes(kind);
    what.i64(extra);
    // The files handed to the key beside its text. An empty path goes into the text only, as there
    // is no file behind it.
    QStringList stamped;
    for (const QString &source : sources) {
        what.string(source); // an empty one is none, and stays so
        if (!source.isEmpty())
            stamped.append(source);
    }
    if (!files.parser.isEmpty())
        stamped.append(files.parser);
    return ListCache::key(stamped, what.data());
}

QString cachePath(const WordLists::Files &files, const char *kind) {
    return files.cacheDir + u'/' + QLatin1String(kind) + QStringLiteral(".cache");
}

// The lists read back from the cache, or nothing.
std::shared_ptr<WordLists> listsFromCache(QByteArrayView payload) {
    // Reads in the order `listsForCache` writes: the counted words, the most common ones, then the
    // pairs.
    auto lists = std::make_shared<WordLists>();
    ListCache::Reader in(payload);
    lists->frequent.restore(in);
    for (qsizetype n = in.count(8); n > 0; --n) {
        QString word = in.string();
        const int count = int(in.u32());
        lists->mostCommon.emplace_back(std::move(word), count);
    }
    lists->pairs.restore(in);
    // Failures on the way are not checked one by one but gathered in the reader. Bytes left over
    // also mean another layout. Null sends `read` to the files themselves.
    return in.ok() && in.atEnd() ? lists : nullptr;
}

// The learned words are left out: `read` takes them from their own file each time.
QByteArray listsForCache(const WordLists &lists) {
    ListCache::Writer out;
    lists.frequent.save(out);
    out.u32(quint32(lists.mostCommon.size()));
    for (const auto &[word, count] : lists.mostCommon) {
        out.string(word);
        out.u32(quint32(count));
    }
    lists.pairs.save(out);
    return out.data();
}

} // namespace

std::shared_ptr<const WordLists> WordLists::read(const Files &files, qsizetype mostCommonKept,
                                                 Later *later) {
    // The number kept is part of the key because the cached list of most common words was cut to
    // it: a cache made for 100 words cannot serve a call for 500.
    const std::optional<QByteArray> key =
        cacheKey(files, "lists", {files.frequencies, files.pairs}, mostCommonKept);
    std::shared_ptr<WordLists> lists;
    if (key)
        if (const std::optional<QByteArray> payload =
                ListCache::read(cachePath(files, "lists"), *key))
            lists = listsFromCache(*payload);
    // No cache directory, no usable payload and one that does not read back all end here, with the
    // files parsed afresh.
    if (!lists) {
        lists = parse(files, mostCommonKept);
        // A list left empty by a failed read must not be cached, or it would be served again once
        // the file is readable.
        if (key && lists->complete) {
            // Holds copies of the path and key and a share of the lists, as it may run after this
            // function has returned. The encoding is done inside it too, so that this cost is put
            // off with the write.
            Later write = [path = cachePath(files, "lists"), key = *key,
                           parsed = std::shared_ptr<const WordLists>(lists)] {
                ListCache::write(path, key, listsForCache(*parsed));
            };
            if (later)
                *later = std::move(write);
            else
                write();
        }
    }
    // Set whether the lists came from the cache or the files.
    if (!files.learned.isEmpty())
        lists->learned = std::make_shared<LearnedWords::File>(LearnedWords::read(files.learned));
    return lists;
}

std::shared_ptr<WordLists> WordLists::parse(const Files &files, qsizetype mostCommonKept) {
    auto lists = std::make_shared<WordLists>();
    QFile frequencies(files.frequencies);
    if (frequencies.open(QIODevice::ReadOnly)) {
        // Read whole and split in place: a line at a time costs several
        // times as much, and a pipe may have nothing yet when it is opened.
        const QString text = QString::fromUtf8(frequencies.readAll());
        // The pieces are views into `text`, so a word to be kept is copied, either by the index or
        // by toString.
        for (QStringView line : QStringView(text).tokenize(u'\n', Qt::SkipEmptyParts)) {
            // For files with Windows line ends: the carriage return would otherwise be part of the
            // word.
            if (line.endsWith(u'\r'))
                line.chop(1);
            const qsizetype space = line.indexOf(u' ');
            // A line needs a count before its first space: "1200 من" has the space at 4, so the
            // count is 1200 and the word starts at 5. A line without a space or with no positive
            // count is passed over.
            const int count = space > 0 ? Count::parse(line.left(space)) : 0;
            if (count <= 0)
                continue;
            const QStringView word = line.mid(space + 1);
            // Weights have 16 bits: a count of 70000 is held as 65535 here, while the list of most
            // common words keeps 70000.
            lists->frequent.add(word, quint16(std::min(count, 0xFFFF)));
            // Takes the first lines as they come, so it is the order of the file that makes these
            // the most common.
            if (qsizetype(lists->mostCommon.size()) < mostCommonKept)
                lists->mostCommon.emplace_back(word.toString(), count);
        }
    } else {
        qCWarning(lcCompletion, "cannot read the word counts %ls: %ls",
                  qUtf16Printable(files.frequencies), qUtf16Printable(frequencies.errorString()));
        // The pairs are still read, so one bad file costs only its own list.
        lists->complete = false;
    }
    lists->frequent.build();
    if (!files.pairs.isEmpty() && !lists->pairs.load(files.pairs)) {
        qCWarning(lcCompletion, "cannot read the word pairs %ls", qUtf16Printable(files.pairs));
        lists->complete = false;
    }
    return lists;
}

std::shared_ptr<const HunspellDictionary> WordLists::readDictionary(const Files &files,
                                                                    Later *later) {
    auto dictionary = std::make_shared<HunspellDictionary>();
    const QString &dicPath = files.dictionary;
    // With no path the result is an empty dictionary, not null.
    if (dicPath.isEmpty())
        return dictionary;
    QString aff = dicPath;
    // Only an ending is replaced: "ar.dic" gives "ar.aff", and a ".dic" earlier in the path stays.
    aff.replace(QRegularExpression(QStringLiteral("\\.dic$")), QStringLiteral(".aff"));
    // Both files are named in the key, so that a cache belongs to the pair of them.
    const std::optional<QByteArray> key = cacheKey(files, "dictionary", {dicPath, aff}, 0);
    if (key)
        if (const std::optional<QByteArray> payload =
                ListCache::read(cachePath(files, "dictionary"), *key)) {
            ListCache::Reader in(*payload);
            if (dictionary->restore(in) && in.atEnd())
                return dictionary;
            // A new one, so that nothing of the failed restore is left when the files are loaded.
            dictionary = std::make_shared<HunspellDictionary>();
        }
    if (!dictionary->load(dicPath, aff)) {
        qCWarning(lcCompletion, "cannot read the dictionary %ls with %ls", qUtf16Printable(dicPath),
                  qUtf16Printable(aff));
        // Returned before the cache is written, so a failed load is never kept.
        return dictionary;
    }
    if (key) {
        Later write = [path = cachePath(files, "dictionary"), key = *key,
                       parsed = std::shared_ptr<const HunspellDictionary>(dictionary)] {
            ListCache::Writer out;
            parsed->save(out);
            ListCache::write(path, key, out.data());
        };
        if (later)
            *later = std::move(write);
        else
            write();
    }
    return dictionary;
}

WordListsReader::WordListsReader(WordLists::Files files, qsizetype mostCommonKept)
    : m_files(std::move(files)), m_mostCommonKept(mostCommonKept) {}

// A thread still joinable when its object is destroyed ends the program, hence the join; a reader
// never started has none. The wait includes the cache writes, which the same thread does.
WordListsReader::~WordListsReader() {
    if (m_thread.joinable())
        m_thread.join();
}

// To be called with the state's mutex held, as both callers do: the reading thread swaps these
// vectors out under it.
QFuture<void> WordListsReader::when(bool ready, std::vector<QPromise<void>> &waiting) {
    if (ready)
        return QtFuture::makeReadyFuture();
    // The reference is good only until the vector grows again, so the future is taken from it at
    // once.
    QPromise<void> &promise = waiting.emplace_back();
    // Started here, so that a wait for it never finds it not yet begun.
    promise.start();
    return promise.future();
}

QFuture<void> WordListsReader::start() {
    // Held over both the test and the start of the thread, so that two calls at once cannot start
    // two reads.
    std::lock_guard lock(m_state->mutex);
    QFuture<void> future = when(m_state->done, m_state->waitingAll);
    // The thread stays joinable until the destructor joins it, so a later call only adds a waiter.
    // It works on copies and a share of the state, never on the reader itself.
    if (!m_thread.joinable() && !m_state->done)
        m_thread = std::thread([state = m_state, files = m_files, kept = m_mostCommonKept] {
            // Each hand-over outside the lock: a continuation may ask for
            // the lists again.
            const auto finish = [](std::vector<QPromise<void>> &promises) {
                for (QPromise<void> &p : promises)
                    p.finish();
            };
            // A cache is written once what it holds is handed over: the
            // words need not wait for the disk.
            WordLists::Later writeLists, writeDictionary;
            Lists lists = WordLists::read(files, kept, &writeLists);
            std::vector<QPromise<void>> waiting;
            {
                std::lock_guard held(state->mutex);
                // The lists are set and the waiters taken under one lock: a call to `listsRead`
                // either sees the lists or has its promise among those taken, and none is missed.
                state->lists = lists;
                waiting.swap(state->waitingLists);
            }
            finish(waiting);
            if (writeLists)
                writeLists();
            Dictionary dictionary = WordLists::readDictionary(files, &writeDictionary);
            {
                std::lock_guard held(state->mutex);
                state->dictionary = dictionary;
                state->done = true;
                // These promises are already finished; without this the swap would put them into
                // the state's vector.
                waiting.clear();
                waiting.swap(state->waitingAll);
            }
            finish(waiting);
            if (writeDictionary)
                writeDictionary();
        });
    return future;
}

QFuture<void> WordListsReader::listsRead() {
    // Starts nothing: asked before `start`, the future stays open until a read is begun.
    std::lock_guard lock(m_state->mutex);
    return when(m_state->lists != nullptr, m_state->waitingLists);
}

WordListsReader::Dictionary WordListsReader::dictionary() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->dictionary;
}

WordListsReader::Lists WordListsReader::lists() const {
    // The pointer is copied under the lock, so the caller's share does not depend on the reader's
    // life.
    std::lock_guard lock(m_state->mutex);
    return m_state->lists;
}
