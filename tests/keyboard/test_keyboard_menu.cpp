// Arabic keyboard — the menu of choices behind a right click.
#include "fixture.h"
#include "keyboard/KeyboardMenu.h"
#include "settings/CommandLine.h"
#include "settings/Preferences.h"
#include "support/Menu.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

Q_DECLARE_METATYPE(std::function<bool()>)

class TestKeyboardMenu : public QObject {
    Q_OBJECT

    KeyboardFixture ui;

private slots:
    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
        ui.start();
    }
    void cleanup() { KeyboardFixture::stop(); }

    void aRightClickAnywhereOpensTheMenuAndPressesNothing_data() {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("key 31") << KeyboardFixture::keyCentre(31);
        QTest::newRow("corner key") << KeyboardFixture::keyCentre(2);
        QTest::newRow("Shift") << clickPoint(cap(QStringLiteral("ChkShift")));
        QTest::newRow("delete back") << clickPoint(cap(QStringLiteral("Command5")));
        QTest::newRow("about") << clickPoint(cap(QStringLiteral("Command4")));
        QTest::newRow("empty margin") << marginPoint();
    }
    void aRightClickAnywhereOpensTheMenuAndPressesNothing() {
        QFETCH(QPoint, point);
        KeyboardFixture::txt()->setSelText(QStringLiteral("ab"));
        QVERIFY(Support::withMenu(ui.keys, point, [](KeyboardMenu *menu) {
            QVERIFY(menu->findChild<QAction *>(QStringLiteral("TypeIntoFocusedWindow")));
            QVERIFY(menu->findChild<QAction *>(QStringLiteral("Suggestions")));
        }));
        QCOMPARE(KeyboardFixture::txt()->text(), QStringLiteral("ab"));
        QVERIFY(!ui.shifted());
        QVERIFY(!Support::aboutOpen());
    }

    // Forgetting every learned word cannot be taken back: the menu asks
    // first, and only a yes forgets.
    void forgettingAsksFirst_data() {
        QTest::addColumn<QString>("answer"); // the button clicked; none: Escape
        QTest::addColumn<int>("forgotten");
        QTest::newRow("yes") << "Forget" << 1;
        QTest::newRow("no") << "Keep" << 0;
        QTest::newRow("Escape") << "" << 0;
    }
    void forgettingAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(int, forgotten);
        int asked = 0, told = 0;
        QTimer reply;
        reply.setSingleShot(true);
        connect(&reply, &QTimer::timeout, [&] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!question)
                return;
            ++asked;
            QCOMPARE(question->objectName(), u"ForgetLearnedWordsQuestion"_qs);
            if (answer.isEmpty())
                QTest::keyClick(question, Qt::Key_Escape);
            else
                question->findChild<QPushButton *>(answer)->click();
        });
        QVERIFY(Support::withMenu(ui.keys, marginPoint(), [&](KeyboardMenu *menu) {
            connect(menu, &KeyboardMenu::forgetLearnedWords, [&] { ++told; });
            QAction *entry = menu->findChild<QAction *>(QStringLiteral("ForgetLearnedWords"));
            QVERIFY(entry);
            reply.start(0);
            entry->trigger();
        }));
        QCOMPARE(asked, 1);
        QCOMPARE(told, forgotten);
    }

    void aLeftClickStillTypes() {
        ui.clickAt(KeyboardFixture::keyCentre(31));
        QCOMPARE(KeyboardFixture::txt()->text(), cap(QStringLiteral("CmdKeylarg_31")).text);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Where nothing can type into other programs (here: offscreen, as on
    // Wayland) the entry says why instead of promising it. On X11 the
    // end-to-end tests turn it on from the menu.
    void typingElsewhereIsDisabledWithItsReasonWithoutX11() {
        QVERIFY(Support::withMenu(ui.keys, QPoint(2, 190), [](KeyboardMenu *menu) {
            QAction *entry = menu->findChild<QAction *>(QStringLiteral("TypeIntoFocusedWindow"));
            QVERIFY(entry);
            QVERIFY(!entry->isEnabled());
            QVERIFY(entry->toolTip().contains(QStringLiteral("X11")));
            QVERIFY(entry->toolTip().contains(QGuiApplication::platformName()));
            QVERIFY(menu->toolTipsVisible());
            entry->trigger();
        }));
        QVERIFY(!Preferences::instance().typeIntoFocusedWindow());
    }

    // Typing into other programs cannot be had here: the keys still write
    // into the text box, and the window still behaves as the plain one.
    void typingElsewhereChosenWithoutX11KeepsTheTextBox() {
        Preferences::instance().setTypeIntoFocusedWindow(true, Preferences::Scope::ThisRun);
        QVERIFY(!(ui.keys->windowFlags() & Qt::WindowDoesNotAcceptFocus));
        ui.clickAt(KeyboardFixture::keyCentre(31));
        QCOMPARE(KeyboardFixture::txt()->text(), cap(QStringLiteral("CmdKeylarg_31")).text);
    }

    // Each entry reads as Arabic says the time, and a time that is not one
    // of the menu's own (from the command line) shows checked in its place.
    void dwellEntriesReadAsArabicSaysThem_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("checked");
        const QStringList listed{"معطّل", "0.6 ثانية", "0.9 ثانية", "1.2 ثانية", "ثانيتان"};
        QTest::newRow("off") << QStringList() << listed << "Dwell_0";
        QTest::newRow("a listed time") << QStringList{"--dwell", "900"} << listed << "Dwell_900";
        QTest::newRow("--dwell 700")
            << QStringList{"--dwell", "700"}
            << QStringList{"معطّل", "0.6 ثانية", "0.7 ثانية", "0.9 ثانية", "1.2 ثانية", "ثانيتان"}
            << "Dwell_700";
        QTest::newRow("--dwell 1000")
            << QStringList{"--dwell", "1000"}
            << QStringList{"معطّل", "0.6 ثانية", "0.9 ثانية", "ثانية واحدة", "1.2 ثانية", "ثانيتان"}
            << "Dwell_1000";
        QTest::newRow("--dwell 3000")
            << QStringList{"--dwell", "3000"} << listed + QStringList{"3 ثوانٍ"} << "Dwell_3000";
    }
    void dwellEntriesReadAsArabicSaysThem() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, entries);
        QFETCH(QString, checked);
        const CommandLine line(QStringList{"arabic-keyboard"} + options);
        QVERIFY(!line.exitCode);
        line.applyTo(Preferences::instance());
        KeyboardMenu menu(Preferences::instance(), QString(), ui.keys);
        auto *dwell = menu.findChild<QMenu *>(QStringLiteral("DwellMenu"));
        QVERIFY(dwell);
        QStringList texts, checkedNames;
        for (const QAction *entry : dwell->actions()) {
            texts << entry->text();
            if (entry->isChecked())
                checkedNames << entry->objectName();
        }
        QCOMPARE(texts, entries);
        QCOMPARE(checkedNames, QStringList{checked});
    }

    // The samples of the digit systems must look different on the screen,
    // not only in their code points: ١٢٣ and ۱۲۳ are drawn alike.
    void digitSamplesLookApart() {
        KeyboardMenu menu(Preferences::instance(), QString(), ui.keys);
        auto *digits = menu.findChild<QMenu *>(QStringLiteral("DigitsMenu"));
        QVERIFY(digits);
        const auto drawn = [&](const QString &text) {
            QImage image(120, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(digits->font());
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, text);
            return image;
        };
        QList<QImage> samples;
        for (const QAction *entry : digits->actions()) {
            const QString sample = entry->text().section(u' ', 0, 0);
            QVERIFY2(std::all_of(sample.begin(), sample.end(), [](QChar c) { return c.isDigit(); }),
                     qPrintable(entry->text()));
            const QImage image = drawn(sample);
            QVERIFY2(image != drawn(QString()), qPrintable(sample));
            for (const QImage &other : samples)
                QVERIFY2(image != other, qPrintable(entry->text()));
            samples << image;
        }
        QCOMPARE(samples.size(), 3);
    }

    // The entry on disk is the choice: made and taken away from the menu,
    // and shown as it is, whoever wrote it.
    void startWithSessionFollowsTheAutostartEntry() {
        const QString entry =
            qEnvironmentVariable("XDG_CONFIG_HOME") +
            QStringLiteral("/autostart/org.arabickeyboard.ArabicKeyboard.desktop");
        QFile::remove(entry);
        const auto choose = [&](bool checkedBefore) {
            QVERIFY(Support::withMenu(ui.keys, marginPoint(), [&](KeyboardMenu *menu) {
                QAction *start = menu->findChild<QAction *>(QStringLiteral("StartWithSession"));
                QVERIFY(start);
                QCOMPARE(start->text(), QStringLiteral("التشغيل مع بدء الجلسة"));
                QVERIFY(start->isCheckable());
                QCOMPARE(start->isChecked(), checkedBefore);
                start->trigger();
            }));
        };
        choose(false);
        QVERIFY(QFile::exists(entry));
        choose(true);
        QVERIFY(!QFile::exists(entry));

        // Turned off by the desktop's own settings, it shows as off.
        QVERIFY(QDir().mkpath(QFileInfo(entry).absolutePath()));
        QFile hidden(entry);
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.write("[Desktop Entry]\nType=Application\nExec=" +
                     QCoreApplication::applicationFilePath().toUtf8() + "\nHidden=true\n");
        hidden.close();
        choose(false);
        QVERIFY(QFile::exists(entry));
        QVERIFY(Support::withMenu(ui.keys, marginPoint(), [&](KeyboardMenu *menu) {
            QVERIFY(menu->findChild<QAction *>(QStringLiteral("StartWithSession"))->isChecked());
        }));
        QFile::remove(entry);
    }

    void entriesShowAndChangeTheRememberedChoices_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::function<bool()>>("chosen");
        const Preferences &p = Preferences::instance();
        QTest::newRow("suggestions")
            << "Suggestions" << std::function<bool()>([&p] { return p.suggestions(); });
        QTest::newRow("dwell 1.2 s")
            << "Dwell_1200" << std::function<bool()>([&p] { return p.dwellMs() == 1200; });
        QTest::newRow("Persian digits")
            << "Digits_persian"
            << std::function<bool()>([&p] { return p.digits() == DigitSystem::Persian; });
        QTest::newRow("repeating delete-back")
            << "RepeatDeleteBack" << std::function<bool()>([&p] { return p.deleteBackRepeats(); });
    }
    void entriesShowAndChangeTheRememberedChoices() {
        QFETCH(QString, action);
        QFETCH(std::function<bool()>, chosen);
        const QPoint margin = marginPoint();
        QVERIFY(!chosen());
        QVERIFY(Support::withMenu(ui.keys, margin, [&](KeyboardMenu *menu) {
            QAction *entry = menu->findChild<QAction *>(action);
            QVERIFY(entry);
            QVERIFY(!entry->isChecked());
            entry->trigger();
        }));
        QVERIFY(chosen());
        Preferences::instance().reload();
        QVERIFY2(chosen(), "not remembered");
        QVERIFY(Support::withMenu(ui.keys, margin, [&](KeyboardMenu *menu) {
            const QAction *entry = menu->findChild<QAction *>(action);
            QVERIFY(entry);
            QVERIFY(entry->isChecked());
        }));
    }
};

QTEST_MAIN(TestKeyboardMenu)
#include "test_keyboard_menu.moc"
