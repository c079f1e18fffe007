// Arabic keyboard — word completion: what the completer offers for a prefix,
// and when.
#include "Reports.h"
#include "completion/Completer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// Whether two of the words differ only in harakat, shadda or tatweel.
static bool hasTwins(const QStringList &words) {
    QStringList bare;
    for (QString w : words) {
        w.remove(QRegularExpression(u"[\u064B-\u0652\u0640\u0670]"_qs));
        if (bare.contains(w))
            return true;
        bare.append(w);
    }
    return false;
}

// The row holds each word once, every word of `must` and none of `mustNot`.
static void expectRow(const QStringList &got, const QStringList &must, const QStringList &mustNot) {
    QVERIFY2(!hasTwins(got), qPrintable(got.join(u' ')));
    for (const QString &w : must)
        QVERIFY2(got.contains(w), qPrintable(w + u" not in: "_qs + got.join(u' ')));
    for (const QString &w : mustNot)
        QVERIFY2(!got.contains(w), qPrintable(w + u" in: "_qs + got.join(u' ')));
}

// A completer whose word lists are read, as the strip's is once they are.
struct Loaded : Completer {
    explicit Loaded(const Sources &sources) : Completer(sources) { prepare().waitForFinished(); }
};

class TestCompleter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void offers_data();
    void offers();
    void offersRealWordsOnly_data();
    void offersEverydayWords_data();
    void offersEverydayWords();
    void learnedWordsLeaveRoomForCommonOnes_data();
    void learnedWordsLeaveRoomForCommonOnes();
    void offersRealWordsOnly();
    void learnsFinishedWordsOnly_data();
    void learnsFinishedWordsOnly();
    void undoneChoiceIsUnlearned_data();
    void undoneChoiceIsUnlearned();
    void forgetsOneWord();
    void learnedWordsLastAcrossRuns();
    void learnedWordsAreWrittenAtQuit();
    void damagedLinesAreDropped();
    void forgettingRemovesEveryLearnedWord();
    void worksWithoutDictionary();
    void offersNothingUntilRead();
    void neverWaitsForTheRead();
    void readsTheLearnedWordsInTheBackground();
    void offersBeforeTheDictionaryIsRead();
    void readsInTheBackgroundWhenPrepared();
    void everyPrepareGetsItsOwnFuture();
    void findsTheDictionaryInTheDataDirectories_data();
    void findsTheDictionaryInTheDataDirectories();
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();

