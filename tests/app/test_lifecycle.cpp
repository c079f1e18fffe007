// Arabic keyboard — start-up and the lifetime of the windows.
#include "about/Frm_About.h"
#include "app/Application.h"
#include "keyboard/FrmKeys.h"
#include "lifecycle/Twips.h"
#include "support/Windows.h"
#include "textwin/EditOps.h"
#include "textwin/FrmTxt.h"
#include "textwin/TextBox.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

class TestLifecycle : public QObject {
    Q_OBJECT

private:
    static void moveOverSurface(FrmKeys *keys) {
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        // A corner of the client area that no control covers; two points,
        // since a move to where the pointer already is reports nothing.
        QTest::mouseMove(keys, QPoint(1, keys->height() - 2));
        QTest::mouseMove(keys, QPoint(2, keys->height() - 2));
    }

private slots:
    void cleanup() { Support::closeAllWindows(); }

    void startupShowsBothWindowsWithTheTextWindowActive() {
        FrmKeys *keys = Application::start();
        FrmTxt *txt = DefaultInstance<FrmTxt>::get();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QVERIFY(QTest::qWaitForWindowExposed(txt));
        QTRY_COMPARE(QApplication::activeWindow(), txt);
        QCOMPARE(QApplication::focusWidget(), txt->txt());
        QVERIFY(txt->txt()->text().isEmpty());
        QCOMPARE(keys->geometry(), QRect(190, 287, 447, 193));
        QCOMPARE(txt->geometry(), QRect(329, 44, 312, 213));
    }

    void accessorReturnsTheOpenWindowShownOrHidden() {
        FrmTxt *first = DefaultInstance<FrmTxt>::get();
        QVERIFY(!first->isVisible());
        QCOMPARE(DefaultInstance<FrmTxt>::get(), first);
        first->show();
        QCOMPARE(DefaultInstance<FrmTxt>::get(), first);
    }

    void closingAWindowThatIsNotOpenCreatesNothing() {
        DefaultInstance<FrmTxt>::close();
        QVERIFY(!DefaultInstance<FrmTxt>::isOpen());
    }

    void typingAfterCloseGoesToAHiddenEmptyWindowThatTheSurfaceShows() {
        FrmKeys *keys = Application::start();
        FrmTxt *old = DefaultInstance<FrmTxt>::get();
        EditOps::TypeText(QStringLiteral("abc"));
        old->move(10, 10);
        QVERIFY(old->close());

        EditOps::TypeText(QStringLiteral("ب"));
        FrmTxt *fresh = DefaultInstance<FrmTxt>::get();
        QVERIFY(fresh != old);
        QVERIFY(!fresh->isVisible());
        QCOMPARE(fresh->txt()->text(), QStringLiteral("ب"));

        moveOverSurface(keys);
        QTRY_VERIFY(fresh->isVisible());
        QCOMPARE(fresh->geometry(), QRect(329, 44, 312, 213));
        QCOMPARE(fresh->txt()->text(), QStringLiteral("ب"));
        QCOMPARE(DefaultInstance<FrmTxt>::get(), fresh);
    }

    void surfaceBringsBackAClosedTextWindowEmpty() {
        FrmKeys *keys = Application::start();
        EditOps::TypeText(QStringLiteral("abc"));
        DefaultInstance<FrmTxt>::close();
        QVERIFY(!DefaultInstance<FrmTxt>::isOpen());
        moveOverSurface(keys);
        QVERIFY(DefaultInstance<FrmTxt>::isOpen());
        FrmTxt *txt = DefaultInstance<FrmTxt>::get();
        QVERIFY(txt->isVisible());
        QVERIFY(txt->txt()->text().isEmpty());
    }

    void surfaceLeavesAMinimisedTextWindowMinimised() {
        FrmKeys *keys = Application::start();
        FrmTxt *txt = DefaultInstance<FrmTxt>::get();
        txt->showMinimized();
        moveOverSurface(keys);
        QVERIFY(txt->isMinimized());
        QCOMPARE(DefaultInstance<FrmTxt>::get(), txt);
    }

