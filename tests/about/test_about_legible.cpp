// Arabic keyboard — every text of the about window reads on its background
// under the desktop styles a user may bring, light and dark alike.
#include "about/Frm_About.h"
#include "about/Legibility.h"
#include "app/Application.h"
#include "support/Contrast.h"
#include "support/Labels.h"
#include "support/Styles.h"
#include "support/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {

// The contrast of the label's text on its background.
double shownContrast(QLabel *label) {
    return Support::strongestContrast(
        Support::shownIn(label, label->contentsRect().adjusted(1, 1, -1, -1)));
}

} // namespace

class TestAboutLegible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Application::installFonts(); }

    void init() { Support::useRowStyle(); }

    void cleanup() { Support::closeAllWindows(); }

    void initTestCase_data() { Support::styleRows(); }

    void everyTextReads_data() { Support::aboutTextRows(); }

    // Blue links on Adwaita-Dark's dark grey, and white on Adwaita's light
    // grey under the rights notice, could not be read.
    void everyTextReads() {
        QFETCH(QString, name);
        Support::openAbout();
        Frm_About *about = Support::about();
        Support::waitExposed(about);
        auto *label = Support::control<QLabel>(about, name);
        const double needed = Legibility::neededBy(label->font());
        const double shown = shownContrast(label);
        QVERIFY2(
            shown >= needed,
            qPrintable(QStringLiteral("contrast %1, needs %2").arg(shown, 0, 'f', 2).arg(needed)));
    }

    // The links keep the design's blue wherever it can be read; in a dark
    // palette their background lightens rather than the blue.
    void linksStayBlue() {
        Support::openAbout();
        auto *link = Support::control<QLabel>(Support::about(), QStringLiteral("link_Label_0"));
        QCOMPARE(link->palette().color(link->foregroundRole()), QColor(0, 0, 255));
    }
};

QTEST_MAIN(TestAboutLegible)
#include "test_about_legible.moc"