private:
    Completer::Sources sources(const QString &learned = QString()) const {
        return {QFINDTESTDATA("fixture/ar.dic"), QFINDTESTDATA("fixture/frequency.txt"), learned,
                QFINDTESTDATA("fixture/pairs.txt")};
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCompleter::init() {
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestCompleter::offers_data() {
    QTest::addColumn<QStringList>("learned");
    QTest::addColumn<QString>("written"); // written before, letter by letter
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("must");
    QTest::addColumn<QStringList>("mustNot");
    QTest::addColumn<QString>("first");

    const QStringList none;
    QTest::newRow("bare alef finds hamza above")
        << none << "" << u"احم"_qs << QStringList{u"أحمد"_qs} << none << "";
    QTest::newRow("bare alef finds hamza below")
        << none << "" << u"اسل"_qs << QStringList{u"إسلام"_qs} << none << "";
    QTest::newRow("hamza typed matches bare alef")
        << QStringList{u"امل"_qs} << "" << u"أم"_qs << QStringList{u"امل"_qs} << none << "";
    QTest::newRow("the spelling typed goes first: hamza")
        << QStringList{u"أمل"_qs, u"امل"_qs} << "" << u"أم"_qs << QStringList{u"امل"_qs} << none
        << u"أمل"_qs;
    QTest::newRow("the spelling typed goes first: bare alef")
        << QStringList{u"امل"_qs, u"أمل"_qs} << "" << u"ام"_qs << QStringList{u"أمل"_qs} << none
        << u"امل"_qs;
    QTest::newRow("yeh finds alef maksura")
        << none << "" << u"مستشفي"_qs << QStringList{u"مستشفى"_qs} << none << "";
    QTest::newRow("heh finds teh marbuta")
        << none << "" << u"مدرسه"_qs << QStringList{u"مدرسة"_qs} << none << "";
    QTest::newRow("harakat typed are ignored")
        << none << "" << u"كِتَا"_qs << QStringList{u"كتاب"_qs} << none << "";
    QTest::newRow("tatweel typed is ignored")
        << none << "" << u"كـتا"_qs << QStringList{u"كتاب"_qs} << none << "";
    QTest::newRow("a suffix rule's form that the counts have in another spelling")
        << none << "" << u"مكتبت"_qs << QStringList{u"مكتبتي"_qs} << none << "";
    QTest::newRow("a suffix rule's form alone is no word")
        << none << "" << u"كتابا"_qs << none << QStringList{u"كتابان"_qs} << "";
    QTest::newRow("a dictionary word alone is no word either")
        << none << "" << u"مستش"_qs << QStringList{u"مستشفى"_qs} << none << "";
    QTest::newRow("suffix rule keeps its condition")
        << none << "" << u"مكتب"_qs << QStringList{u"مكتبة"_qs} << QStringList{u"مكتبةان"_qs} << "";
    QTest::newRow("wa and the article before a stem")
        << none << "" << u"والك"_qs << QStringList{u"والكتاب"_qs} << none << "";
    QTest::newRow("li swallows the article's alef")
        << none << "" << u"للك"_qs << QStringList{u"للكتاب"_qs}
        << QStringList{u"لالكتاب"_qs, u"للالكتاب"_qs} << "";
    QTest::newRow("li never stands before the article")
        << none << "" << u"لالك"_qs << none << QStringList{u"لالكتاب"_qs} << "";
    QTest::newRow("wa before a word with the article")
        << none << "" << u"والكت"_qs << QStringList{u"والكتاب"_qs} << QStringList{u"والالكتاب"_qs}
        << "";
    QTest::newRow("the article is not doubled")
        << none << "" << u"والال"_qs << none << QStringList{u"والالكتاب"_qs} << "";
    QTest::newRow("prefix written as typed, harakat and all")
        << none << "" << u"وَالك"_qs << QStringList{u"وَالكتاب"_qs} << none << "";
    QTest::newRow("fa before a learned word")
        << QStringList{u"زرافة"_qs} << "" << u"فزر"_qs << QStringList{u"فزرافة"_qs} << none << "";
    // ك goes before a noun: one the user wrote with the article too.
    QTest::newRow("a learned word behind a prefix after a common whole word")
        << QStringList{u"تلوين"_qs, u"التلوين"_qs} << "" << u"كت"_qs << QStringList{u"كتلوين"_qs}
        << none << u"كتاب"_qs;
    QTest::newRow("ka before a learned word never with the article")
        << QStringList{u"تريد"_qs} << "" << u"كت"_qs << none << QStringList{u"كتريد"_qs} << "";
    QTest::newRow("learned word before a common one")
        << QStringList{u"كتيب"_qs} << "" << u"كت"_qs << QStringList{u"كتاب"_qs} << none
        << u"كتيب"_qs;
    QTest::newRow("common word before dictionary word")
        << none << "" << u"مك"_qs << QStringList{u"مكتبة"_qs} << none << u"مكتبه"_qs;
    QTest::newRow("more uses rank higher") << QStringList{u"كتيب"_qs, u"كتلة"_qs, u"كتلة"_qs} << ""
                                           << u"كت"_qs << none << none << u"كتلة"_qs;
    QTest::newRow("the word typed is not offered again")
        << none << "" << u"مكتبه"_qs << QStringList{u"مكتبة"_qs} << QStringList{u"مكتبه"_qs} << "";
    QTest::newRow("only words with that start")
        << none << "" << u"كت"_qs << none << QStringList{u"مكتبة"_qs} << "";
    QTest::newRow("after a space, the next word, not the word before")
        << none << "" << u"كتا "_qs << QStringList{u"كتاب"_qs} << QStringList{u"كتابان"_qs}
        << u"كتاب"_qs;
    QTest::newRow("nothing for harakat alone")
        << none << "" << u"َ"_qs << none << QStringList{u"كتاب"_qs} << "";
    QTest::newRow("at the start, the most common words")
        << none << ""
        << "" << QStringList{u"كبير"_qs} << none << u"كتاب"_qs;
    QTest::newRow("after a space, the word that followed the word before")
        << none << u"قرأ الكتاب وكتب الدرس "_qs << u"قرأ "_qs << none << none << u"الكتاب"_qs;
    QTest::newRow("after a sign, the most used words")
        << QStringList{u"زرافة"_qs, u"زرافة"_qs} << "" << u"زرق، "_qs << none << none
        << u"زرافة"_qs;
    QTest::newRow("a word that followed the word before goes first")
        << none << u"قرأ كتابا ثم كتب كتيبا "_qs << u"قرأ كت"_qs << QStringList{u"كتيبا"_qs} << none
        << u"كتابا"_qs;
    QTest::newRow("the article needs a known form with it")
        << QStringList{u"فيه"_qs} << "" << u"الفي"_qs << none << QStringList{u"الفيه"_qs} << "";
    QTest::newRow("a common word that follows the word before goes first")
        << none << "" << u"قرأ كت"_qs << QStringList{u"كتاب"_qs} << none << u"كتب"_qs;
    QTest::newRow("the word before matches folded")
        << none << "" << u"قرا كت"_qs << none << none << u"كتب"_qs;
    QTest::newRow("a sign breaks the pair")
        << none << "" << u"قرأ، كت"_qs << none << none << u"كتاب"_qs;
    QTest::newRow("after a space, what commonly follows the word before")
        << none << "" << u"قرأ "_qs << QStringList{u"كتاب"_qs} << none << u"كتب"_qs;
    QTest::newRow("a learned word that commonly follows the word before goes first")
        << QStringList{u"كتلة"_qs, u"كتيب"_qs} << "" << u"قرأ كت"_qs << none << none << u"كتلة"_qs;
    QTest::newRow("the user's own word stays above the common pair")
        << QStringList{u"كتيب"_qs, u"كتيب"_qs, u"كتيب"_qs} << "" << u"قرأ كت"_qs
        << QStringList{u"كتب"_qs} << none << u"كتيب"_qs;
    QTest::newRow("a word written once yields to the common pair")
        << QStringList{u"كتيب"_qs} << "" << u"قرأ كت"_qs << QStringList{u"كتيب"_qs} << none
        << u"كتب"_qs;
    QTest::newRow("a word written once goes before rarer common words")
        << QStringList{u"كتيب"_qs} << "" << u"كت"_qs << QStringList{u"كتاب"_qs} << none
        << u"كتيب"_qs;
    QTest::newRow("after a word, what follows it before the user's most used")
        << QStringList{u"زرافة"_qs, u"زرافة"_qs, u"زرافة"_qs} << "" << u"قرأ "_qs
        << QStringList{u"كتب"_qs, u"كتلة"_qs, u"زرافة"_qs} << none << u"كتب"_qs;
    QTest::newRow("of learned words, the one common in prose goes first")
        << QStringList{u"كتاب"_qs, u"كتيب"_qs} << "" << u"كت"_qs << none << none << u"كتاب"_qs;
    QTest::newRow("the future's sin before a verb")
        << QStringList{u"يكتب"_qs} << "" << u"سيك"_qs << QStringList{u"سيكتب"_qs} << none << "";
    QTest::newRow("wa and the future's sin before a verb")
        << QStringList{u"تكتب"_qs} << "" << u"وستك"_qs << QStringList{u"وستكتب"_qs} << none << "";
    QTest::newRow("the future's sin never before a noun")
        << QStringList{u"كتيب"_qs} << "" << u"سك"_qs << none << QStringList{u"سكتيب"_qs} << "";
    QTest::newRow("spellings that differ in harakat are one word, as written most")
        << QStringList{u"كتابًا"_qs, u"كتابا"_qs, u"كتابًا"_qs} << "" << u"كتا"_qs
        << QStringList{u"كتابًا"_qs} << QStringList{u"كتابا"_qs} << "";
    QTest::newRow("spellings that differ in shadda are one word, the user's first")
        << QStringList{u"كتّب"_qs} << "" << u"كت"_qs << QStringList{u"كتّب"_qs}
        << QStringList{u"كتب"_qs} << "";
    QTest::newRow("a pronoun after a counted stem")
        << none << "" << u"كتابه"_qs << QStringList{u"كتابها"_qs, u"كتابهم"_qs}
        << QStringList{u"كتابهه"_qs} << "";
    QTest::newRow("a pronoun after the stem typed")
        << none << "" << u"كتاب"_qs << QStringList{u"كتابي"_qs} << none << "";
    QTest::newRow("a pronoun after a learned stem, teh marbuta written teh")
        << QStringList{u"زرافة"_qs} << "" << u"زرافت"_qs << QStringList{u"زرافتي"_qs, u"زرافتها"_qs}
        << QStringList{u"زرافةي"_qs} << u"زرافته"_qs;
    QTest::newRow("a prefix, a stem and a pronoun")
        << none << "" << u"وكتابه"_qs << QStringList{u"وكتابها"_qs} << none << "";
    QTest::newRow("no pronoun after the article")
        << none << "" << u"الكتابه"_qs << none << QStringList{u"الكتابها"_qs, u"الكتابهم"_qs} << "";
    QTest::newRow("no pronoun after a particle")
        << QStringList{u"لا"_qs, u"هذا"_qs} << "" << u"ه"_qs << none
        << QStringList{u"هذاه"_qs, u"هذاها"_qs} << "";
    QTest::newRow("no pronoun after a word that has one")
        << QStringList{u"كتابهم"_qs} << "" << u"كتابهم"_qs << none
        << QStringList{u"كتابهمه"_qs, u"كتابهمي"_qs} << "";
    // Spellings of hamza or alef maksura that are one word: once, in the
    // dictionary's spelling, or in the user's own.
    QTest::newRow("two hamza spellings, once, as the dictionary has it")
        << none << "" << u"اح"_qs << QStringList{u"أحمد"_qs} << QStringList{u"احمد"_qs} << "";
    QTest::newRow("two spellings of alef maksura, once, as the dictionary has it")
        << none << "" << u"مستش"_qs << QStringList{u"مستشفى"_qs} << QStringList{u"مستشفي"_qs} << "";
    QTest::newRow("two hamza spellings, once, as the user writes it")
        << QStringList{u"احمد"_qs} << "" << u"أح"_qs << QStringList{u"احمد"_qs}
        << QStringList{u"أحمد"_qs} << "";
    QTest::newRow("another spelling of the word typed, when it is the dictionary's")
        << none << "" << u"احمد"_qs << QStringList{u"أحمد"_qs} << none << "";
    QTest::newRow("no other spelling of the word typed in the user's spelling")
        << QStringList{u"أمل"_qs} << "" << u"أمل"_qs << none << QStringList{u"امل"_qs} << "";
    // No prefix before a preposition, a particle or a pronoun.
    QTest::newRow("no prefix before a preposition")
        << QStringList{u"إلى"_qs, u"إلهام"_qs} << "" << u"بإل"_qs << QStringList{u"بإلهام"_qs}
        << QStringList{u"بإلى"_qs} << "";
    QTest::newRow("no prefix before a pronoun") << QStringList{u"هو"_qs, u"هي"_qs} << "" << u"كه"_qs
                                                << none << QStringList{u"كهو"_qs, u"كهي"_qs} << "";
    QTest::newRow("wa and fa before a pronoun") << QStringList{u"هو"_qs, u"أنا"_qs} << ""
                                                << u"وه"_qs << QStringList{u"وهو"_qs} << none << "";
    QTest::newRow("the word at the end of the text")
        << none << "" << u"مدرسة احم"_qs << QStringList{u"أحمد"_qs} << QStringList{u"مدرسة"_qs}
        << "";
}

void TestCompleter::offers() {
    QFETCH(QStringList, learned);
    QFETCH(QString, written);
    QFETCH(QString, text);
    QFETCH(QStringList, must);
    QFETCH(QStringList, mustNot);
    QFETCH(QString, first);

    Loaded engine(sources());
    for (const QString &w : learned)
        engine.learn(w);
    for (qsizetype i = 0; i <= written.size(); ++i)
        engine.observe(QStringView(written).left(i));
    const QStringList got = engine.suggestions(text);
    QVERIFY2(got.size() <= Completer::maxSuggestions, qPrintable(got.join(u' ')));
    expectRow(got, must, mustNot);
    if (!first.isEmpty()) {
        QVERIFY(!got.isEmpty());
        QCOMPARE(got.first(), first);
    }
}

// With Debian's Arabic dictionary and the built-in counts: what a user met,
// words the suffix rules make that nobody writes, and the same word twice.
void TestCompleter::offersRealWordsOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("mustNot");

    QTest::newRow("ahmad") << u"احمد"_qs << QStringList{u"احمدن"_qs, u"احمدا"_qs};
    QTest::newRow("shukr") << u"شكر"_qs << QStringList{u"شكرن"_qs};
    QTest::newRow("hubb") << u"حب"_qs << QStringList{u"حبين"_qs};
    QTest::newRow("hubbi") << u"حبي"_qs << QStringList{u"حبين"_qs, u"حبيا"_qs};
    QTest::newRow("al-hamd") << u"الحمد"_qs
                             << QStringList{u"الحمدن"_qs, u"الحمدا"_qs, u"الحمدل"_qs,
                                            u"الحمدلة"_qs};
    QTest::newRow("marhab") << u"مرحب"_qs << QStringList{u"مرحبن"_qs, u"مرحبت"_qs};
    QTest::newRow("fa-sa-yak") << u"فسيك"_qs << QStringList{u"فسيكن"_qs};
    QTest::newRow("sa-yu") << u"سي"_qs << QStringList{u"سيئكرّر"_qs};
    QTest::newRow("ah") << u"اح"_qs << QStringList{u"احم"_qs, u"إحم"_qs};
    QTest::newRow("ih") << u"إح"_qs << QStringList{u"احم"_qs, u"إحم"_qs};
    QTest::newRow("islam") << u"اسلا"_qs
                           << QStringList{u"أسلاء"_qs, u"أسلاب"_qs, u"إسلاب"_qs, u"اسلام"_qs};
    // One word in two spellings, web misspellings, words glued together and
    // a prefix before a particle: what a user met.
    QTest::newRow("ahm") << u"احم"_qs << QStringList{u"احمد"_qs, u"احمر"_qs};
    QTest::newRow("shukr: a madda for tanween alef") << u"شكر"_qs << QStringList{u"شكرآ"_qs};
    QTest::newRow("al-hamd: glued to the name of God")
        << u"الحمد"_qs << QStringList{u"الحمدالله"_qs, u"الحمدلله"_qs};
    QTest::newRow("in sha: glued to the name of God")
        << u"إن شاء"_qs << QStringList{u"شاءالله"_qs, u"شاءلله"_qs};
    QTest::newRow("insh: glued") << u"انش"_qs << QStringList{u"انشاءالله"_qs, u"انشالله"_qs};
    QTest::newRow("habibi: teh for teh marbuta") << u"حبي"_qs << QStringList{u"حبيبت"_qs};
    QTest::newRow("kitab: teh for teh marbuta") << u"كتاب"_qs << QStringList{u"كتابت"_qs};
    QTest::newRow("marh: heh for teh marbuta") << u"مرح"_qs << QStringList{u"مرحله"_qs};
    QTest::newRow("mudarris: heh for teh marbuta") << u"مدرس"_qs << QStringList{u"مدرسه"_qs};
    QTest::newRow("bi before a preposition") << u"بال"_qs << QStringList{u"بإلى"_qs};
    // ب and ك before a verb.
    QTest::newRow("ka-turid") << u"كت"_qs << QStringList{u"كتريد"_qs, u"كترد"_qs};
    QTest::newRow("ka-tur") << u"كتر"_qs << QStringList{u"كتريد"_qs, u"كترسل"_qs, u"كترجع"_qs};
    QTest::newRow("bi-turid") << u"بت"_qs << QStringList{u"بتريد"_qs, u"بتعرف"_qs};
    QTest::newRow("ka-yajib") << u"كي"_qs << QStringList{u"كيجب"_qs};
    QTest::newRow("wa-bi-turid") << u"وبت"_qs << QStringList{u"وبتريد"_qs};
    // The same word twice, differing only in harakat or shadda.
    QTest::newRow("kull") << u"ك"_qs << QStringList();
    QTest::newRow("kul") << u"كل"_qs << QStringList();
    QTest::newRow("shukran") << u"شك"_qs << QStringList();
    QTest::newRow("madrasa") << u"مدرس"_qs << QStringList();
    QTest::newRow("slavic") << u"السلاف"_qs << QStringList();
}

void TestCompleter::offersRealWordsOnly() {
    QFETCH(QString, text);
    QFETCH(QStringList, mustNot);
    const QString dictionary = u"/usr/share/hunspell/ar.dic"_qs;
    if (!QFile::exists(dictionary))
        QSKIP("Debian's hunspell-ar is not installed");
    Loaded engine(
        {dictionary, u":/completion/frequency.txt"_qs, QString(), u":/completion/pairs.txt"_qs});
    const QStringList got = engine.suggestions(text);
    expectRow(got, {}, mustNot);
}

// With the built-in counts alone: common words of everyday writing are
// there, before the vocabulary of software, and so are their forms with an
// attached pronoun and the words a sentence begins with.
void TestCompleter::offersEverydayWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("must");
    QTest::addColumn<QStringList>("mustNot");

    QTest::newRow("muhammad") << u"محم"_qs << QStringList{u"محمد"_qs} << QStringList();
    QTest::newRow("islam") << u"اسلا"_qs << QStringList{u"إسلام"_qs} << QStringList();
    QTest::newRow("ahmad") << u"احمد"_qs << QStringList{u"أحمد"_qs} << QStringList();
    QTest::newRow("ahm, in the standard spellings")
        << u"احم"_qs << QStringList{u"أحمد"_qs, u"أحمر"_qs} << QStringList{u"احمد"_qs, u"احمر"_qs};
    QTest::newRow("the pronoun heh beside teh marbuta")
        << u"كتاب"_qs << QStringList{u"كتابة"_qs, u"كتابه"_qs} << QStringList{u"كتابت"_qs};
    QTest::newRow("particles in two hamza spellings are two words")
        << u"إ"_qs << QStringList{u"إن"_qs, u"أن"_qs, u"إلى"_qs} << QStringList();
    QTest::newRow("fa before a pronoun and a particle")
        << u"فأ"_qs << QStringList{u"فأنا"_qs, u"فإن"_qs} << QStringList();
    QTest::newRow("the name of God behind a prefix")
        << u"بال"_qs << QStringList{u"بالله"_qs} << QStringList{u"بإلى"_qs};
    QTest::newRow("wa-al-k") << u"والك"_qs << QStringList()
                             << QStringList{u"والكورية"_qs, u"والكانا"_qs, u"والكايكوس"_qs};
    QTest::newRow("their resources") << u"موارده"_qs << QStringList{u"مواردها"_qs} << QStringList();
    QTest::newRow("their book") << u"كتابه"_qs << QStringList{u"كتابهم"_qs} << QStringList();
    QTest::newRow("our house") << u"بيتن"_qs << QStringList{u"بيتنا"_qs} << QStringList();
    QTest::newRow("his school") << u"مدرست"_qs << QStringList{u"مدرسته"_qs} << QStringList();
    // What a sentence begins with, at the start and after a sign.
    QTest::newRow("the first word")
        << QString() << QStringList{u"هل"_qs, u"أنا"_qs} << QStringList{u"على"_qs};
    QTest::newRow("after a full stop")
        << u"تمام. "_qs << QStringList{u"هل"_qs, u"أنا"_qs} << QStringList{u"على"_qs};
    QTest::newRow("after a question mark, a letter typed")
        << u"كيف حالك؟ ش"_qs << QStringList{u"شكرا"_qs} << QStringList();
}

