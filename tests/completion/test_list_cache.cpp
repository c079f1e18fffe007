// Arabic keyboard — word completion tests: the parsed word lists kept in the
// cache directory, and what the completer offers when that cache is wrong.
#include "Reports.h"
#include "completion/Completer.h"
#include "completion/ListCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>

namespace {

// A completer whose word lists are read.
struct Loaded : Completer {
    explicit Loaded(const Sources &sources) : Completer(sources) { prepare().waitForFinished(); }
};

// Prefixes that reach every list: the counts, the pairs, the dictionary's
// stems and the forms its suffix rules make.
const QStringList prefixes{u"ك"_qs,    u"كت"_qs,    u"مكت"_qs, u"مكتبت"_qs, u"كتابا"_qs,
                           u"قرأ "_qs, u"قرأ ك"_qs, u"ا"_qs,   u"مس"_qs,    u"مدرس"_qs};

QList<QStringList> offered(const Completer::Sources &sources) {
    Loaded completer(sources);
    QList<QStringList> out;
    for (const QString &prefix : prefixes)
        out.append(completer.suggestions(prefix));
    return out;
}

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool rewrite(const QString &path, const QByteArray &data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// What damages the cache (or its directory) once it was written.
using Fault = std::function<bool(const QString &cacheDir, const QString &sources)>;

// Every cache file of the directory, changed by `change`.
bool eachCache(const QString &cacheDir, const std::function<QByteArray(QByteArray)> &change) {
    const QStringList names = QDir(cacheDir).entryList(QDir::Files);
    if (names.size() != 2)
        return false;
    for (const QString &name : names) {
        const QString path = cacheDir + u'/' + name;
        if (!rewrite(path, change(contents(path))))
            return false;
    }
    return true;
}

} // namespace

class TestListCache : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sameWordsWhateverTheCache_data();
    void sameWordsWhateverTheCache();
    void readsTheCacheWhileItsFilesAreUnchanged();
    void livesInTheUserCacheDirectory();

private:
    Completer::Sources sources(bool cached = true) const {
        const QString dir = m_dir->filePath(u"lists"_qs);
        return {dir + u"/ar.dic"_qs,
                dir + u"/frequency.txt"_qs,
                QString(),
                dir + u"/pairs.txt"_qs,
                cached ? m_dir->filePath(u"cache"_qs) : QString(),
                QString()};
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestListCache::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir(u"lists"_qs));
    for (const QString &name : {u"ar.dic"_qs, u"ar.aff"_qs, u"frequency.txt"_qs, u"pairs.txt"_qs})
        QVERIFY(QFile::copy(QFINDTESTDATA(u"fixture/"_qs + name),
                            m_dir->filePath(u"lists/"_qs + name)));
}

