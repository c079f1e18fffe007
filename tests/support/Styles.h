// Arabic keyboard tests — the desktop styles a user may bring.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

namespace Support {

// Qt's own styles and GNOME's (adwaita-qt), light and dark.
inline constexpr const char *desktopStyles[] = {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"};

// A column "style" with a row each, for a test to run under every style.
inline void styleRows() {
    QTest::addColumn<QString>("style");
    for (const char *style : desktopStyles)
        QTest::newRow(style) << QString::fromLatin1(style);
}

// Puts the style of the running row of styleRows(), given as global data,
// in use; a style this system lacks fails the test.
inline void useRowStyle() {
    QFETCH_GLOBAL(QString, style);
    QVERIFY2(QApplication::setStyle(style), qPrintable(style));
}

} // namespace Support