void TestCompleter::offersEverydayWords() {
    QFETCH(QString, text);
    QFETCH(QStringList, must);
    QFETCH(QStringList, mustNot);
    Loaded engine(
        {QString(), u":/completion/frequency.txt"_qs, QString(), u":/completion/pairs.txt"_qs});
    const QStringList got = engine.suggestions(text);
    expectRow(got, must, mustNot);
}

// With the built-in counts: the forms of a learned word with a pronoun, and
// the user's most used words after a word, do not push the common words out
// of the row.
void TestCompleter::learnedWordsLeaveRoomForCommonOnes_data() {
    QTest::addColumn<QStringList>("learned");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("must");

    QTest::newRow("a learned stem's pronoun forms")
        << QStringList{u"أر"_qs} << u"أر"_qs << QStringList{u"أريد"_qs, u"أرجو"_qs};
    QTest::newRow("after a word, what follows it")
        << QStringList{u"زرافة"_qs, u"زرافة"_qs, u"زرافة"_qs, u"زرافة"_qs, u"زرافة"_qs} << u"إن "_qs
        << QStringList{u"شاء"_qs};
}

void TestCompleter::learnedWordsLeaveRoomForCommonOnes() {
    QFETCH(QStringList, learned);
    QFETCH(QString, text);
    QFETCH(QStringList, must);
    Loaded engine(
        {QString(), u":/completion/frequency.txt"_qs, QString(), u":/completion/pairs.txt"_qs});
    for (const QString &w : learned)
        engine.learn(w);
    const QStringList got = engine.suggestions(text);
    for (const QString &w : must)
        QVERIFY2(got.contains(w), qPrintable(w + u" not in: "_qs + got.join(u' ')));
}

