// Arabic keyboard — every window at the size the user chose: from the start,
// and at once when the menu changes it.
#include "about/Frm_About.h"
#include "keyboard/FrmKeys.h"
#include "keyboard/KeyboardMenu.h"
#include "settings/Preferences.h"
#include "support/Layout.h"
#include "support/Menu.h"
#include "support/Windows.h"
#include "textwin/FrmTxt.h"
#include "textwin/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QtTest>

namespace {
// A length of the design in twips, in whole pixels at that size.
int pixels(int twips, int percent) {
    return twips * percent / 1500;
}

// The design's client areas of the text and about windows.
QSize textWindowSize(int percent) {
    return QSize(pixels(4680, percent), pixels(3195, percent));
}
QSize aboutSize(int percent) {
    return QSize(pixels(5445, percent), pixels(3465, percent));
}

// Every key and button where the user finds it at that size.
void expectLayout(FrmKeys *keys, int percent) {
    QCOMPARE(keys->size(), keyboardSize(percent));
    for (const KeyCap &cap : controls()) {
        QWidget *control = Support::findControl(keys, cap.name);
        const QRect place(control->mapTo(keys, QPoint(0, 0)), control->size());
        QVERIFY2(place == pixelRect(cap, percent),
                 qPrintable(QStringLiteral("%1 at %2 %").arg(cap.name).arg(percent)));
    }
}

// The text window at `size`, or, where it would cover the keys, out of
// their way: just above the keyboard, the frames between, less tall.
void expectTextWindow(FrmTxt *txt, FrmKeys *keys, QSize size) {
    QCOMPARE(txt->width(), size.width());
    QCOMPARE(txt->txt()->size(), txt->size());
    if (txt->height() == size.height())
        return;
    QVERIFY(txt->height() < size.height());
    QCOMPARE(txt->geometry().bottom(), keys->geometry().top() - 31);
}

void setSize(int percent) {
    Preferences::instance().setScalePercent(percent, Preferences::Scope::ThisRun);
}

// Chooses the entry of that name from the menu's sizes.
void chooseInMenu(FrmKeys *keys, const QString &entry) {
    QVERIFY(Support::withMenu(keys, marginPoint(100), [&](KeyboardMenu *menu) {
        auto *action = menu->findChild<QAction *>(entry);
        QVERIFY2(action, qPrintable(entry));
        action->trigger();
    }));
}

QImage shown(QWidget *window) {
    return window->grab().toImage();
}
} // namespace

class TestSizes : public QObject {
    Q_OBJECT

