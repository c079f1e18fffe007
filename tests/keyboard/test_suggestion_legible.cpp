// Arabic keyboard — the suggested words read on their buttons under every
// desktop style, whether the keyboard window is active or not: while the
// keys type into another program it never is.
#include "fixture.h"
#include "keyboard/SuggestionStrip.h"
#include "support/Contrast.h"
#include "support/Styles.h"

namespace {

// The contrast of the button's caption on its face, inside the frame.
double shownContrast(QPushButton *button) {
    return Support::strongestContrast(
        Support::shownIn(button, button->rect().adjusted(4, 4, -4, -4)));
}

} // namespace

class TestSuggestionLegible : public QObject, KeyboardFixture {
    Q_OBJECT

private slots:
    void initTestCase() { Application::installFonts(); }

    void cleanup() { stop(); }

    void initTestCase_data() { Support::styleRows(); }

    void wordsRead_data() {
        QTest::addColumn<bool>("active");
        QTest::newRow("keyboard active") << true;
        QTest::newRow("keyboard inactive") << false;
    }

    // Under Adwaita-Dark the words of a keyboard that was not the active
    // window showed in the inactive colours, 3.3 to 1, as if disabled. The
    // style comes after the strip, as a desktop's change of theme does.
    void wordsRead() {
        QFETCH_GLOBAL(QString, style);
        QFETCH(bool, active);
        QApplication::setStyle(style == u"Windows" ? u"Fusion"_qs : u"Windows"_qs);
        start();
        SuggestionStrip *strip = keys->showSuggestions(true, 5);
        strip->showWords({QStringLiteral("كتاب"), QStringLiteral("الكتاب")});
        Support::useRowStyle();
        // Another window of the program takes the focus, as another
        // program's does while the keys type into it.
        QWidget *focused = active ? static_cast<QWidget *>(keys) : Support::textWindow();
        focused->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(focused));
        QCOMPARE(keys->isActiveWindow(), active);
        for (QPushButton *word : strip->buttons().mid(0, 2)) {
            // In the style's own colours, once it has spread to every
            // widget: a dark theme's words stay light.
            QTRY_COMPARE(word->palette().color(QPalette::Inactive, QPalette::ButtonText),
                         QApplication::palette(word).color(QPalette::Active, QPalette::ButtonText));
            const double shown = shownContrast(word);
            QVERIFY2(shown >= 4.5, qPrintable(QStringLiteral("%1: contrast %2, needs 4.5")
                                                  .arg(word->text())
                                                  .arg(shown, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(TestSuggestionLegible)
#include "test_suggestion_legible.moc"