void TestCompleter::learnsFinishedWordsOnly_data() {
    QTest::addColumn<QStringList>("steps"); // the text before the caret, one observation each
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("learned");
    // Whether the last step was written where the caret stood, as a chosen
    // word is; otherwise the caret may have moved.
    QTest::addColumn<bool>("written");

    QTest::newRow("a space ends a word")
        << QStringList{u"ز"_qs, u"زر"_qs, u"زرق"_qs, u"زرق "_qs} << u"زرق"_qs << true << false;
    QTest::newRow("a comma ends a word")
        << QStringList{u"زر"_qs, u"زرق"_qs, u"زرق،"_qs} << u"زرق"_qs << true << false;
    QTest::newRow("a chosen suggestion ends a word")
        << QStringList{u"زر"_qs, u"زرقاء "_qs} << u"زرقاء"_qs << true << true;
    QTest::newRow("an unfinished word is not learned")
        << QStringList{u"زر"_qs, u"زرق"_qs} << u"زرق"_qs << false << false;
    QTest::newRow("moving the caret past a word learns nothing")
        << QStringList{u""_qs, u"زرق "_qs} << u"زرق"_qs << false << false;
    QTest::newRow("deleting back to a space learns nothing")
        << QStringList{u"زرق ب"_qs, u"زرق "_qs} << u"زرق"_qs << false << false;
    QTest::newRow("a word chosen between words")
        << QStringList{u"زرق "_qs, u"زرق زرقاء "_qs} << u"زرقاء"_qs << true << true;
    QTest::newRow("a word chosen at the start of the text")
        << QStringList{u""_qs, u"زرقاء "_qs} << u"زرقاء"_qs << true << true;
}

