// Arabic keyboard — the brief messages of the keyboard window: where they
// stand, that they read under every style, and how they go.
#include "fixture.h"
#include "keyboard/Notice.h"
#include "keyboard/SuggestionStrip.h"
#include "settings/Preferences.h"
#include "support/Contrast.h"
#include "support/Styles.h"

#include <QSignalSpy>

#include <algorithm>

namespace {

// The texts the program tells, and one longer than any of them.
const QStringList texts = {
    u"تعذّر حفظ الإعدادات: القرص ممتلئ أو غير قابل للكتابة"_qs,
    u"تعذّر حفظ الكلمات المحفوظة: القرص ممتلئ أو غير قابل للكتابة"_qs,
    u"تعذّر نسيان الكلمات المحفوظة: الملف غير قابل للكتابة"_qs,
    u"لا يمكن كتابة هذه الحروف في النافذة النشطة لأن لوحة المفاتيح فيها لا تعرفها: ٹ ڈ ڑ ں ہ ھ ے"_qs,
};

Notice *noticeOf(FrmKeys *keys) {
    return keys->findChild<Notice *>();
}

} // namespace

class TestNotice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Application::installFonts(); }
    void init() { ui.start(); }
    void cleanup() {
        KeyboardFixture::stop();
        Preferences::instance().reload();
    }

    // It lies on the bare margin of the bottom row, with or without the row
    // of suggestions, beside the options button, and at any size: every key
    // and button stays wholly visible.
    void coversNoControl_data() {
        QTest::addColumn<bool>("suggestions");
        QTest::addColumn<bool>("dwell");
        QTest::addColumn<int>("percent");
        QTest::newRow("plain keyboard") << false << false << 100;
        QTest::newRow("with suggestions") << true << false << 100;
        QTest::newRow("with the options button") << false << true << 100;
        QTest::newRow("at 150 %, with both") << true << true << 150;
    }
    void coversNoControl() {
        QFETCH(bool, suggestions);
        QFETCH(bool, dwell);
        QFETCH(int, percent);
        Preferences::instance().setDwellMs(dwell ? Preferences::minDwellMs : 0,
                                           Preferences::Scope::ThisRun);
        Preferences::instance().setScalePercent(percent, Preferences::Scope::ThisRun);
        QCOMPARE(ui.keys->findChild<QWidget *>(u"CmdOptions"_qs) != nullptr, dwell);
        ui.keys->showSuggestions(suggestions, Completer::maxSuggestions);
        ui.keys->showNotice(texts[0]);
        Notice *notice = noticeOf(ui.keys);
        QVERIFY(notice && notice->isVisible());
        QVERIFY(ui.keys->rect().contains(notice->geometry()));
        const QRect over = notice->geometry();
        for (QWidget *child : ui.keys->findChildren<QWidget *>()) {
            if (child == notice || !child->isVisible() || child->inherits("QLayout") ||
                !child->isWidgetType())
                continue;
            // Panels are transparent containers: their keys are what counts.
            if (child->objectName().startsWith(u"Picture"_qs))
                continue;
            const QRect at(child->mapTo(ui.keys, QPoint(0, 0)), child->size());
            QVERIFY2(!at.intersects(over), qPrintable(child->objectName()));
        }
    }

    // Dark on pale whatever the desktop's style, and in a window that is not
    // active as well as in one that is; a long text is set smaller and stays
    // inside the border.
    void readsUnderEveryStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("text");
        for (const char *style : Support::desktopStyles)
            for (const bool active : {true, false})
                for (qsizetype i = 0; i < texts.size(); ++i)
                    QTest::addRow("%s, %s, text %lld", style, active ? "active" : "inactive",
                                  static_cast<long long>(i))
                        << QString::fromLatin1(style) << active << texts[i];
    }
    void readsUnderEveryStyle() {
        QFETCH(QString, style);
        QFETCH(bool, active);
        QFETCH(QString, text);
        QVERIFY2(QApplication::setStyle(style), qPrintable(style));
        QWidget *other = active ? static_cast<QWidget *>(ui.keys) : Support::textWindow();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        ui.keys->showNotice(text);
        Notice *notice = noticeOf(ui.keys);
        QCOMPARE(notice->text(), text);

        const QImage inside = Support::shownIn(notice, notice->rect().adjusted(1, 1, -1, -1));
        const QColor back = Support::commonest(inside);
        const double most = Support::strongestContrast(inside);
        QVERIFY2(most >= 4.5, qPrintable(u"contrast %1"_qs.arg(most)));
        QVERIFY(most > 7); // the strokes are drawn, not only a faint edge
        // The ring just inside the border holds no stroke: nothing is cut off.
        const QRect ring = inside.rect();
        for (int x = ring.left(); x <= ring.right(); ++x)
            for (const int y : {ring.top(), ring.bottom()})
                QCOMPARE(QColor::fromRgb(inside.pixel(x, y)), back);
        for (int y = ring.top(); y <= ring.bottom(); ++y)
            for (const int x : {ring.left(), ring.right()})
                QCOMPARE(QColor::fromRgb(inside.pixel(x, y)), back);
    }

    // A click takes it away; so does its time, and a newer text restarts it.
    void goesOnAClickOrAfterItsTime() {
        ui.keys->showNotice(texts[0]);
        Notice *notice = noticeOf(ui.keys);
        QVERIFY(notice->isVisible());
        QTest::mouseClick(notice, Qt::LeftButton);
        QVERIFY(!notice->isVisible());

        Notice alone(std::chrono::milliseconds(50), nullptr);
        alone.resize(200, 40);
        alone.tell(texts[1]);
        QVERIFY(alone.isVisible());
        QTRY_VERIFY(!alone.isVisible());
        alone.tell(texts[2]);
        QVERIFY(alone.isVisible());
        QCOMPARE(alone.text(), texts[2]);
        QTRY_VERIFY(!alone.isVisible());
    }

    // It lies on the window's surface: the pointer over it still brings the
    // text window back, and a right click on it still opens the menu.
    void standsOnTheSurface() {
        ui.keys->showNotice(texts[0]);
        Notice *notice = noticeOf(ui.keys);
        const QPoint centre = KeyboardFixture::centreIn(ui.keys, notice);
        QSignalSpy hovered(ui.keys, &FrmKeys::surfaceHovered);
        QSignalSpy menu(ui.keys, &FrmKeys::menuRequested);
        QTest::mouseMove(ui.keys, centre);
        QTest::mouseMove(ui.keys, centre + QPoint(1, 0));
        QTRY_VERIFY(!hovered.isEmpty());

        // The menu that opens is closed again as soon as it shows.
        QTimer closer;
        closer.callOnTimeout([] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        closer.start(10);
        QTest::mouseClick(ui.keys->windowHandle(), Qt::RightButton, {}, centre);
        QTRY_COMPARE(menu.size(), 1);
    }

private:
    KeyboardFixture ui;
};

QTEST_MAIN(TestNotice)
#include "test_notice.moc"