    void closingTheKeyboardClosesTheTextWindowAndEndsTheProgram() {
        FrmKeys *keys = Application::start();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QPointer<FrmTxt> txt = DefaultInstance<FrmTxt>::get();
        bool textWindowGoneFirst = false;
        QTimer::singleShot(0, keys, [&] {
            keys->close();
            textWindowGoneFirst = !DefaultInstance<FrmTxt>::isOpen() && !txt->isVisible();
        });
        QCOMPARE(Support::execGuarded(), 0);
        QVERIFY(textWindowGoneFirst);
        QTRY_VERIFY(txt.isNull());
    }

    // Minimised where a window manager ignores the hints, the keyboard must
    // come back: with no taskbar entry a mouse-only user could never find it.
    // The text window has its taskbar entry and a minimise box of its own.
    void minimisedWindows_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("staysMinimised");
        QTest::newRow("the keyboard window comes back") << true << false;
        QTest::newRow("the text window stays minimised") << false << true;
    }

    void minimisedWindows() {
        QFETCH(bool, keyboard);
        QFETCH(bool, staysMinimised);
        FrmKeys *keys = Application::start();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QWidget *window = keyboard ? static_cast<QWidget *>(keys) : DefaultInstance<FrmTxt>::get();
        window->showMinimized();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window->isMinimized(), staysMinimised);
        QVERIFY(window->isVisible());
    }

    void aboutButtonBringsBackAMinimisedAboutWindow() {
        Application::start();
        Frm_About::open();
        Frm_About *about = DefaultInstance<Frm_About>::get();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        about->showMinimized();
        QVERIFY(about->isMinimized());
        Frm_About::open();
        QCOMPARE(DefaultInstance<Frm_About>::get(), about);
        QVERIFY(!about->isMinimized());
        QVERIFY(about->isVisible());
    }

    // The about window is a tool window, which Qt on its own does not count
    // among the windows that keep the program running.
    void theAboutWindowOutlivesTheKeyboard() {
        FrmKeys *keys = Application::start();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        Frm_About::open();
        QPointer<Frm_About> about = DefaultInstance<Frm_About>::get();
        QVERIFY(about->windowFlags().testFlag(Qt::Tool));
        bool aboutOpenAfterKeyboard = false;
        QTimer::singleShot(0, keys, [&] { keys->close(); });
        QTimer::singleShot(50, about, [&] {
            aboutOpenAfterKeyboard = !DefaultInstance<FrmKeys>::isOpen() && about->isVisible();
            about->close();
        });
        QCOMPARE(Support::execGuarded(), 0);
        QVERIFY(aboutOpenAfterKeyboard);
        QTRY_VERIFY(about.isNull());
    }

    // The text box's own menu speaks the program's language; the translation
    // leaves the windows in their design direction.
    void qtTextsAreArabic_data() {
        QTest::addColumn<QString>("action");
        for (const char *name : {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                                 "edit-delete", "select-all"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void qtTextsAreArabic() {
        QFETCH(QString, action);
        Application::start();
        std::unique_ptr<QMenu> menu(Support::txt()->createStandardContextMenu());
        auto *item = menu->findChild<QAction *>(action);
        QVERIFY(item);
        const QString text = item->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(std::any_of(text.begin(), text.end(),
                             [](QChar c) { return c.script() == QChar::Script_Arabic; }),
                 qPrintable(text));
        QVERIFY2(std::none_of(text.begin(), text.end(),
                              [](QChar c) { return c.script() == QChar::Script_Latin; }),
                 qPrintable(text));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(DefaultInstance<FrmKeys>::get()->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(DefaultInstance<FrmTxt>::get()->layoutDirection(), Qt::LeftToRight);
    }

    void closingTheKeyboardWithTheTextWindowClosedCreatesNone() {
        FrmKeys *keys = Application::start();
        DefaultInstance<FrmTxt>::close();
        QVERIFY(keys->close());
        QVERIFY(!DefaultInstance<FrmTxt>::isOpen());
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