void TestCompleter::learnsFinishedWordsOnly() {
    QFETCH(QStringList, steps);
    QFETCH(QString, word);
    QFETCH(bool, learned);
    QFETCH(bool, written);

    Loaded engine(sources());
    for (const QString &text : steps)
        engine.observe(text, 0,
                       written && &text == &steps.last() ? Completer::Change::WrittenAtCaret
                                                         : Completer::Change::Unknown);
    QCOMPARE(engine.suggestions(word.left(1)).contains(word), learned);
}

void TestCompleter::undoneChoiceIsUnlearned_data() {
    QTest::addColumn<QStringList>("before"); // learned before
    // The text before the caret, one observation each; one starting with
    // "*" is a word chosen, written at the caret.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("uses"); // of زرافة, after

    QTest::newRow("a choice undone at once")
        << QStringList() << QStringList{u"قرأ زر"_qs, u"*قرأ زرافة "_qs, u"قرأ زر"_qs} << 0;
    QTest::newRow("a choice, looked at again unchanged, then undone")
        << QStringList()
        << QStringList{u"قرأ زر"_qs, u"*قرأ زرافة "_qs, u"قرأ زرافة "_qs, u"قرأ زر"_qs} << 0;
    QTest::newRow("a choice, then more writing")
        << QStringList() << QStringList{u"قرأ زر"_qs, u"*قرأ زرافة "_qs, u"قرأ زرافة ك"_qs} << 1;
    QTest::newRow("a choice undone after more writing")
        << QStringList()
        << QStringList{u"قرأ زر"_qs, u"*قرأ زرافة "_qs, u"قرأ زرافة ك"_qs, u"قرأ زر"_qs} << 1;
    QTest::newRow("a word typed out, then deleted back")
        << QStringList() << QStringList{u"زرافة"_qs, u"زرافة "_qs, u"زرافة"_qs} << 1;
    QTest::newRow("what was learned before stays")
        << QStringList{u"زرافة"_qs, u"زرافة"_qs} << QStringList{u"زر"_qs, u"*زرافة "_qs, u"زر"_qs}
        << 2;
}

