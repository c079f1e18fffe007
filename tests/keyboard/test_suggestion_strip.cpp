// Arabic keyboard — the row of suggested words: which text box it follows,
// what it offers for the caret's word, and what choosing a word writes.
#include "completion/LearnedWords.h"
#include "completion/Normaliser.h"
#include "fixture.h"
#include "keyboard/SuggestionStrip.h"
#include "settings/Preferences.h"
#include "suggestions/SuggestionController.h"
#include "support/OtherProgram.h"
#include "typing/OtherWindowContext.h"
#include "typing/RoutingContext.h"
#include "typing/TextBoxContext.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using Edit = std::function<void(TextBox &)>;
Q_DECLARE_METATYPE(Edit)

// A small word list.
Completer::Sources smallLists() {
    return {QFINDTESTDATA("../completion/fixture/ar.dic"),
            QFINDTESTDATA("../completion/fixture/frequency.txt"), QString(), QString()};
}

// A strip with its controller, following what the keys write into a box of
// its own (or another program), wired as the program wires them.
struct LoneStrip {
    TextBox box;
    TextBoxContext own{[this] { return &box; }};
    RoutingContext input{own};
    Completer engine;
    SuggestionController controller{engine, input};
    SuggestionStrip strip{Completer::maxSuggestions, nullptr};

    explicit LoneStrip(Completer::Sources sources = smallLists(), bool shown = true)
        : engine(std::move(sources)) {
        own.follow(&box);
        controller.setActive(true);
        Program::connectStrip(strip, controller);
        box.resize(300, 200);
        if (shown)
            show();
    }
    void show() {
        box.show();
        strip.show();
        // Between words the row holds the most common words, once read.
        QTRY_VERIFY(!strip.words().isEmpty());
    }
    // Clicks the word on the strip, as the user does; false when not offered.
    bool choose(const QString &word) {
        const qsizetype at = strip.words().indexOf(word);
        if (at < 0)
            return false;
        auto *button = Support::control<QPushButton>(&strip, u"CmdSuggestion_%1"_qs.arg(at + 1));
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
};

// The keys typing into that program while it has the focus.
struct TypingIntoOther {
    OtherProgram program;
    OtherWindowContext context{program};
    bool otherFocused = true;

    void into(RoutingContext &input) {
        input.setOther(&context, [this] { return !otherFocused; });
    }
    // The user pressed a button there.
    void clickedThere() { context.lostTrack(); }
};

// Whether a widget has painted since it was watched.
struct PaintWatch : QObject {
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
    bool seen = false;
};

class TestSuggestionStrip : public QObject {
    Q_OBJECT

    KeyboardFixture ui;

    // Every word offered is one that the written word begins.
    static bool allContinue(const QStringList &words, const QString &written) {
        const QString key = Normaliser::fold(written);
        return std::all_of(words.cbegin(), words.cend(), [&](const QString &word) {
            return Normaliser::startsWithFolded(word, key);
        });
    }

