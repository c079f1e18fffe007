// Arabic keyboard — the user is told, in the keyboard window and once, when
// a choice or the learned words could not be written.
#include "app/Application.h"
#include "keyboard/FrmKeys.h"
#include "keyboard/KeyboardMenu.h"
#include "keyboard/Notice.h"
#include "settings/Preferences.h"
#include "support/FullDisk.h"
#include "support/Layout.h"
#include "support/Windows.h"
#include "typing/RoutingContext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString settingsText = u"تعذّر حفظ الإعدادات: القرص ممتلئ أو غير قابل للكتابة"_qs;

Notice *shownNotice(FrmKeys *keys) {
    auto *notice = keys->findChild<Notice *>();
    return notice && notice->isVisible() ? notice : nullptr;
}

// Right-clicks the keyboard's margin and chooses the menu's entry of that name.
bool choose(FrmKeys *keys, const QString &entry) {
    bool chosen = false;
    QTimer probe;
    probe.callOnTimeout([&] {
        auto *menu = qobject_cast<KeyboardMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        probe.stop();
        if (auto *action = menu->findChild<QAction *>(entry)) {
            chosen = true;
            action->trigger();
        }
        menu->close();
    });
    probe.start(10);
    QTest::mouseClick(keys->windowHandle(), Qt::RightButton, {}, marginPoint());
    return QTest::qWaitFor([&] { return !probe.isActive(); }) && chosen;
}

} // namespace

class TestToldOfFailures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Application::installFonts(); }
    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
    }
    void cleanup() {
        Support::closeAllWindows();
        Preferences &preferences = Preferences::instance();
        preferences.setSaveFileFactory({});
        preferences.setSuggestions(false, Preferences::Scope::ThisRun);
        // A save that works ends the failures of this test: the next one's
        // are news again.
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        preferences.setDwellMs(0);
    }

    // A menu choice that cannot be written says so in the keyboard window;
    // while the disk stays full the next choice says nothing more, and once
    // a save has worked a new failure is told again.
    void aChoiceNotSavedIsToldOnce() {
        FrmKeys *keys = Support::start();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        Preferences &preferences = Preferences::instance();
        preferences.setSaveFileFactory(
            [](const QString &path) { return std::make_unique<Support::FullDisk>(path); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not save the settings"));
        QVERIFY(choose(keys, u"Dwell_900"_qs));
        Notice *notice = shownNotice(keys);
        QVERIFY(notice);
        QCOMPARE(notice->text(), settingsText);
        QCOMPARE(preferences.dwellMs(), 900); // kept for this run all the same

        QTest::mouseClick(notice, Qt::LeftButton);
        QVERIFY(!shownNotice(keys));
        QVERIFY(choose(keys, u"Dwell_1200"_qs));
        QVERIFY(!shownNotice(keys));

        preferences.setSaveFileFactory({});
        QVERIFY(choose(keys, u"Dwell_600"_qs));
        QVERIFY(!shownNotice(keys));
        preferences.setSaveFileFactory(
            [](const QString &path) { return std::make_unique<Support::FullDisk>(path); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not save the settings"));
        QVERIFY(choose(keys, u"Dwell_2000"_qs));
        QVERIFY(shownNotice(keys));
    }

    // A hand-edited file that cannot take the choice (a quote left open
    // swallows the lines after it) is told as such.
    void aFileThatCannotTakeTheChoiceIsTold() {
        const QString path =
            QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard"))
                .fileName();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[keys]\nname=\"open\ndigits=1\n");
        file.close();
        Preferences::instance().reload();
        FrmKeys *keys = Support::start();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not save the settings"));
        QVERIFY(choose(keys, u"Dwell_900"_qs));
        QVERIFY(shownNotice(keys));
        QCOMPARE(shownNotice(keys)->text(), u"تعذّر حفظ الإعدادات: ملف الإعدادات تالف"_qs);
    }

    // Learned words that cannot be written, or not forgotten, are told with
    // what did not happen.
    void learnedWordsNotWrittenAreTold_data() {
        QTest::addColumn<bool>("forget");
        QTest::addColumn<QString>("text");
        QTest::newRow("a word learned")
            << false << u"تعذّر حفظ الكلمات المحفوظة: القرص ممتلئ أو غير قابل للكتابة"_qs;
        QTest::newRow("the words forgotten")
            << true << u"تعذّر نسيان الكلمات المحفوظة: الملف غير قابل للكتابة"_qs;
    }
    void learnedWordsNotWrittenAreTold() {
        QFETCH(bool, forget);
        QFETCH(QString, text);
        QTemporaryDir home;
        const QString learned = home.filePath(u"learned-words.txt"_qs);
        if (forget) {
            // A link to where no file can be: forgetting cannot empty it.
            QVERIFY(QFile::link(home.filePath(u"gone/words.txt"_qs), learned));
        } else {
            // A file where the file's folder should be.
            QFile blocker(home.filePath(u"data"_qs));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        Program::Parts parts = Program::Parts::installed();
        parts.words = {QFINDTESTDATA("../completion/fixture/ar.dic"),
                       QFINDTESTDATA("../completion/fixture/frequency.txt"),
                       forget ? learned : home.filePath(u"data/learned-words.txt"_qs), QString()};
        FrmKeys *keys = Support::start(std::move(parts));
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write the learned words"));
        if (forget) {
            // Asked first whether to forget: yes.
            QTimer answer;
            answer.callOnTimeout([&] {
                auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (auto *yes =
                        question ? question->findChild<QPushButton *>(u"Forget"_qs) : nullptr) {
                    answer.stop();
                    yes->click();
                }
            });
            answer.start(10);
            QVERIFY(choose(keys, u"ForgetLearnedWords"_qs));
        } else {
            Preferences::instance().setSuggestions(true, Preferences::Scope::ThisRun);
            for (const QChar letter : u"كتاب "_qs)
                Support::program().input().typeText(letter);
        }
        QTRY_VERIFY(shownNotice(keys));
        QCOMPARE(shownNotice(keys)->text(), text);
    }
};

QTEST_MAIN(TestToldOfFailures)
#include "test_told_of_failures.moc"
