// Arabic keyboard — the one door to the text: our text box, another
// program's window, the routing between them, and the mode that turns the
// routing on.
#include "support/FakePlatform.h"
#include "support/OtherProgram.h"
#include "textwin/TextBox.h"
#include "typing/FocusedWindowTyping.h"
#include "typing/OtherWindowContext.h"
#include "typing/RoutingContext.h"
#include "typing/TextBoxContext.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Our own box, with how often writing had to open one.
struct OwnBox {
    TextBox box;
    int opened = 0;
    TextBoxContext context{[this] {
        ++opened;
        return &box;
    }};
    OwnBox() { context.follow(&box); }
};

} // namespace

class TestInputContexts : public QObject {
    Q_OBJECT

private slots:
    void replacingInOurBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("the end of the text")
            << u"كت"_qs << 2 << 2 << 0 << u"كتاب "_qs << u"كتاب "_qs << 5;
        QTest::newRow("inside a word, its rest too")
            << u"كتاب قلم"_qs << 2 << 2 << 2 << u"كتب "_qs << u"كتب  قلم"_qs << 4;
        QTest::newRow("nothing before, only inserted")
            << u"قلم"_qs << 0 << 0 << 0 << u"و"_qs << u"وقلم"_qs << 1;
        QTest::newRow("across a line break, two units")
            << u"أ\r\nب"_qs << 4 << 3 << 0 << u"ج"_qs << u"أج"_qs << 2;
    }
    void replacingInOurBox() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, with);
        QFETCH(QString, result);
        QFETCH(int, caretAfter);
        OwnBox own;
        own.box.setSelText(text);
        own.box.setSelStart(caret);
        QCOMPARE(own.context.textBeforeCaret(64), text.left(caret));
        QCOMPARE(own.context.textAfterCaret(64), text.mid(caret));
        own.context.replace(before, after, with);
        QCOMPARE(own.box.text(), result);
        QCOMPARE(own.box.selStart(), caretAfter);
        // One edit: one undo brings the text back.
        static_cast<QPlainTextEdit &>(own.box).undo();
        QCOMPARE(own.box.text(), text);
    }

    void ourBoxIsReadWithoutOpeningOne() {
        OwnBox own;
        own.box.setSelText(u"كتاب"_qs);
        QVERIFY(own.context.hasCaret());
        own.box.setSelStart(1);
        own.box.setSelLength(2);
        QVERIFY2(!own.context.hasCaret(), "a selection is no caret to write a word at");

        QSignalSpy changed(&own.context, &InputContext::changed);
        own.context.follow(nullptr);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!own.context.hasCaret());
        QCOMPARE(own.context.textBeforeCaret(64), QString());
        QCOMPARE(own.opened, 0);
        // Writing needs a box: the one its owner opens.
        own.context.typeText(u"ب"_qs);
        QCOMPARE(own.opened, 1);
    }

    void ourBoxTellsOfEveryChange() {
        OwnBox own;
        QSignalSpy changed(&own.context, &InputContext::changed);
        own.box.setSelText(u"ك"_qs);
        QVERIFY(!changed.isEmpty());
        changed.clear();
        own.box.setSelStart(0);
        QVERIFY(!changed.isEmpty());
    }

    void replacingInAnotherProgram_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QStringList>("strokes");
        QTest::newRow("the rest only") << u"مد"_qs << 2 << u"مدرسة "_qs << QStringList{u"رسة "_qs};
        QTest::newRow("another spelling: from where it differs")
            << u"احم"_qs << 3 << u"أحمد "_qs
            << QStringList{u"BackSpace"_qs, u"BackSpace"_qs, u"BackSpace"_qs, u"أحمد "_qs};
        QTest::newRow("differing in the last letter")
            << u"كتب"_qs << 3 << u"كتاب "_qs << QStringList{u"BackSpace"_qs, u"اب "_qs};
    }
    void replacingInAnotherProgram() {
        QFETCH(QString, typed);
        QFETCH(int, before);
        QFETCH(QString, with);
        QFETCH(QStringList, strokes);
        OtherProgram program;
        OtherWindowContext context(program);
        QVERIFY2(!context.hasCaret(), "nothing is known before the keys typed there");
        context.typeText(typed);
        QCOMPARE(context.textBeforeCaret(64), typed);
        program.strokes.clear();
        QSignalSpy changed(&context, &InputContext::changed);
        context.replace(before, 0, with);
        QCOMPARE(program.strokes, strokes);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(context.textBeforeCaret(64), with);
        QVERIFY(!context.learnsWords());
    }

    void anotherProgramsTextIsKnownOnlyInItsWindow() {
        OtherProgram program;
        OtherWindowContext context(program);
        context.typeText(u"كت"_qs);
        program.focused = 8;
        QCOMPARE(context.textBeforeCaret(64), QString());
        program.focused = 7;
        QCOMPARE(context.textBeforeCaret(64), u"كت"_qs);
        context.lostTrack();
        QVERIFY(!context.hasCaret());
    }

    void routingSendsTheKeysWhereTheFocusIs() {
        OwnBox own;
        OtherProgram program;
        OtherWindowContext other(program);
        RoutingContext routing(own.context);
        routing.typeText(u"أ"_qs);
        QCOMPARE(own.box.text(), u"أ"_qs);

        bool ownFocused = false;
        routing.setOther(&other, [&] { return ownFocused; });
        routing.typeText(u"ب"_qs);
        routing.deleteBack();
        routing.typeText(u"ت"_qs);
        QCOMPARE(program.text, u"ت"_qs);
        QVERIFY(!routing.learnsWords());
        ownFocused = true;
        routing.typeText(u"ث"_qs);
        QCOMPARE(own.box.text(), u"أث"_qs);
        QVERIFY(routing.learnsWords());

        QSignalSpy changed(&routing, &InputContext::changed);
        other.lostTrack();
        QCOMPARE(changed.size(), 1);
        routing.setOther(nullptr);
        ownFocused = false;
        routing.typeText(u"ج"_qs);
        QCOMPARE(own.box.text(), u"أثج"_qs);
        QCOMPARE(program.text, u"ت"_qs);
    }

    void theModeTurnsTheRoutingOnAndOff() {
        OwnBox own;
        RoutingContext routing(own.context);
        FakePlatform platform;
        WId ownWindow = 0;
        FocusedWindowTyping typing(
            platform, routing, [&] { return ownWindow; }, u"ب"_qs);

        platform.refusal = u"no way here"_qs;
        QString why;
        QVERIFY(!typing.setOn(true, &why));
        QCOMPARE(why, platform.refusal);
        QVERIFY(!typing.isOn());
        routing.typeText(u"أ"_qs);
        QCOMPARE(own.box.text(), u"أ"_qs);

        platform.refusal.clear();
        QVERIFY(typing.setOn(true, &why));
        QVERIFY(typing.isOn());
        OtherProgram &program = *platform.opened;
        routing.typeText(u"ب"_qs);
        QCOMPARE(program.text, u"ب"_qs);
        // Our text window, shown and focused, takes the keys again.
        ownWindow = program.focused;
        QVERIFY(typing.hasFocus(ownWindow));
        routing.typeText(u"ت"_qs);
        QCOMPARE(own.box.text(), u"أت"_qs);
        ownWindow = 0;

        // A key of the user's own there: what the keys typed is no longer
        // what stands before its caret.
        QVERIFY(routing.hasCaret());
        platform.press(TypingPlatform::Press::Key);
        QVERIFY(!routing.hasCaret());

        QVERIFY(typing.setOn(false, &why));
        QVERIFY(!typing.hasFocus(7));
        routing.typeText(u"ث"_qs);
        QCOMPARE(own.box.text(), u"أتث"_qs);
    }

    // Where the route lacks characters the keys type (an input source
    // without them), the mode tells which, each once, so the user can be
    // told; off, or where all can be typed, nothing.
    void theModeTellsWhichCharactersItCannotType() {
        OwnBox own;
        RoutingContext routing(own.context);
        FakePlatform platform;
        platform.untypable = u"ًa"_qs;
        FocusedWindowTyping typing(
            platform, routing, [] { return WId(0); }, u"بًبًa1"_qs);
        QCOMPARE(typing.cannotType(), QString());
        QString why;
        QVERIFY(typing.setOn(true, &why));
        QCOMPARE(typing.cannotType(), u"ًa"_qs);
        platform.opened->untypable.clear();
        QCOMPARE(typing.cannotType(), QString());
        QVERIFY(typing.setOn(false, &why));
        QCOMPARE(typing.cannotType(), QString());
    }

    // The mode tells, in Arabic, which characters the desktop could not type;
    // what the user can do about it first, where the route knows.
    void tellsWhatCouldNotBeTyped_data() {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("remedy");
        QTest::addColumn<QString>("shown");
        const QString said = u"تعذّرت كتابة هذه الحروف في النافذة النشطة: "_qs;
        QTest::newRow("a letter") << u"ض"_qs << QString() << said + u"ض"_qs;
        QTest::newRow("letters in the order typed") << u"ضنق"_qs << QString() << said + u"ض ن ق"_qs;
        QTest::newRow("a mark on a dotted circle")
            << QString(QChar(0x064E)) << QString() << said + QChar(0x25CC) + QChar(0x064E);
        QTest::newRow("a line break by its name") << u"\n"_qs << QString() << said + u"سطر جديد"_qs;
        QTest::newRow("what to do, before the letters")
            << u"ضن"_qs << u"أضف مصدر الإدخال العربي"_qs
            << u"أضف مصدر الإدخال العربي. "_qs + said + u"ض ن"_qs;
    }
    void tellsWhatCouldNotBeTyped() {
        QFETCH(QString, characters);
        QFETCH(QString, remedy);
        QFETCH(QString, shown);
        OwnBox own;
        RoutingContext routing(own.context);
        FakePlatform platform;
        FocusedWindowTyping typing(
            platform, routing, [] { return WId(0); }, QString());
        QStringList notices;
        typing.onUntypable([&](const QString &notice) { notices << notice; });
        QString why;
        QVERIFY(typing.setOn(true, &why));
        platform.opened->whatToDo = remedy;
        platform.opened->refuse(characters);
        QCOMPARE(notices, QStringList{shown});
        QCOMPARE(FocusedWindowTyping::untypableNotice(characters, typing.remedy()), shown);
    }

    void withoutAWatchOfPressesLeavingTheKeyboardForgetsTheText() {
        OwnBox own;
        RoutingContext routing(own.context);
        FakePlatform platform;
        platform.watchesPresses = false;
        FocusedWindowTyping typing(
            platform, routing, [] { return WId(0); }, QString());
        QString why;
        QVERIFY(typing.setOn(true, &why));
        routing.typeText(u"كت"_qs);
        QVERIFY(routing.hasCaret());
        typing.pointerLeft();
        QVERIFY(!routing.hasCaret());
    }
};

QTEST_MAIN(TestInputContexts)
#include "test_input_contexts.moc"