void TestCompleter::undoneChoiceIsUnlearned() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(int, uses);
    const QString path = m_dir->filePath(u"learned.txt"_qs);
    {
        Loaded engine(sources(path));
        for (const QString &w : before)
            engine.learn(w);
        for (const QString &step : steps)
            engine.observe(step.startsWith(u'*') ? step.mid(1) : step, 0,
                           step.startsWith(u'*') ? Completer::Change::WrittenAtCaret
                                                 : Completer::Change::Unknown);
        QCOMPARE(engine.suggestions(u"زر"_qs).contains(u"زرافة"_qs), uses > 0);
    }
    LearnedWords stored(path);
    QCOMPARE(stored.count(u"زرافة"_qs), uses);
    // Nor is the pair learned with it kept.
    if (uses == 0)
        QCOMPARE(stored.countAfter(u"قرأ"_qs, u"زرافة"_qs), 0);
}

void TestCompleter::forgetsOneWord() {
    const QString path = m_dir->filePath(u"learned.txt"_qs);
    Loaded engine(sources(path));
    engine.learn(u"زرافة"_qs);
    engine.learn(u"زرقاء"_qs);
    engine.forget(u"زرافة"_qs);
    QCOMPARE(engine.suggestions(u"زر"_qs), QStringList{u"زرقاء"_qs});
}

void TestCompleter::learnedWordsLastAcrossRuns() {
    const QString path = m_dir->filePath(u"data/learned.txt"_qs);
    {
        Completer engine(sources(path));
        for (qsizetype i = 0; i <= 12; ++i)
            engine.observe(QStringView(u"زرق زرافة ").left(i));
    }
    QVERIFY(QFile::exists(path));
    // What the user wrote is nobody else's to read.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    Loaded again(sources(path));
    QCOMPARE(again.suggestions(u"زرا"_qs).value(0), u"زرافة"_qs);
    QCOMPARE(again.suggestions(u"زرق "_qs).value(0), u"زرافة"_qs);
}

void TestCompleter::learnedWordsAreWrittenAtQuit() {
    // A quitting program deletes no window, so the engine outlives the
    // event loop: the word must be on disk when the loop ends, not later.
    const QString path = m_dir->filePath(u"learned.txt"_qs);
    Completer engine(sources(path));
    engine.learn(u"زرافة"_qs);
    QVERIFY(!QFile::exists(path));
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCOMPARE(QCoreApplication::exec(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), u"1\tزرافة\n"_qs);
}

void TestCompleter::damagedLinesAreDropped() {
    const QString path = m_dir->filePath(u"learned.txt"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"3\tزرافة\nx\tزرق\n-2\tزرع\n\t\n4\tزرد\t\n2\tزرافة\tزرق\n"_qs.toUtf8());
    file.close();
    Reports reports;
    Loaded engine(sources(path));
    QCOMPARE(engine.suggestions(u"زر"_qs), QStringList{u"زرافة"_qs});
    QCOMPARE(engine.suggestions(u"زرافة "_qs).value(0), u"زرق"_qs);
    // Dropped, but not unnoticed: a damaged file is told of once.
    QCOMPARE(reports.warnings().size(), 1);
    QVERIFY2(reports.warnings()[0].contains(u"4 damaged lines"_qs),
             qPrintable(reports.warnings()[0]));
}