    qreal m_designPoints = 0;

private slots:
    void initTestCase() {
        Support::start();
        m_designPoints = Support::txt()->font().pointSizeF();
        QVERIFY(m_designPoints > 0);
        Support::closeAllWindows();
    }

    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
    }

    void cleanup() {
        Support::closeAllWindows();
        setSize(100);
    }

    void everyWindowAtEverySize_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {100, 125, 150, 175, 200, 300, 400})
            QTest::addRow("%d %%", percent) << percent;
    }

    // Started at that size: the keyboard, its keys and buttons, the text
    // window and the about window, and the text in its font.
    void everyWindowAtEverySize() {
        QFETCH(int, percent);
        setSize(percent);
        FrmKeys *keys = Support::start();
        Support::waitExposed(keys);
        expectLayout(keys, percent);
        FrmTxt *txt = Support::textWindow();
        expectTextWindow(txt, keys, textWindowSize(percent));
        QCOMPARE(txt->txt()->font().pointSizeF(), m_designPoints * percent / 100);
        Frm_About *about = Support::openAbout();
        Support::waitExposed(about);
        QCOMPARE(about->size(), aboutSize(percent));
        // Where the screen is large enough, each window shows whole on it.
        const QRect screen = keys->screen()->availableGeometry();
        for (QWidget *window : {static_cast<QWidget *>(keys), static_cast<QWidget *>(txt),
                                static_cast<QWidget *>(about)}) {
            const QRect at = window->geometry();
            if (at.width() <= screen.width() && at.height() <= screen.height())
                QVERIFY2(screen.contains(at), qPrintable(window->objectName()));
            QVERIFY2(screen.contains(at.topLeft()), qPrintable(window->objectName()));
        }
        // The screen here is 800 x 800: up to three times the size it has
        // room for the text window above the keyboard, where it covers no key.
        if (percent <= 300)
            QVERIFY(!txt->geometry().intersects(keys->geometry()));
        if (percent == 100) {
            // As it always stood.
            QCOMPARE(keys->geometry(), QRect(190, 287, 447, 193));
            QCOMPARE(txt->geometry(), QRect(329, 44, 312, 213));
        }
    }

    // Chosen in the menu, a size shows at once in every open window, the
    // text window keeping the size the user gave it in proportion; it is
    // remembered; and back at 100 % the keyboard is pixel for pixel as it
    // started.
    void aSizeChosenInTheMenuShowsAtOnceAndIsRemembered() {
        FrmKeys *keys = Support::start();
        Support::waitExposed(keys);
        const QImage plain = shown(keys);
        FrmTxt *txt = Support::textWindow();
        txt->txt()->setSelText(QStringLiteral("كتاب"));
        txt->resize(400, 150);
        Frm_About *about = Support::openAbout();
        Support::waitExposed(about);

        chooseInMenu(keys, QStringLiteral("Scale_200"));
        QCOMPARE(Preferences::instance().scalePercent(), 200);
        expectLayout(keys, 200);
        expectTextWindow(txt, keys, QSize(800, 300));
        // The application's font reaches every widget through the event loop.
        QTRY_COMPARE(txt->txt()->document()->defaultFont().pointSizeF(), m_designPoints * 2);
        QCOMPARE(about->size(), aboutSize(200));
        Preferences::instance().reload();
        QCOMPARE(Preferences::instance().scalePercent(), 200);

        chooseInMenu(keys, QStringLiteral("Scale_100"));
        expectLayout(keys, 100);
        // As wide as the user made it; less tall where it gave up height to
        // stay off the larger keys.
        QCOMPARE(txt->width(), 400);
        QVERIFY(txt->height() <= 150);
        QTRY_COMPARE(txt->txt()->document()->defaultFont().pointSizeF(), m_designPoints);
        QCOMPARE(about->size(), aboutSize(100));
        QCOMPARE(shown(keys), plain);
    }

    // The menu's sizes, in order, the one in use checked; a size given on
    // the command line takes its place among them.
    void theMenuShowsTheSizeInUse_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QStringList>("entries");
        const QStringList offered{"Scale_100", "Scale_125", "Scale_150", "Scale_200", "Scale_300"};
        QTest::newRow("the design") << 100 << offered;
        QTest::newRow("one of the menu's") << 150 << offered;
        QTest::newRow("between two") << 175 << QStringList{"Scale_100", "Scale_125", "Scale_150",
                                                           "Scale_175", "Scale_200", "Scale_300"};
        QTest::newRow("beyond the largest") << 400 << offered + QStringList{"Scale_400"};
    }

    void theMenuShowsTheSizeInUse() {
        QFETCH(int, percent);
        QFETCH(QStringList, entries);
        setSize(percent);
        FrmKeys *keys = Support::start();
        Support::waitExposed(keys);
        QStringList names;
        QVERIFY(Support::withMenu(keys, marginPoint(100), [&](KeyboardMenu *menu) {
            auto *sizes = menu->findChild<QMenu *>(QStringLiteral("ScaleMenu"));
            QVERIFY(sizes);
            for (const QAction *action : sizes->actions()) {
                names << action->objectName();
                QCOMPARE(action->isChecked(),
                         action->objectName() == QStringLiteral("Scale_%1").arg(percent));
            }
        }));
        QCOMPARE(names, entries);
    }
};

QTEST_MAIN(TestSizes)
#include "test_sizes.moc"
