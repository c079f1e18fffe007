// Arabic keyboard — the text box's code-unit contract, clipboard and keyboard.
#include "textwin/TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <type_traits>
#include <utility>

namespace {
// Two units that count as one break only side by side and in this order; a CR or LF elsewhere is
// an ordinary unit of the text.
const QString crlf = QStringLiteral("\r\n");

// Whether code outside the box can edit it behind the units' back.
template <class Box, class = void> struct EditsPlainText : std::false_type {};
// This specialisation is chosen only if the call inside void_t compiles from here. A method that
// is private or deleted in the box makes it drop out, which leaves the false case above. Nothing
// is run: the expression is only looked at for its type.
template <class Box>
struct EditsPlainText<Box, std::void_t<decltype(std::declval<Box &>().setPlainText(QString()))>>
    : std::true_type {};
template <class Box, class = void> struct AppendsPlainText : std::false_type {};
template <class Box>
struct AppendsPlainText<Box,
                        std::void_t<decltype(std::declval<Box &>().appendPlainText(QString()))>>
    : std::true_type {};
template <class Box, class = void> struct MovesItsCursor : std::false_type {};
template <class Box>
struct MovesItsCursor<Box,
                      std::void_t<decltype(std::declval<Box &>().setTextCursor(QTextCursor()))>>
    : std::true_type {};
template <class Box, class = void> struct EditsItsDocument : std::false_type {};
// A call through a pointer to const does not compile either, so a box may still hand out its
// document for reading and count as closed to edits.
template <class Box>
struct EditsItsDocument<
    Box, std::void_t<decltype(std::declval<Box &>().document()->setPlainText(QString()))>>
    : std::true_type {};
} // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private:
    // Owned by the test: init() makes a new box before each row and cleanup() deletes it after, so
    // no text, selection or undo history passes from one row to the next.
    TextBox *box = nullptr;

    // Every CR LF of the text, and only those, shows as a line break.
    void verifyLinesMatchBreaks() {
        // "a\rb\nc" has no CR LF and must be one block, while "\r\n\r\n" has two and must be
        // three. A mismatch here is recorded as a failure but leaves only this helper; the calling
        // slot goes on.
        QCOMPARE(box->document()->blockCount(), box->text().count(crlf) + 1);
    }

    // The table shared by the round-trip and the selection test. As a plain function outside the
    // slots it is not run as a test itself.
    static void addTexts() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("line break") << QStringLiteral("ab\r\ncd");
        QTest::newRow("lone CR and lone LF") << QStringLiteral("a\rb\nc");
        QTest::newRow("LF before CR") << QStringLiteral("\n\r");
        // Read from the left this is a lone CR, one break and a lone LF, so two blocks. Pairing
        // the wrong units would give another count or lose one of them.
        QTest::newRow("CR before a break") << QStringLiteral("\r\r\n\n");
        QTest::newRow("breaks only") << QStringLiteral("\r\n\r\n");
        // QTextDocument uses these characters for its own structure: put in as they are, U+2029
        // would start a new block. The box has to hold them as plain units and give them back
        // unchanged.
        QTest::newRow("paragraph and frame marks") << QStringLiteral("a\u2029b\uFDD0\uFDD1");
        QTest::newRow("look-alikes of placeholders")
            << QStringLiteral("\u240D\u240A\uFFFD\r\u240D");
        // QTextDocument's toPlainText() turns a no-break space into a space and a line separator
        // into a line feed, so text read back that way would fail this row.
        QTest::newRow("nbsp, line separator, object mark")
            << QStringLiteral("a\u00A0b\u2028c\uFFFC");
        // The length is passed because the text contains a NUL, at which fromUtf16 would otherwise
        // stop: the four units are U+E000, U+FFFF, NUL and x.
        QTest::newRow("private use, nonchar, NUL") << QString::fromUtf16(u"\uE000\uFFFF\0x", 4);
        QTest::newRow("surrogate pair and lone halves")
            << QString::fromUtf16(u"\xD83D\xDE00\xDC00\xD800", 4);
        QTest::newRow("Arabic with marks") << QStringLiteral("بَ لا\r\nءٌ");
        // Long texts are read eight units at a time: breaks and look-alikes
        // at every place of such a run, and units just either side of the
        // first one that needs a look.
        QString breaks;
        // The nine breaks follow runs of 0, 1, 2 and so on up to 8 letters, 36 letters and 18
        // units of breaks in all, so a run ends short of eight units, exactly at eight, or has
        // none.
        for (int before = 0; before <= 8; ++before)
            breaks += QString(before, u'\x0628') + QStringLiteral("\r\n");
        QTest::newRow("a break at every place of eight") << breaks;
        QTest::newRow("look-alikes at every place of eight") << QStringLiteral(
            "\u240Dabcdefg\u240Ahijklm\uFFFDnopq\u2028rs\uFEFBtu\u2029\r\n12345678"
            "9\uFFFD\uFFFF\u2029");
    }

