// Arabic keyboard — remembered choices and the command line.
#include "settings/CommandLine.h"
#include "settings/Preferences.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<int>)

class TestPreferences : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
    }

    void startsAsThePlainKeyboard() {
        const Preferences &preferences = Preferences::instance();
        QCOMPARE(preferences.typeIntoFocusedWindow(), false);
        QCOMPARE(preferences.suggestions(), false);
        QCOMPARE(preferences.dwellMs(), 0);
        QCOMPARE(preferences.digits(), DigitSystem::Western);
    }

    void menuChoicesAreRememberedCommandLineOnesAreNot() {
        Preferences &preferences = Preferences::instance();
        preferences.setSuggestions(true);
        preferences.setDigits(DigitSystem::Persian);
        preferences.setDwellMs(900, Preferences::Scope::ThisRun);
        preferences.setTypeIntoFocusedWindow(true, Preferences::Scope::ThisRun);
        QCOMPARE(preferences.dwellMs(), 900);

        preferences.reload();
        QCOMPARE(preferences.suggestions(), true);
        QCOMPARE(preferences.digits(), DigitSystem::Persian);
        QCOMPARE(preferences.dwellMs(), 0);
        QCOMPARE(preferences.typeIntoFocusedWindow(), false);

        // The file lives in the XDG config directory, under the program's name.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!config.isEmpty());
        QVERIFY(QFile::exists(config + QStringLiteral("/arabic-keyboard/arabic-keyboard.conf")));
    }

    void aHandEditedFileCannotSetNonsense_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("dwell too short") << "pointer/dwellMs" << QVariant(5);
        QTest::newRow("dwell too long") << "pointer/dwellMs" << QVariant(1000000);
        QTest::newRow("dwell not a number") << "pointer/dwellMs" << QVariant("soon");
        QTest::newRow("unknown digits") << "keys/digits" << QVariant(7);
    }
    void aHandEditedFileCannotSetNonsense() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard"))
            .setValue(key, value);
        Preferences::instance().reload();
        QCOMPARE(Preferences::instance().dwellMs(), 0);
        QCOMPARE(Preferences::instance().digits(), DigitSystem::Western);
    }

    void changesAreSignalledOnce() {
        Preferences &preferences = Preferences::instance();
        QSignalSpy dwell(&preferences, &Preferences::dwellMsChanged);
        preferences.setDwellMs(1200);
        preferences.setDwellMs(1200);
        QCOMPARE(dwell.count(), 1);
        QCOMPARE(dwell.at(0).at(0).toInt(), 1200);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<int>>("exitCode");
        QTest::addColumn<bool>("typeInto");
        QTest::addColumn<bool>("suggestions");
        QTest::addColumn<int>("dwellMs");
        QTest::addColumn<int>("digits");

        const std::optional<int> runs;
        const int western = int(DigitSystem::Western);
        QTest::newRow("no options") << QStringList{} << runs << false << false << 0 << western;
        QTest::newRow("every option")
            << QStringList{"--type-into-focused-window",
                           "--suggestions",
                           "--dwell",
                           "600",
                           "--digits",
                           "arabic-indic"}
            << runs << true << true << 600 << int(DigitSystem::ArabicIndic);
        QTest::newRow("dwell with =")
            << QStringList{"--dwell=2000"} << runs << false << false << 2000 << western;
        QTest::newRow("persian") << QStringList{"--digits", "persian"} << runs << false << false
                                 << 0 << int(DigitSystem::Persian);
        QTest::newRow("help") << QStringList{"--help"} << std::optional<int>(0) << false << false
                              << 0 << western;
        QTest::newRow("version") << QStringList{"--version"} << std::optional<int>(0) << false
                                 << false << 0 << western;
        const std::optional<int> usage(2);
        QTest::newRow("unknown option")
            << QStringList{"--fly"} << usage << false << false << 0 << western;
        QTest::newRow("stray argument")
            << QStringList{"file.txt"} << usage << false << false << 0 << western;
        QTest::newRow("dwell missing its value")
            << QStringList{"--dwell"} << usage << false << false << 0 << western;
        QTest::newRow("dwell not a number")
            << QStringList{"--dwell", "fast"} << usage << false << false << 0 << western;
        QTest::newRow("dwell below the least")
            << QStringList{"--dwell", "50"} << usage << false << false << 0 << western;
        QTest::newRow("dwell negative")
            << QStringList{"--dwell", "-600"} << usage << false << false << 0 << western;
        QTest::newRow("unknown digits")
            << QStringList{"--digits", "roman"} << usage << false << false << 0 << western;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<int>, exitCode);
        QFETCH(bool, typeInto);
        QFETCH(bool, suggestions);
        QFETCH(int, dwellMs);
        QFETCH(int, digits);

        const CommandLine options(QStringList{"arabic-keyboard"} + arguments);
        QCOMPARE(options.exitCode, exitCode);
        if (exitCode == 2) {
            QVERIFY(options.output.isEmpty());
            QVERIFY2(options.error.startsWith("arabic-keyboard: "), qPrintable(options.error));
        }
        Preferences &preferences = Preferences::instance();
        options.applyTo(preferences);
        QCOMPARE(preferences.typeIntoFocusedWindow(), typeInto);
        QCOMPARE(preferences.suggestions(), suggestions);
        QCOMPARE(preferences.dwellMs(), dwellMs);
        QCOMPARE(int(preferences.digits()), digits);

        // What the command line chose holds for this run only.
        preferences.reload();
        QCOMPARE(preferences.suggestions(), false);
        QCOMPARE(preferences.dwellMs(), 0);
    }

    void helpListsEveryOptionAndVersionTheVersion() {
        const CommandLine help({"arabic-keyboard", "--help"});
        QVERIFY(help.output.startsWith("Usage: arabic-keyboard [options]\n"));
        for (const char *option : {"--help", "--version", "--type-into-focused-window",
                                   "--suggestions", "--dwell <MS>", "--digits <SYSTEM>"})
            QVERIFY2(help.output.contains(QLatin1String(option)), option);
        const CommandLine version({"arabic-keyboard", "--version"});
        QCOMPARE(version.output, QStringLiteral("arabic-keyboard 1.0.0.2\n"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