void TestCompleter::forgettingRemovesEveryLearnedWord() {
    const QString path = m_dir->filePath(u"learned.txt"_qs);
    Loaded engine(sources(path));
    engine.learn(u"زرافة"_qs);
    engine.learn(u"كتيب"_qs);
    engine.forget();
    QVERIFY(!engine.suggestions(u"زر"_qs).contains(u"زرافة"_qs));
    QCOMPARE(engine.suggestions(u"كت"_qs).value(0), u"كتاب"_qs);
    QVERIFY(!Loaded(sources(path)).suggestions(u"زر"_qs).contains(u"زرافة"_qs));
}

void TestCompleter::worksWithoutDictionary() {
    Reports reports; // the missing dictionary is, see reportsWhatCannotBeRead
    Loaded engine({m_dir->filePath(u"missing.dic"_qs), QFINDTESTDATA("fixture/frequency.txt"),
                   QString(), QString()});
    QCOMPARE(engine.suggestions(u"كب"_qs), QStringList{u"كبير"_qs});
    QCOMPARE(engine.dictionarySize(), 0);
}

void TestCompleter::offersNothingUntilRead() {
    Completer engine(sources());
    QVERIFY(!engine.isLoaded());
    engine.observe(u"كتاب"_qs);
    QVERIFY(!engine.isLoaded());
    // Asking reads nothing: only prepare() starts the read.
    QVERIFY(engine.suggestions(u"كت"_qs).isEmpty());
    QVERIFY(engine.suggestions(u""_qs).isEmpty());
    QVERIFY(!engine.isLoaded());
    QCOMPARE(engine.dictionarySize(), 0);
    engine.prepare().waitForFinished();
    QVERIFY(engine.isLoaded());
    QCOMPARE(engine.dictionarySize(), 6);
    QCOMPARE(engine.suggestions(u"كت"_qs).value(0), u"كتاب"_qs);
}

void TestCompleter::neverWaitsForTheRead() {
    // The word counts come through a pipe, whose opening waits for this test
    // to open its other end: until then the read cannot end. A request that
    // waited for it would hang here.
    const QString pipe = m_dir->filePath(u"counts"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Completer engine({QFINDTESTDATA("fixture/ar.dic"), pipe, QString(), QString()});
    QFuture<void> reading = engine.prepare();
    QVERIFY(engine.suggestions(u"مكت"_qs).isEmpty());
    QVERIFY(!engine.isLoaded());
    QCOMPARE(engine.dictionarySize(), 0);
    QVERIFY(!reading.isFinished());
    {
        // Written and closed: the read finds its counts, and goes on.
        QFile counts(pipe);
        QVERIFY(counts.open(QIODevice::WriteOnly));
        counts.write(u"1 مكتبه\n"_qs.toUtf8());
    }
    reading.waitForFinished();
    QVERIFY(engine.isLoaded());
    QVERIFY(engine.suggestions(u"مكت"_qs).contains(u"مكتبة"_qs));
}

void TestCompleter::readsTheLearnedWordsInTheBackground() {
    // A learned-words file of many megabytes takes a while to read: with
    // the word lists, never on the thread that asks. Here it comes through
    // a pipe, whose read cannot end before this test writes into it.
    const QString pipe = m_dir->filePath(u"learned"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        Completer engine(sources(pipe));
        QFuture<void> reading = engine.prepare();
        // Learned while the file is read: kept, and added to what it holds.
        engine.learn(u"زرقاء"_qs);
        QVERIFY(engine.suggestions(u"زر"_qs).isEmpty());
        QVERIFY(!reading.isFinished());
        {
            QFile learned(pipe);
            QVERIFY(learned.open(QIODevice::WriteOnly));
            learned.write(u"3\tزرافة\n1\tزرقاء\n"_qs.toUtf8());
        }
        reading.waitForFinished();
        const QStringList got = engine.suggestions(u"زر"_qs);
        QCOMPARE(got.size(), 2);
        QVERIFY2(got.contains(u"زرافة"_qs) && got.contains(u"زرقاء"_qs),
                 qPrintable(got.join(u' ')));
        engine.learn(u"زرقاء"_qs);
    }
    LearnedWords stored(pipe);
    QCOMPARE(stored.count(u"زرافة"_qs), 3);
    QCOMPARE(stored.count(u"زرقاء"_qs), 3);
}

void TestCompleter::offersBeforeTheDictionaryIsRead() {
    // The dictionary takes most of the read and gives the fewest words: the
    // rest are offered before it is read. It comes through a pipe here.
    const QString dic = m_dir->filePath(u"ar.dic"_qs);
    QVERIFY(QFile::copy(QFINDTESTDATA("fixture/ar.aff"), m_dir->filePath(u"ar.aff"_qs)));
    QCOMPARE(::mkfifo(QFile::encodeName(dic).constData(), 0600), 0);
    Completer engine({dic, QFINDTESTDATA("fixture/frequency.txt"), QString(), QString()});
    QFuture<void> all = engine.prepare();
    engine.listsRead().waitForFinished();
    QVERIFY(engine.isLoaded());
    QCOMPARE(engine.suggestions(u"كت"_qs).value(0), u"كتاب"_qs);
    QVERIFY(!engine.suggestions(u"مستش"_qs).contains(u"مستشفى"_qs));
    QVERIFY(!all.isFinished());
    {
        QFile words(dic);
        QVERIFY(words.open(QIODevice::WriteOnly));
        QFile fixture(QFINDTESTDATA("fixture/ar.dic"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        words.write(fixture.readAll());
    }
    all.waitForFinished();
    QCOMPARE(engine.dictionarySize(), 6);
    QVERIFY(engine.suggestions(u"مستش"_qs).contains(u"مستشفى"_qs));
}

void TestCompleter::readsInTheBackgroundWhenPrepared() {
    {
        Completer engine(sources());
        QFuture<void> reading = engine.prepare();
        reading.waitForFinished();
        QVERIFY(engine.isLoaded());
        QCOMPARE(engine.suggestions(u"كت"_qs).value(0), u"كتاب"_qs);
        QVERIFY(engine.prepare().isFinished());
    }
    {
        // Gone before the lists are read: nothing is left behind.
        Completer engine(sources());
        engine.prepare();
    }
}

void TestCompleter::everyPrepareGetsItsOwnFuture() {
    // A QFuture runs only the last continuation given to it: a future shared
    // by two callers would leave one of them waiting for ever.
    Completer engine(sources());
    QObject context;
    bool first = false, second = false;
    engine.prepare().then(&context, [&] { first = engine.isLoaded(); });
    engine.prepare().then(&context, [&] { second = engine.isLoaded(); });
    QTRY_VERIFY(first && second);
    bool after = false;
    engine.prepare().then(&context, [&] { after = engine.isLoaded(); });
    QTRY_VERIFY(after);
}

void TestCompleter::findsTheDictionaryInTheDataDirectories_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("installed") << true;
    QTest::newRow("not installed") << false;
}

void TestCompleter::findsTheDictionaryInTheDataDirectories() {
    QFETCH(bool, installed);
    // Another prefix than /usr, and only there: where Debian keeps its
    // dictionary is not looked at, as XDG_DATA_DIRS does not name it.
    const QString data = m_dir->filePath(u"share"_qs);
    QVERIFY(QDir().mkpath(data + u"/hunspell"_qs));
    if (installed) {
        for (const QString &name : {u"ar.dic"_qs, u"ar.aff"_qs})
            QVERIFY(
                QFile::copy(QFINDTESTDATA(u"fixture/"_qs + name), data + u"/hunspell/"_qs + name));
    }
    const QByteArray before = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir->filePath(u"elsewhere"_qs) + u':' + data));
    Reports reports;
    Completer::Sources found = Completer::installedSources();
    qputenv("XDG_DATA_DIRS", before);
    QCOMPARE(found.dictionary, installed ? data + u"/hunspell/ar.dic"_qs : QString());
    // Not being installed is no fault, but it is told.
    QCOMPARE(reports.notes().size(), installed ? 0 : 1);
    found.learned.clear();
    // The fixture's counts, which confirm the fixture's words: the
    // built-in ones may have them whether or not the dictionary is there.
    found.frequencies = QFINDTESTDATA("fixture/frequency.txt");
    Loaded engine(found);
    QCOMPARE(engine.dictionarySize(), installed ? 6 : 0);
    QCOMPARE(engine.suggestions(u"مستش"_qs).contains(u"مستشفى"_qs), installed);
    QVERIFY(reports.warnings().isEmpty());
}