private slots:
    void init() {
        box = new TextBox;
        box->resize(300, 200);
    }
    void cleanup() { delete box; }

    void textRoundTripsExactly_data() { addTexts(); }
    void textRoundTripsExactly() {
        QFETCH(QString, text);
        box->setText(text);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->length(), text.size());
        QCOMPARE(box->selStart(), 0);
        QCOMPARE(box->selLength(), 0);
        verifyLinesMatchBreaks();
    }

    // Every start and length, including positions inside a break or a pair.
    void selectionIsExactInUnits_data() { addTexts(); }
    void selectionIsExactInUnits() {
        QFETCH(QString, text);
        box->setText(text);
        // Each pair of start and end is tried, so a text of 6 units gives 28 rounds. In "ab\r\ncd"
        // the pair 3 and 4 selects the LF alone, half of a break, and must read back as exactly
        // that.
        for (int s = 0; s <= text.size(); ++s) {
            for (int e = s; e <= text.size(); ++e) {
                box->setSelStart(s);
                QCOMPARE(box->selStart(), s);
                // Setting the start has to drop the selection left by the round before; only then
                // does the length set next count from the new start.
                QCOMPARE(box->selLength(), 0);
                box->setSelLength(e - s);
                QCOMPARE(box->selStart(), s);
                QCOMPARE(box->selLength(), e - s);
                QCOMPARE(box->selText(), text.mid(s, e - s));
                QCOMPARE(box->mid(s, e - s), text.mid(s, e - s));
            }
        }
    }

    // The toolkit's own editing calls would store a line break as one unit
    // and skip the edit counter; the box offers none of them.
    void editingGoesThroughTheUnitsOnly() {
        // The first two checks prove that the detection can say yes. Without them a misspelt call
        // would make the four checks on TextBox pass for nothing. They fail while compiling, not
        // when the test runs.
        static_assert(EditsPlainText<QPlainTextEdit>::value, "the check itself works");
        static_assert(EditsItsDocument<QPlainTextEdit>::value, "the check itself works");
        static_assert(!EditsPlainText<TextBox>::value, "setPlainText is open");
        static_assert(!AppendsPlainText<TextBox>::value, "appendPlainText is open");
        static_assert(!MovesItsCursor<TextBox>::value, "setTextCursor is open");
        static_assert(!EditsItsDocument<TextBox>::value, "the document is open to edits");
        box->setText(QStringLiteral("a\rb"));
        QCOMPARE(box->document()->blockCount(), 1);
    }

    void outOfRangeIsClamped() {
        box->setText(QStringLiteral("ab\r\n"));
        box->setSelStart(99);
        QCOMPARE(box->selStart(), 4);
        // A negative start counts as 0. From there a length of 99 is cut to the 4 units the text
        // has, and a negative length selects nothing.
        box->setSelStart(-3);
        QCOMPARE(box->selStart(), 0);
        box->setSelLength(99);
        QCOMPARE(box->selLength(), 4);
        box->setSelLength(-1);
        QCOMPARE(box->selLength(), 0);
    }

    // Replaces every range of the text by each insert, as a string would,
    // and undoes it back to the original.
    void replacingARangeActsOnUnits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inserted");
        const QStringList texts = {QStringLiteral("ab\r\ncd"), QStringLiteral("a\r\n\r\nb"),
                                   QStringLiteral("x\ry\nz"), QStringLiteral("\r\n")};
        // The last insert begins with LF and ends with CR, so it can complete a break at either
        // end: behind a lone CR, or in front of a lone LF. The glyph inside it must stay a glyph.
        const QStringList inserts = {
            QString(), QStringLiteral("q"),          QStringLiteral("\r"), QStringLiteral("\n"),
            crlf,      QStringLiteral("\n\u240Dq\r")};
        // The row names are percent-encoded, since a raw CR or LF would break up the test's output
        // and make the rows hard to tell apart.
        for (const QString &text : texts)
            for (const QString &inserted : inserts)
                QTest::addRow("%s <- %s", qPrintable(QString(text).toUtf8().toPercentEncoding()),
                              qPrintable(QString(inserted).toUtf8().toPercentEncoding()))
                    << text << inserted;
    }
    void replacingARangeActsOnUnits() {
        QFETCH(QString, text);
        QFETCH(QString, inserted);
        for (int s = 0; s <= text.size(); ++s) {
            for (int e = s; e <= text.size(); ++e) {
                box->setText(text);
                // Through the toolkit's widget: undo must go back to `text`
                // even where the edit below changes nothing.
                static_cast<QPlainTextEdit *>(box)->document()->clearUndoRedoStacks();
                box->setSelStart(s);
                box->setSelLength(e - s);
                box->setSelText(inserted);
                const QString expected = text.left(s) + inserted + text.mid(e);
                QCOMPARE(box->text(), expected);
                // The caret stands right behind the insert even where that is inside a new break:
                // a CR put in at 3 of "x\ry\nz" gives "x\ry\r\nz" with the caret at 4, between CR
                // and LF.
                QCOMPARE(box->selStart(), s + inserted.size());
                QCOMPARE(box->selLength(), 0);
                verifyLinesMatchBreaks();
                // One undo must take back the removal and the insertion together, and also any
                // break that the edit joined or split, which the count of lines checks.
                box->undo();
                QCOMPARE(box->text(), text);
                verifyLinesMatchBreaks();
                box->redo();
                QCOMPARE(box->text(), expected);
            }
        }
    }

    void copyPutsTheSelectionWithItsBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("across a break") << QStringLiteral("ab\r\ncd") << 1 << 4;
        QTest::newRow("a lone CR") << QStringLiteral("a\rb") << 0 << 3;
        // Units 1 and 2 are b and the CR, so the clipboard gets "b\r". Half a break is copied as
        // it is, neither completed nor left out; the next row does the same with the LF.
        QTest::newRow("ends inside a break") << QStringLiteral("ab\r\ncd") << 1 << 2;
        QTest::newRow("starts inside a break") << QStringLiteral("ab\r\ncd") << 3 << 2;
    }
    void copyPutsTheSelectionWithItsBreaks() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        box->setText(text);
        box->setSelStart(start);
        box->setSelLength(length);
        box->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(start, length));
        QCOMPARE(box->text(), text);
    }

    // Unlike setText, which keeps a lone LF, a paste puts a CR before each LF that lacks one. An
    // LF that already has its CR is left alone, and a lone CR gets no LF.
    void pasteTurnsLineFeedsIntoBreaks_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("lone CR stays") << QStringLiteral("a\rb") << QStringLiteral("a\rb");
        QTest::newRow("LF LF") << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n");
        QTest::newRow("CR then CR LF") << QStringLiteral("\r\r\n") << QStringLiteral("\r\r\n");
        QTest::newRow("LF then CR") << QStringLiteral("\n\r") << QStringLiteral("\r\n\r");
        QTest::newRow("look-alike glyph") << QStringLiteral("\u240D") << QStringLiteral("\u240D");
        QTest::newRow("frame mark") << QStringLiteral("\uFDD0") << QStringLiteral("\uFDD0");
    }
    void pasteTurnsLineFeedsIntoBreaks() {
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        // The paste replaces "sel", and the brackets show that nothing beside the selection is
        // touched. The caret counts the converted text: "a\nb" becomes 4 units, so it ends at 1 +
        // 4 = 5.
        box->setText(QStringLiteral("[sel]"));
        box->setSelStart(1);
        box->setSelLength(3);
        QGuiApplication::clipboard()->setText(pasted);
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("[") + expected + QStringLiteral("]"));
        QCOMPARE(box->selStart(), 1 + expected.size());
        verifyLinesMatchBreaks();
    }

    // A paste with the caret between CR and LF keeps both halves around it.
    void pasteInsideABreakSplitsIt() {
        box->setText(QStringLiteral("ab\r\ncd"));
        box->setSelStart(3);
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("ab\rx\ncd"));
        QCOMPARE(box->selStart(), 4);
    }

    void physicalKeysFollowTheContract_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("expected");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Return types CR LF")
            << QStringLiteral("ab") << 2 << QString() << int(Qt::Key_Return) << none
            << QStringLiteral("ab\r\n");
        // QPlainTextEdit by itself would insert a line separator, U+2028, for Shift+Return; the
        // box has to store the same CR LF as for Return.
        QTest::newRow("Shift+Return types CR LF too")
            << QStringLiteral("ab") << 1 << QString() << int(Qt::Key_Return)
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("a\r\nb");
        QTest::newRow("keypad Enter") << QStringLiteral("") << 0 << QString() << int(Qt::Key_Enter)
                                      << Qt::KeyboardModifiers(Qt::KeypadModifier) << crlf;
        // One physical Backspace removes both units of the break. EditOps::DeleteBack, behind the
        // on-screen key, is expected to leave the CR in the same place.
        QTest::newRow("Backspace at a line start removes the break")
            << QStringLiteral("ab\r\ncd") << 4 << QString() << int(Qt::Key_Backspace) << none
            << QStringLiteral("abcd");
        QTest::newRow("Delete at a line end removes the break")
            << QStringLiteral("ab\r\ncd") << 2 << QString() << int(Qt::Key_Delete) << none
            << QStringLiteral("abcd");
        QTest::newRow("Backspace removes a whole pair")
            << QString::fromUtf16(u"a\xD83D\xDE00") << 3 << QString() << int(Qt::Key_Backspace)
            << none << QStringLiteral("a");
        QTest::newRow("Backspace removes a lone CR")
            << QStringLiteral("a\rb") << 2 << QString() << int(Qt::Key_Backspace) << none
            << QStringLiteral("ab");
        // A placeholder's mark must not pass on to what is typed after it.
        QTest::newRow("look-alike typed after a lone CR")
            << QStringLiteral("a\r") << 2 << QStringLiteral("\u240D") << 0 << none
            << QStringLiteral("a\r\u240D");
        QTest::newRow("look-alike typed before a lone LF")
            << QStringLiteral("\nb") << 0 << QStringLiteral("\u240A") << 0 << none
            << QStringLiteral("\u240A\nb");
        QTest::newRow("letters typed after a lone CR")
            << QStringLiteral("a\r") << 2 << QStringLiteral("xy") << 0 << none
            << QStringLiteral("a\rxy");
    }
    void physicalKeysFollowTheContract() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, expected);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->setText(text);
        box->setSelStart(caret);
        // Rows with text to type send it inside a key event of no particular key, so characters
        // that no key code stands for can be typed too; their key column is then not used.
        if (!typed.isEmpty())
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, typed, Qt::NoModifier);
        else
            QTest::keyClick(box, Qt::Key(key), modifiers);
        QCOMPARE(box->text(), expected);
        verifyLinesMatchBreaks();
    }

    // A physical Ctrl+C copies what is highlighted, CR LF intact.
    void keyboardCopyCutAndPaste() {
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->setText(QStringLiteral("ab\r\ncd"));
        box->setSelStart(1);
        box->setSelLength(4);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("b\r\nc"));
        // The cut leaves "ad" with the caret at 1, and each paste puts "b\r\nc" there and moves
        // behind it, so the two copies stand one after the other between a and d.
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("ad"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("ab\r\ncb\r\ncd"));
        verifyLinesMatchBreaks();
    }

    // Right to left and right-aligned, even for a line of Latin letters.
    void linesStandAtTheRightEdge() {
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->setText(QStringLiteral("abc\r\nب"));
        // Units 0 and 3 are the two ends of "abc", 5 and 6 the two sides of the letter on the
        // second line. Both lines are short, so either end must lie in the right half of the view.
        for (int unit : {0, 3, 5, 6}) {
            box->setSelStart(unit);
            QVERIFY2(box->cursorRect().x() > box->viewport()->width() / 2,
                     qPrintable(QString::number(box->cursorRect().x())));
        }
        QCOMPARE(box->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
    }

    // The line being written keeps its shaped glyphs for the caret, and
    // only that line: one written before lets them go and, laid out again,
    // shows and places its caret as in a box that never kept them.
    void onlyTheLineBeingWrittenKeepsItsGlyphs() {
        box->resize(300, 200);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->setText(QStringLiteral("سطر\r\nسطر\r\nسطر"));
        // The places count the two units added in each round: 3 ends the first line, 13 is then
        // inside the third, which starts at 12, and 8 is inside the second, which starts at 7. The
        // line written last is thus neither the first nor the last one.
        for (int unit : {3, 13, 8}) {
            box->setSelStart(unit);
            box->setSelText(QStringLiteral("بَ"));
            // Lets pending layout and painting happen between the edits, as they would while
            // someone types.
            QCoreApplication::processEvents();
        }
        int keeping = 0;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
            keeping += block.layout()->cacheEnabled();
        QCOMPARE(keeping, 1);

        // This box gets the finished text in one go and is not edited, so it serves as the measure
        // for the lines that were written and laid out again.
        TextBox fresh;
        fresh.resize(box->size());
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.setText(box->text());
        // The end of the text is included, and so are the places inside breaks; a caret off by a
        // pixel at any of them fails the test.
        for (int unit = 0; unit <= box->text().size(); ++unit) {
            box->setSelStart(unit);
            fresh.setSelStart(unit);
            QCOMPARE(box->cursorRect(), fresh.cursorRect());
        }
        // Whichever window is active draws a caret; the lines are compared.
        box->clearFocus();
        fresh.clearFocus();
        QCOMPARE(box->viewport()->grab().toImage(), fresh.viewport()->grab().toImage());
    }
};

QTEST_MAIN(TestTextBox)
#include "test_textbox.moc"
