// Arabic keyboard — the window icons show the pictures of data/icons exactly.
#include "lifecycle/Icons.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

// Holds the icons that Icons hands out against the PNG files under ARABICKB_ICON_DIR, pixel by
// pixel. Two names and three sizes make six data rows; the name picks the accessor and, together
// with the size, the file. A last test compares the two icons with each other.
class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void everySizeIsThePicturePixelForPixel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        for (const char *name : {"keycaps", "writing-pad"})
            for (int size : {16, 32, 48})
                QTest::addRow("%s %d px", name, size) << QString::fromLatin1(name) << size;
    }

    void everySizeIsThePicturePixelForPixel() {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QIcon icon =
            name == QLatin1String("keycaps") ? Icons::program() : Icons::textWindow();
        // The list is compared whole, so an extra size fails as a lacking one does.
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        // Row "keycaps 16 px" reads keycaps-16.png. Both sides are brought to one format, since
        // images of different formats do not compare equal.
        const QImage expected =
            QImage(QStringLiteral(ARABICKB_ICON_DIR "/%1-%2.png").arg(name).arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!expected.isNull());
        const QImage shown = icon.pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown, expected);
    }

    // Two windows, two pictures: a mix-up of the names would pass the sizes.
    void theWindowsWearDifferentIcons() {
        QVERIFY(Icons::program().pixmap(QSize(32, 32)).toImage() !=
                Icons::textWindow().pixmap(QSize(32, 32)).toImage());
    }
};

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
