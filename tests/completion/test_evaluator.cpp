// Arabic keyboard — the completion evaluator: its clicks on small texts.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestEvaluator : public QObject {
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void sampleText();
    void showsTheStripForEachPrefix();
    void tellsWhatEachWordCost();

private:
    // The last line of the evaluator's output on `text`, after `learn`.
    QString run(const QString &text, const QString &learn, const QString &textFile = QString());
    // Shared by all rows; each run writes over the files of the one before.
    QTemporaryDir m_dir;
};

// Opening for writing alone empties the file, so nothing of a longer earlier text remains.
static void write(const QString &path, const QString &text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

QString TestEvaluator::run(const QString &text, const QString &learn, const QString &textFile) {
    QStringList args{u"--dictionary"_qs,  QFINDTESTDATA("fixture/ar.dic"),
                     u"--frequencies"_qs, QFINDTESTDATA("fixture/frequency.txt"),
                     u"--pairs"_qs,       QFINDTESTDATA("fixture/pairs.txt")};
    if (!learn.isEmpty()) {
        write(m_dir.filePath(u"learn.txt"_qs), learn);
        args << u"--learn"_qs << m_dir.filePath(u"learn.txt"_qs);
    }
    QString path = textFile;
    if (path.isEmpty()) {
        path = m_dir.filePath(u"text.txt"_qs);
        write(path, text);
    }
    QProcess p;
    p.start(QStringLiteral(EVALUATOR), args << path);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n').last();
}

void TestEvaluator::counts_data() {
    QTest::addColumn<QString>("learn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Worked by hand from the fixture, whose most common word is "كتاب".
    QTest::newRow("a common word is offered before its first letter, and writes its space")
        << "" << u"كتاب كتاب\n"_qs << "chars=10 clicks_without=10 clicks_with=3 saved=70.0%";
    QTest::newRow("a dictionary word is clicked after its first letter")
        << "" << u"مدرسة"_qs << "chars=5 clicks_without=5 clicks_with=2 saved=60.0%";
    QTest::newRow("a change of layer costs a click each way")
        << "" << u"أب"_qs << "chars=2 clicks_without=4 clicks_with=4 saved=0.0%";
    QTest::newRow("a lam-alef pair is two characters")
        << "" << u"لا"_qs << "chars=2 clicks_without=2 clicks_with=2 saved=0.0%";
    // Tatweel: no key types it.
    QTest::newRow("a character no key types costs nothing")
        << "" << u"بـ\tب"_qs << "chars=2 clicks_without=2 clicks_with=2 saved=0.0%";
    QTest::newRow("kasratan and sukun are keys of the shift layer")
        << "" << u"بٍ مْ"_qs << "chars=5 clicks_without=8 clicks_with=8 saved=0.0%";
    QTest::newRow("CR LF is one Enter")
        << "" << u"ب\r\nب"_qs << "chars=3 clicks_without=3 clicks_with=3 saved=0.0%";
    QTest::newRow("a learned word is offered before its first letter")
        << u"زرافة "_qs << u"زرافة"_qs << "chars=5 clicks_without=5 clicks_with=1 saved=80.0%";
    QTest::newRow("a word written once is offered the second time")
        << "" << u"زرافة زرافة"_qs << "chars=11 clicks_without=11 clicks_with=7 saved=36.4%";
    QTest::newRow("a word clicked in the shift layer needs no change back")
        << "" << u"أحمد"_qs << "chars=4 clicks_without=6 clicks_with=3 saved=50.0%";
    QTest::newRow("harakat must match exactly")
        << "" << u"كِتاب"_qs << "chars=5 clicks_without=7 clicks_with=7 saved=0.0%";
}

void TestEvaluator::counts() {
    QFETCH(QString, learn);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(run(text, learn), expected);
}

// The text kept for it in the repository: the figures agree with each other
// and the suggestions save clicks on a text that repeats its words.
void TestEvaluator::sampleText() {
    const QString line = run(QString(), QString(), QFINDTESTDATA("sample.txt"));
    const QRegularExpression format(
        u"^chars=(\\d+) clicks_without=(\\d+) clicks_with=(\\d+) saved=(\\d+\\.\\d)%$"_qs);
    const auto m = format.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    const double chars = m.captured(1).toDouble(), without = m.captured(2).toDouble(),
                 with = m.captured(3).toDouble();
    // Changes of layer add clicks to the one that a character takes, so this count cannot fall
    // below the characters.
    QVERIFY(without >= chars);
    QVERIFY(with < without);
    // Works the percentage out again from the printed counts, rounded to one decimal as in the
    // output.
    QCOMPARE(m.captured(4), QString::number(100.0 * (1.0 - with / without), 'f', 1));
}

// One line a prefix, in the order given: the prefix, a tab, the strip's
// words best first; a prefix with nothing to offer still has its line.
void TestEvaluator::showsTheStripForEachPrefix() {
    QProcess p;
    p.start(QStringLiteral(EVALUATOR), {u"--dictionary"_qs, QFINDTESTDATA("fixture/ar.dic"),
                                        u"--frequencies"_qs, QFINDTESTDATA("fixture/frequency.txt"),
                                        u"--pairs"_qs, QFINDTESTDATA("fixture/pairs.txt"),
                                        u"--show"_qs, u"كت"_qs, u"قرأ "_qs, u"َ"_qs, u"مستشفي"_qs});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), u"كت\tكتاب كتب\n"
                                                           u"قرأ \tكتب كتلة كتاب كبير الكتاب\n"
                                                           u"َ\t\n"
                                                           u"مستشفي\tمستشفى\n"_qs);
}

// A line a word before the figures: its clicks, the letters typed before a
// suggestion finished it or "-", and the word; a sign between words is no
// word's, but the change of layer back from it (the Arabic comma is on the
// shift layer) is the next word's.
void TestEvaluator::tellsWhatEachWordCost() {
    write(m_dir.filePath(u"spent.txt"_qs), u"كتاب مدرسة، زرق"_qs);
    QProcess p;
    p.start(QStringLiteral(EVALUATOR),
            {u"--dictionary"_qs, QFINDTESTDATA("fixture/ar.dic"), u"--frequencies"_qs,
             QFINDTESTDATA("fixture/frequency.txt"), u"--pairs"_qs,
             QFINDTESTDATA("fixture/pairs.txt"), u"--spent"_qs, m_dir.filePath(u"spent.txt"_qs)});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    QCOMPARE(lines.mid(0, 3), (QStringList{u"1\t0\tكتاب"_qs, u"2\t1\tمدرسة"_qs, u"4\t-\tزرق"_qs}));
}

QTEST_GUILESS_MAIN(TestEvaluator)
#include "test_evaluator.moc"