    // A point of the keyboard's own surface, away from every control.
    QPoint surface() const {
        for (int y = ui.keys->height() - 1; y >= 0; --y)
            for (int x = 0; x < ui.keys->width(); ++x)
                if (!ui.keys->childAt(x, y))
                    return {x, y};
        qFatal("the keyboard window has no bare surface");
    }

private slots:
    // A right click on a word offers to forget it; the word learned is no
    // longer offered then, and the keyboard's own menu does not open.
    void aWordsMenuForgetsIt() {
        LoneStrip lone;
        lone.engine.learn(u"زرافة"_qs);
        Support::waitExposed(&lone.box);
        lone.box.setSelText(u"زر"_qs);
        QTRY_VERIFY(lone.strip.words().contains(u"زرافة"_qs));
        const qsizetype at = lone.strip.words().indexOf(u"زرافة"_qs);
        auto *button =
            Support::control<QPushButton>(&lone.strip, u"CmdSuggestion_%1"_qs.arg(at + 1));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = menu->objectName() == u"SuggestionMenu";
            QAction *forget = menu->findChild<QAction *>(u"ForgetWord"_qs);
            QVERIFY(forget);
            forget->activate(QAction::Trigger);
            menu->close();
        });
        QContextMenuEvent right(QContextMenuEvent::Mouse, button->rect().center(),
                                button->mapToGlobal(button->rect().center()));
        QCoreApplication::sendEvent(button, &right);
        QVERIFY(opened);
        QTRY_VERIFY(!lone.strip.words().contains(u"زرافة"_qs));
        // An empty place has no word to forget.
        lone.box.setSelText(u" "_qs);
        auto *last = Support::control<QPushButton>(
            &lone.strip, u"CmdSuggestion_%1"_qs.arg(Completer::maxSuggestions));
        lone.strip.showWords({});
        bool none = true;
        QTimer::singleShot(0, [&] {
            if (QApplication::activePopupWidget()) {
                none = false;
                QApplication::activePopupWidget()->close();
            }
        });
        QContextMenuEvent empty(QContextMenuEvent::Mouse, last->rect().center(),
                                last->mapToGlobal(last->rect().center()));
        QCoreApplication::sendEvent(last, &empty);
        QCoreApplication::processEvents();
        QVERIFY(none);
    }

    void followsTheCaretsWord_data() {
        QTest::addColumn<QString>("text"); // the caret at its end
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("notOffered");
        QTest::newRow("delete-back")
            << u"مدرسة كتا"_qs << Edit([](TextBox &box) { box.deleteBack(); }) << u"كتب"_qs
            << u"مدرسة"_qs;
        QTest::newRow("a click elsewhere in the text") << u"مدرسة كت"_qs << Edit([](TextBox &box) {
            box.setSelStart(2);
            const QPoint at = box.cursorRect().center();
            box.setSelStart(box.length());
            QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(box.selStart(), 2);
        }) << u"مدرسة"_qs << u"كتاب"_qs;
        QTest::newRow("paste") << u"كتاب "_qs << Edit([](TextBox &box) {
            QGuiApplication::clipboard()->setText(u"مس"_qs);
            static_cast<QPlainTextEdit &>(box).paste();
        }) << u"مستشفى"_qs << u"كتاب"_qs;
        QTest::newRow("undo") << u"مدرسة كتا"_qs << Edit([](TextBox &box) {
            box.deleteBack();
            static_cast<QPlainTextEdit &>(box).undo();
            QCOMPARE(box.text(), u"مدرسة كتا"_qs);
        }) << u"كتاب"_qs << u"كتب"_qs;
    }
    void followsTheCaretsWord() {
        QFETCH(QString, text);
        QFETCH(Edit, edit);
        QFETCH(QString, offered);
        QFETCH(QString, notOffered);
        LoneStrip lone;
        Support::waitExposed(&lone.box);
        lone.box.setSelText(text);
        edit(lone.box);
        QVERIFY2(lone.strip.words().contains(offered), qPrintable(lone.strip.words().join(u' ')));
        QVERIFY2(!lone.strip.words().contains(notOffered),
                 qPrintable(lone.strip.words().join(u' ')));
    }

    void choosingAWordReplacesTheCaretsWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("at the end of the text")
            << u"مد"_qs << 2 << u"مدرسة"_qs << u"مدرسة "_qs << 6;
        QTest::newRow("in its proper spelling") << u"احم"_qs << 3 << u"أحمد"_qs << u"أحمد "_qs << 5;
        QTest::newRow("inside a word") << u"مدرس"_qs << 2 << u"مدرسة"_qs << u"مدرسة "_qs << 6;
        QTest::newRow("inside a word before another")
            << u"مدر كتاب"_qs << 2 << u"مدرسة"_qs << u"مدرسة كتاب"_qs << 6;
        QTest::newRow("at the end of a word before another")
            << u"مد كتاب"_qs << 2 << u"مدرسة"_qs << u"مدرسة كتاب"_qs << 6;
        QTest::newRow("at the start of a word, before it")
            << u"أحمد مدرسة"_qs << 5 << u"كتاب"_qs << u"أحمد كتاب مدرسة"_qs << 10;
    }
    void choosingAWordReplacesTheCaretsWord() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, word);
        QFETCH(QString, result);
        QFETCH(int, caretAfter);
        LoneStrip lone;
        lone.box.setSelText(text);
        lone.box.setSelStart(caret);
        QVERIFY2(lone.choose(word), qPrintable(lone.strip.words().join(u' ')));
        QCOMPARE(lone.box.text(), result);
        QCOMPARE(lone.box.selStart(), caretAfter);
        QCOMPARE(lone.box.selLength(), 0);
        // One undo brings back what was there.
        static_cast<QPlainTextEdit &>(lone.box).undo();
        QCOMPARE(lone.box.text(), text);
    }

    void followsWhatTheKeysTypedIntoAnotherProgram_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("notOffered");
        QTest::newRow("letters") << QStringList{u"ك"_qs, u"ت"_qs} << u"كتاب"_qs << u"مدرسة"_qs;
        QTest::newRow("delete-back")
            << QStringList{u"م"_qs, u"س"_qs, QString(), u"د"_qs} << u"مدرسة"_qs << u"مستشفى"_qs;
    }
    void followsWhatTheKeysTypedIntoAnotherProgram() {
        QFETCH(QStringList, keys);
        QFETCH(QString, offered);
        QFETCH(QString, notOffered);
        LoneStrip lone;
        // Our own box would bring other words.
        lone.box.setSelText(u"مست"_qs);
        TypingIntoOther typing;
        typing.into(lone.input);
        // Nothing typed there yet: what stands before its caret is unknown.
        QCOMPARE(lone.strip.words(), QStringList());
        for (const QString &key : keys) {
            if (key.isEmpty())
                lone.input.deleteBack();
            else
                lone.input.typeText(key);
            lone.input.lookAgain();
        }
        QVERIFY2(lone.strip.words().contains(offered), qPrintable(lone.strip.words().join(u' ')));
        QVERIFY2(!lone.strip.words().contains(notOffered),
                 qPrintable(lone.strip.words().join(u' ')));

        // Back in our own text window, the strip follows our box again.
        typing.otherFocused = false;
        lone.input.lookAgain();
        QVERIFY2(lone.strip.words().contains(u"مستشفى"_qs),
                 qPrintable(lone.strip.words().join(u' ')));
    }

    void choosingAWordTypesItIntoAnotherProgram_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("strokes"); // after what was typed
        QTest::addColumn<QString>("result");
        QTest::newRow("the rest of the word, then a space")
            << u"مد"_qs << u"مدرسة"_qs << QStringList{u"رسة "_qs} << u"مدرسة "_qs;
        QTest::newRow("typed in another spelling: typed again in its own")
            << u"احم"_qs << u"أحمد"_qs
            << QStringList{u"BackSpace"_qs, u"BackSpace"_qs, u"BackSpace"_qs, u"أحمد "_qs}
            << u"أحمد "_qs;
        QTest::newRow("after a word typed there")
            << u"كتاب مد"_qs << u"مدرسة"_qs << QStringList{u"رسة "_qs} << u"كتاب مدرسة "_qs;
    }
    void choosingAWordTypesItIntoAnotherProgram() {
        QFETCH(QString, typed);
        QFETCH(QString, word);
        QFETCH(QStringList, strokes);
        QFETCH(QString, result);
        QTemporaryDir home;
        const QString learned = home.filePath(u"learned-words.txt"_qs);
        {
            LoneStrip lone({QFINDTESTDATA("../completion/fixture/ar.dic"),
                            QFINDTESTDATA("../completion/fixture/frequency.txt"), learned,
                            QString()});
            TextBox &box = lone.box;
            SuggestionStrip &strip = lone.strip;
            TypingIntoOther typing;
            typing.into(lone.input);
            for (const QChar key : typed) {
                lone.input.typeText(key);
                lone.input.lookAgain();
            }
            QTRY_VERIFY2(strip.words().contains(word), qPrintable(strip.words().join(u' ')));
            const qsizetype before = typing.program.strokes.size();
            QTest::mouseClick(
                Support::control<QPushButton>(
                    &strip, u"CmdSuggestion_%1"_qs.arg(strip.words().indexOf(word) + 1)),
                Qt::LeftButton);
            QCOMPARE(typing.program.strokes.mid(before), strokes);
            QCOMPARE(typing.program.text, result);
            QCOMPARE(box.text(), QString());
            // What follows is typed there too, and the strip follows it.
            lone.input.typeText(u"ك"_qs);
            lone.input.lookAgain();
            QVERIFY2(strip.words().contains(u"كتاب"_qs), qPrintable(strip.words().join(u' ')));

            // The same word written in our own box is learned.
            typing.otherFocused = false;
            for (const QChar key : u"كتاب "_qs)
                box.setSelText(key);
        }
        // Only what was written in our own box: the other program's words
        // may be passwords.
        const LearnedWords words(learned);
        QCOMPARE(words.count(u"كتاب"_qs), 1);
        QCOMPARE(words.count(word), 0);
        QCOMPARE(words.size(), 1);
    }

    void aPressThereLeavesNothingToChoose() {
        LoneStrip lone;
        SuggestionStrip &strip = lone.strip;
        TypingIntoOther typing;
        typing.into(lone.input);
        // Typed in another spelling: choosing would send BackSpaces.
        for (const QChar key : u"احم"_qs) {
            lone.input.typeText(key);
            lone.input.lookAgain();
        }
        QTRY_VERIFY2(strip.words().contains(u"أحمد"_qs), qPrintable(strip.words().join(u' ')));
        const qsizetype before = typing.program.strokes.size();
        // The user clicked elsewhere in that program's text.
        typing.clickedThere();
        QCOMPARE(strip.words(), QStringList());
        QTest::mouseClick(Support::control<QPushButton>(&strip, u"CmdSuggestion_1"_qs),
                          Qt::LeftButton);
        QCOMPARE(typing.program.strokes.mid(before), QStringList());
        // The word there ends, and the strip follows the next one.
        lone.input.typeText(u" مد"_qs);
        lone.input.lookAgain();
        QVERIFY2(strip.words().contains(u"مدرسة"_qs), qPrintable(strip.words().join(u' ')));
    }

    // What a key writes paints before the row follows it; the row follows
    // it then, and once however many changes the key made.
    void followsAKeyOnceItsLetterPainted() {
        LoneStrip lone;
        Support::waitExposed(&lone.box);
        lone.box.setSelText(u"مد"_qs);
        QVERIFY2(lone.strip.words().contains(u"مدرسة"_qs),
                 qPrintable(lone.strip.words().join(u' ')));
        PaintWatch painted(lone.box.viewport());
        QList<bool> paintedBefore;
        connect(&lone.controller, &SuggestionController::wordsChanged, this,
                [&] { paintedBefore.append(painted.seen); });
        lone.controller.followAfterPaint([&] {
            lone.input.typeText(u"ر"_qs);
            lone.input.deleteBack();
            lone.input.typeText(u"ك"_qs);
        });
        QVERIFY2(lone.strip.words().contains(u"مدرسة"_qs),
                 qPrintable(lone.strip.words().join(u' ')));
        QTRY_COMPARE(paintedBefore, QList<bool>{true});
        QVERIFY2(!lone.strip.words().contains(u"مدرسة"_qs),
                 qPrintable(lone.strip.words().join(u' ')));
        QCoreApplication::processEvents();
        QCOMPARE(paintedBefore, QList<bool>{true});
    }

    // The lists are read once the strip is on screen, not while the windows
    // are still being built.
    void readsItsListsOnceOnScreen() {
        LoneStrip notShown(smallLists(), false);
        // As long as a strip made after it takes to read the same lists.
        LoneStrip shown;
        QCoreApplication::processEvents();
        QVERIFY(notShown.strip.words().isEmpty());
        QVERIFY(!notShown.engine.isLoaded());

        notShown.show();
        QVERIFY(!notShown.strip.words().isEmpty());
    }

    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
    }
    void cleanup() { KeyboardFixture::stop(); }

    void followsATextWindowThatComesBack() {
        Preferences::instance().setSuggestions(true, Preferences::Scope::ThisRun);
        ui.start();
        auto *strip = ui.control<SuggestionStrip>(QStringLiteral("SuggestionStrip"));
        KeyboardFixture::txt()->setSelText(u"كت"_qs);
        QTRY_VERIFY(!strip->words().isEmpty());

        Support::closeTextWindow();
        // Nothing is offered for a box that is gone.
        QTRY_VERIFY(strip->words().isEmpty());

        const QPoint bare = surface();
        QTest::mouseMove(ui.keys->windowHandle(), bare);
        QTest::mouseMove(ui.keys->windowHandle(), bare + QPoint(1, 0));
        QTRY_VERIFY(Support::textWindowOpen() && Support::textWindow()->isVisible());
        // Written in the new box without a key of the keyboard, as from the
        // computer's own keyboard.
        KeyboardFixture::txt()->setSelText(u"كت"_qs);
        QTRY_VERIFY(!strip->words().isEmpty());
        QVERIFY2(allContinue(strip->words(), u"كت"_qs), qPrintable(strip->words().join(u' ')));
    }
};

QTEST_MAIN(TestSuggestionStrip)
#include "test_suggestion_strip.moc"
