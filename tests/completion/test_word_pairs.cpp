// Arabic keyboard — word completion: which words follow which.
#include "completion/WordPairs.h"

#include <QTemporaryDir>
#include <QTest>

class TestWordPairs : public QObject {
    Q_OBJECT

private slots:
    void readsPairsAndDropsDamagedLines();
    void missingFileGivesNoPairs();
};

void TestWordPairs::readsPairsAndDropsDamagedLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pairs.txt"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        u"3 إلى اليمين\n2 إلى اليسار\nx على جانب\n0 على طرف\n2 على\n2 على  طرف\n4 من هنا\n"_qs
            .toUtf8());
    file.close();
    WordPairs pairs;
    QVERIFY(pairs.load(path));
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

QTEST_GUILESS_MAIN(TestWordPairs)
#include "test_word_pairs.moc"
