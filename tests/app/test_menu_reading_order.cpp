// Arabic keyboard — right-to-left menus read right to left under every
// style: the text box's menu keeps its shortcuts apart from its Arabic texts,
// and a text of digits and letters reads in Arabic order.
#include "app/ReadingOrderStyle.h"
#include "support/Styles.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleFactory>
#include <QtTest>

namespace {

// One item of a right-to-left menu of a fixed width, as the screen shows it.
QImage menuItem(const QString &text, const QKeySequence &shortcut = {}) {
    QMenu menu;
    menu.setLayoutDirection(Qt::RightToLeft);
    // Wide enough for any of the items, so that all have one width.
    menu.setMinimumWidth(320);
    menu.addAction(text)->setShortcut(shortcut);
    menu.resize(menu.sizeHint());
    return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool differs(QRgb a, QRgb b) {
    return qAbs(qGray(a) - qGray(b)) > 48;
}

// The columns in which two pictures of one menu differ: where the ink of
// what one has and the other lacks lies.
QList<int> inkColumns(const QImage &with, const QImage &without) {
    QList<int> columns;
    for (int x = 0; x < with.width(); ++x)
        for (int y = 0; y < with.height(); ++y)
            if (differs(with.pixel(x, y), without.pixel(x, y))) {
                columns << x;
                break;
            }
    return columns;
}

} // namespace

class TestMenuReadingOrder : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFETCH_GLOBAL(QString, style);
        QVERIFY2(QApplication::setStyle(style), qPrintable(style));
        ReadingOrderStyle::install();
    }

    void initTestCase_data() { Support::styleRows(); }

    // Adwaita put "Ctrl+Z" on top of "تراجع".
    void shortcutsStandApartOnTheLeft() {
        const QString undo = QStringLiteral("تراجع");
        const QImage bare = menuItem(QString());
        const QImage text = menuItem(undo);
        const QList<int> textInk = inkColumns(text, bare);
        const QList<int> shortcutInk =
            inkColumns(menuItem(undo, QKeySequence(QStringLiteral("Ctrl+Z"))), text);
        QVERIFY(!textInk.isEmpty());
        QVERIFY(!shortcutInk.isEmpty());
        QVERIFY2(shortcutInk.last() < textInk.first(),
                 qPrintable(QStringLiteral("shortcut in columns %1-%2, text in %3-%4")
                                .arg(shortcutInk.first())
                                .arg(shortcutInk.last())
                                .arg(textInk.first())
                                .arg(textInk.last())));
    }

    // "0.6 ثانية" reads from the right: the number first, at the right edge,
    // where it stands when the item holds it alone.
    void mixedTextsReadFromTheRight() {
        const QImage bare = menuItem(QString());
        const QImage number = menuItem(QStringLiteral("0.6"));
        const QImage mixed = menuItem(QStringLiteral("0.6 ثانية"));
        const QList<int> numberInk = inkColumns(number, bare);
        QVERIFY(!numberInk.isEmpty());
        int inked = 0;
        for (int x = numberInk.first(); x <= numberInk.last(); ++x)
            for (int y = 0; y < number.height(); ++y)
                inked += differs(number.pixel(x, y), bare.pixel(x, y));
        // Laid out with the letters, the number may stand a pixel or two off.
        int unlike = inked;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                int count = 0;
                for (int x = numberInk.first(); x <= numberInk.last(); ++x)
                    for (int y = 2; y < number.height() - 2; ++y)
                        count += differs(number.pixel(x, y), mixed.pixel(x + dx, y + dy));
                unlike = std::min(unlike, count);
            }
        QVERIFY2(
            unlike * 5 < inked,
            qPrintable(
                QStringLiteral("%1 of %2 pixels of the number differ").arg(unlike).arg(inked)));
    }
};

QTEST_MAIN(TestMenuReadingOrder)
#include "test_menu_reading_order.moc"
