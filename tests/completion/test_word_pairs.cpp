// Arabic keyboard — word completion: which words follow which.
#include "completion/WordPairs.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// Reads a pairs file of these lines.
bool load(WordPairs &pairs, const QString &lines) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"pairs.txt"_qs));
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.toUtf8()) < 0)
        return false;
    file.close();
    return pairs.load(file.fileName());
}
} // namespace

class TestWordPairs : public QObject {
    Q_OBJECT

private slots:
    void readsPairsAndDropsDamagedLines();
    void missingFileGivesNoPairs();
    void aSpellingSeenOftenKeepsItsOwn_data();
    void aSpellingSeenOftenKeepsItsOwn();
    void aWordBehindWaOrFaTakesWhatFollowsItAlone_data();
    void aWordBehindWaOrFaTakesWhatFollowsItAlone();
};

void TestWordPairs::readsPairsAndDropsDamagedLines() {
    WordPairs pairs;
    QVERIFY(load(
        pairs,
        u"3 إلى اليمين\n2 إلى اليسار\nx على جانب\n0 على طرف\n2 على\n2 على  طرف\n4 من هنا\n"_qs));
    QCOMPARE(pairs.size(), 3);
    const WordPairs::Followers expected{{u"اليمين"_qs, 3}, {u"اليسار"_qs, 2}};
    QCOMPARE(pairs.after(u"إلى"), expected);
    // Typed without its hamza, the word before finds the same followers.
    QCOMPARE(pairs.after(u"الى"), expected);
    QVERIFY(pairs.after(u"على").empty());
    QVERIFY(pairs.after(u"اليمين").empty());
}

void TestWordPairs::missingFileGivesNoPairs() {
    WordPairs pairs;
    QVERIFY(!pairs.load(u"/nonexistent/pairs.txt"_qs));
    QCOMPARE(pairs.size(), 0);
    QVERIFY(pairs.after(u"من").empty());
}

void TestWordPairs::aSpellingSeenOftenKeepsItsOwn_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("first"); // what follows it most
    // "أن" and "إن" are two words, each seen often: each keeps its own.
    QTest::newRow("an") << u"أن"_qs << u"يكون"_qs;
    QTest::newRow("in") << u"إن"_qs << u"شاء"_qs;
    // "الى" is "إلى" misspelt, seen too seldom to tell: it gets all of them.
    QTest::newRow("ila misspelt") << u"الى"_qs << u"البيت"_qs;
    QTest::newRow("ila") << u"إلى"_qs << u"البيت"_qs;
    // Not seen at all, it gets what follows any spelling.
    QTest::newRow("an, bare") << u"ان"_qs << u"شاء"_qs;
}

void TestWordPairs::aSpellingSeenOftenKeepsItsOwn() {
    QFETCH(QString, previous);
    QFETCH(QString, first);
    WordPairs pairs;
    QVERIFY(load(pairs, u"90 إن شاء\n40 أن يكون\n30 أن تكون\n50 إلى البيت\n2 الى اليوم\n"_qs));
    QVERIFY(!pairs.after(previous).empty());
    const auto best =
        std::max_element(pairs.after(previous).cbegin(), pairs.after(previous).cend(),
                         [](const auto &a, const auto &b) { return a.second < b.second; });
    QCOMPARE(best->first, first);
}

void TestWordPairs::aWordBehindWaOrFaTakesWhatFollowsItAlone_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("first"); // what follows it most; empty: nothing
    QTest::newRow("wa") << u"وأنا"_qs << u"بخير"_qs;
    QTest::newRow("fa, typed without hamza") << u"فانا"_qs << u"بخير"_qs;
    QTest::newRow("wa and the article") << u"والبيت"_qs << u"كبير"_qs;
    QTest::newRow("seen itself, it keeps its own") << u"وأنت"_qs << u"كذلك"_qs;
    QTest::newRow("no other prefix is taken off") << u"بأنا"_qs << QString();
    QTest::newRow("nor a stem of two letters") << u"وهو"_qs << QString();
}

void TestWordPairs::aWordBehindWaOrFaTakesWhatFollowsItAlone() {
    QFETCH(QString, previous);
    QFETCH(QString, first);
    WordPairs pairs;
    QVERIFY(load(pairs, u"9 أنا بخير\n5 البيت كبير\n7 أنت بخير\n3 وأنت كذلك\n4 هو هنا\n"_qs));
    const WordPairs::Followers &got = pairs.after(previous);
    QCOMPARE(got.empty() ? QString() : got.front().first, first);
}

QTEST_GUILESS_MAIN(TestWordPairs)
#include "test_word_pairs.moc"