void TestCompleter::reportsWhatCannotBeRead_data() {
    QTest::addColumn<QString>("missing"); // which source is a file that is not there
    QTest::addColumn<QString>("offered"); // still offered for "قرأ كت"
    QTest::newRow("dictionary") << "dictionary" << u"كتاب"_qs;
    QTest::newRow("the dictionary's rules") << "aff" << u"كتاب"_qs;
    QTest::newRow("word counts") << "frequencies" << u"كتب"_qs;
    QTest::newRow("word pairs") << "pairs" << u"كتاب"_qs;
    QTest::newRow("learned words") << "learned" << u"كتاب"_qs;
}

void TestCompleter::reportsWhatCannotBeRead() {
    QFETCH(QString, missing);
    QFETCH(QString, offered);
    Completer::Sources s = sources(m_dir->filePath(u"learned.txt"_qs));
    const QString gone = m_dir->filePath(u"gone/"_qs + missing);
    if (missing == u"dictionary")
        s.dictionary = gone + u".dic"_qs;
    if (missing == u"aff") {
        // A .dic without its .aff beside it.
        s.dictionary = m_dir->filePath(u"ar.dic"_qs);
        QVERIFY(QFile::copy(QFINDTESTDATA("fixture/ar.dic"), s.dictionary));
    }
    if (missing == u"frequencies")
        s.frequencies = gone;
    if (missing == u"pairs")
        s.pairs = gone;
    if (missing == u"learned") {
        // A directory where the file should be: even root cannot read it.
        s.learned = m_dir->filePath(u"learned"_qs);
        QVERIFY(QDir().mkpath(s.learned));
    }
    Reports reports;
    Loaded engine(s);
    // The rest is read and offered all the same.
    QVERIFY2(engine.suggestions(u"قرأ كت"_qs).contains(offered),
             qPrintable(engine.suggestions(u"قرأ كت"_qs).join(u' ')));
    engine.suggestions(u"كتا"_qs);
    const QStringList warnings = reports.warnings();
    QCOMPARE(warnings.size(), 1);
    const QString named = missing == u"aff"       ? s.dictionary
                          : missing == u"learned" ? s.learned
                                                  : gone;
    QVERIFY2(warnings[0].contains(named), qPrintable(warnings[0]));
}

QTEST_GUILESS_MAIN(TestCompleter)
#include "test_completer.moc"