void TestListCache::sameWordsWhateverTheCache_data() {
    QTest::addColumn<Fault>("fault");
    // Whether the next read writes the cache anew, whole.
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("intact") << Fault([](const QString &, const QString &) { return true; })
                            << false;
    QTest::newRow("missing") << Fault([](const QString &cache, const QString &) {
        return QDir(cache).removeRecursively();
    }) << true;
    QTest::newRow("empty") << Fault([](const QString &cache, const QString &) {
        return eachCache(cache, [](const QByteArray &) { return QByteArray(); });
    }) << true;
    QTest::newRow("truncated") << Fault([](const QString &cache, const QString &) {
        return eachCache(cache, [](const QByteArray &b) { return b.left(b.size() / 2); });
    }) << true;
    QTest::newRow("one byte short") << Fault([](const QString &cache, const QString &) {
        return eachCache(cache, [](const QByteArray &b) { return b.chopped(1); });
    }) << true;
    QTest::newRow("other format") << Fault([](const QString &cache, const QString &) {
        // The last byte of the mark at the start is the format's number.
        return eachCache(cache, [](QByteArray b) {
            b[7] = char(b[7] + 1);
            return b;
        });
    }) << true;
    QTest::newRow("a letter flipped") << Fault([](const QString &cache, const QString &) {
        // In "مستشفى", which both caches hold a letter a byte.
        return eachCache(cache, [](QByteArray b) {
            const qsizetype at = b.indexOf(QByteArray("\x45\x33\x2A\x34\x41"));
            if (at >= 0)
                b[at + 2] = char(b[at + 2] ^ 1);
            return at >= 0 ? b : QByteArray();
        });
    }) << true;
    QTest::newRow("a count past the end, checksum right")
        << Fault([](const QString &cache, const QString &) {
               // Made by the cache's own writer, with the key it was made
               // from: only the checks of each item stand in the way. The
               // count is the first of the lists' (their characters) and
               // the second of the dictionary's (its rules).
               return eachCache(cache, [](const QByteArray &b) {
                   quint32 keySize;
                   std::memcpy(&keySize, b.constData() + 16, 4);
                   const QByteArray key = b.mid(20, keySize);
                   QByteArray payload = b.mid(20 + keySize);
                   const bool dictionary = payload.startsWith(QByteArray("\1\0\0\0", 4));
                   const quint32 huge = 0xFFFFFFF0;
                   std::memcpy(payload.data() + (dictionary ? 4 : 0), &huge, 4);
                   const QString path = QDir::temp().filePath(u"arabickb-damaged.cache"_qs);
                   ListCache::write(path, key, payload);
                   const QByteArray damaged = contents(path);
                   QFile::remove(path);
                   return damaged;
               });
           })
        << true;
    QTest::newRow("a list changed") << Fault([](const QString &, const QString &lists) {
        QFile file(lists + u"/frequency.txt"_qs);
        return file.open(QIODevice::Append) && file.write("9 كتلة\n") > 0;
    }) << true;
    QTest::newRow("the suffix rules changed") << Fault([](const QString &, const QString &lists) {
        QFile file(lists + u"/ar.aff"_qs);
        return file.open(QIODevice::Append) && file.write("SFX A 0 ين .\n") > 0;
    }) << true;
    // A file where the directory would be: it can be neither read nor
    // written, as on a read-only or full disk.
    QTest::newRow("unwritable") << Fault([](const QString &cache, const QString &) {
        return QDir(cache).removeRecursively() && rewrite(cache, "not a directory");
    }) << false;
}

void TestListCache::sameWordsWhateverTheCache() {
    QFETCH(Fault, fault);
    QFETCH(bool, rebuilt);
    Reports reports; // a damaged cache is noted, not warned of
    const QString cache = sources().cacheDir;
    offered(sources()); // writes the cache
    QCOMPARE(QDir(cache).entryList(QDir::Files).size(), 2);
    QVERIFY(fault(cache, m_dir->filePath(u"lists"_qs)));
    const QByteArray before =
        contents(cache + u"/lists.cache"_qs) + contents(cache + u"/dictionary.cache"_qs);

    const QList<QStringList> plain = offered(sources(false));
    QVERIFY(!plain[0].isEmpty());
    QCOMPARE(offered(sources()), plain);
    // And from the cache it wrote, the same again.
    QCOMPARE(offered(sources()), plain);
    const QByteArray after =
        contents(cache + u"/lists.cache"_qs) + contents(cache + u"/dictionary.cache"_qs);
    QCOMPARE(after != before, rebuilt);
    QCOMPARE(reports.warnings(), QStringList());
}

void TestListCache::readsTheCacheWhileItsFilesAreUnchanged() {
    const QList<QStringList> plain = offered(sources(false));
    offered(sources());
    // Other words of the same size and time: only the cache still holds
    // the first ones.
    const QString counts = sources().frequencies;
    const QDateTime modified = QFileInfo(counts).lastModified();
    QByteArray other = contents(counts);
    other.replace("كتاب", "كتيب");
    QVERIFY(rewrite(counts, other));
    QFile file(counts);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(offered(sources(false)) != plain);
    QCOMPARE(offered(sources()), plain);
}

void TestListCache::livesInTheUserCacheDirectory() {
    qputenv("XDG_CACHE_HOME", m_dir->filePath(u"home-cache"_qs).toLocal8Bit());
    const Completer::Sources installed = Completer::installedSources();
    QCOMPARE(installed.cacheDir, m_dir->filePath(u"home-cache/arabic-keyboard"_qs));
    QCOMPARE(installed.parser, QCoreApplication::applicationFilePath());
}

QTEST_GUILESS_MAIN(TestListCache)
#include "test_list_cache.moc"
