// Arabic keyboard — the entry that starts the program with the session.
#include "settings/SessionAutostart.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QtTest>

namespace {
const QString id = QStringLiteral("org.arabickeyboard.ArabicKeyboard");
const QString program = QStringLiteral("/usr/bin/arabic-keyboard");

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &text) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}
} // namespace

class TestSessionAutostart : public QObject {
    Q_OBJECT

    SessionAutostart autostart{id, program};

private slots:
    void init() { QFile::remove(autostart.path()); }

    void theEntryAppearsAndGoes() {
        // Where the desktop looks, under the installed desktop entry's name.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!config.isEmpty());
        QCOMPARE(autostart.path(),
                 config + QStringLiteral("/autostart/") + id + QStringLiteral(".desktop"));
        QVERIFY(!autostart.isOn());

        QVERIFY(autostart.setOn(true));
        QVERIFY(autostart.isOn());
        const QByteArray written = contents(autostart.path());
        QVERIFY(written.startsWith("[Desktop Entry]\n"));
        for (const char *line : {"\nType=Application\n", "\nExec=/usr/bin/arabic-keyboard\n",
                                 "\nIcon=org.arabickeyboard.ArabicKeyboard\n"})
            QVERIFY2(written.contains(line), written.constData());
        // No option: the remembered choices apply themselves.
        QCOMPARE(SessionAutostart::execProgram(written), program);

        QVERIFY(autostart.setOn(true));
        QCOMPARE(contents(autostart.path()), written);

        QVERIFY(autostart.setOn(false));
        QVERIFY(!QFile::exists(autostart.path()));
        QVERIFY(!autostart.isOn());
        QVERIFY(autostart.setOn(false));
    }

    // The Exec line as the desktop entry format quotes it: a desktop must
    // start exactly this program from wherever it lies.
    void theExecLineNamesTheProgramWhereverItLies_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("plain") << "/usr/local/bin/arabic-keyboard"
                               << QByteArray("Exec=/usr/local/bin/arabic-keyboard\n");
        QTest::newRow("a space") << "/home/u/my tools/arabic-keyboard"
                                 << QByteArray("Exec=\"/home/u/my tools/arabic-keyboard\"\n");
        QTest::newRow("a percent sign, no field code")
            << "/opt/100%/arabic-keyboard" << QByteArray("Exec=/opt/100%%/arabic-keyboard\n");
        QTest::newRow("a dollar sign") << "/opt/$HOME/arabic-keyboard"
                                       << QByteArray("Exec=\"/opt/\\\\$HOME/arabic-keyboard\"\n");
        QTest::newRow("a double quote")
            << "/opt/say \"hi\"/arabic-keyboard"
            << QByteArray("Exec=\"/opt/say \\\\\"hi\\\\\"/arabic-keyboard\"\n");
        QTest::newRow("a backslash") << "/opt/a\\b/arabic-keyboard"
                                     << QByteArray("Exec=\"/opt/a\\\\\\\\b/arabic-keyboard\"\n");
        QTest::newRow("Arabic") << "/home/u/برامج/arabic-keyboard"
                                << QByteArray("Exec=/home/u/برامج/arabic-keyboard\n");
    }
    void theExecLineNamesTheProgramWhereverItLies() {
        QFETCH(QString, path);
        QFETCH(QByteArray, exec);
        SessionAutostart there(id, path);
        QVERIFY(there.setOn(true));
        const QByteArray written = contents(there.path());
        QVERIFY2(written.contains('\n' + exec), written.constData());
        QCOMPARE(SessionAutostart::execProgram(written), path);
        QVERIFY(there.isOn());
    }

    // Only an entry that a session starts, and that starts this program,
    // is shown as on, and only such an entry is removed; turning it on
    // replaces whatever else has the name.
    void onlyAnEntryThatStartsThisProgramCounts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ours");
        const QByteArray head = "[Desktop Entry]\nType=Application\nName=x\n";
        QTest::newRow("the desktop's copy of the menu entry") << head + "Exec=arabic-keyboard\n"
                                                              << true;
        QTest::newRow("another place of the program")
            << head + "Exec=/opt/kb/arabic-keyboard --dwell 900\n"
            << true;
        QTest::newRow("comments and other groups")
            << "# mine\n[Other]\nExec=other\n\n" + head + "Exec=arabic-keyboard\n"
            << true;
        QTest::newRow("another program") << head + "Exec=/usr/bin/onboard\n" << false;
        QTest::newRow("a name that only begins as ours")
            << head + "Exec=/usr/bin/arabic-keyboard-old\n"
            << false;
        QTest::newRow("hidden by the desktop") << head + "Exec=arabic-keyboard\nHidden=true\n"
                                               << false;
        QTest::newRow("turned off in GNOME")
            << head + "Exec=arabic-keyboard\nX-GNOME-Autostart-enabled=false\n"
            << false;
        QTest::newRow("not an application")
            << QByteArray("[Desktop Entry]\nType=Link\nExec=arabic-keyboard\n") << false;
        QTest::newRow("Exec in another group only")
            << QByteArray(
                   "[Desktop Entry]\nType=Application\n[Desktop Action x]\nExec=arabic-keyboard\n")
            << false;
        QTest::newRow("a quote never closed") << head + "Exec=\"/usr/bin/arabic-keyboard\n"
                                              << false;
        QTest::newRow("no desktop entry at all") << QByteArray("\x7f\x45LF\x02\x01") << false;
    }
    void onlyAnEntryThatStartsThisProgramCounts() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ours);
        writeFile(autostart.path(), text);
        QCOMPARE(autostart.isOn(), ours);

        QVERIFY(autostart.setOn(false));
        QCOMPARE(QFile::exists(autostart.path()), !ours);
        if (!ours) {
            QCOMPARE(contents(autostart.path()), text);
            QVERIFY(autostart.setOn(true));
            QVERIFY(autostart.isOn());
            QCOMPARE(SessionAutostart::execProgram(contents(autostart.path())), program);
        }
    }

    // A full disk leaves the entry that was there, and says why.
    void aFailedWriteKeepsTheOldEntry() {
        const QByteArray old = "[Desktop Entry]\nType=Application\nExec=onboard\n";
        writeFile(autostart.path(), old);
        autostart.setSaveFileFactory(
            [](const QString &path) { return std::make_unique<Support::FullDisk>(path); });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Could not write the session's autostart entry "
                                                ".*\\.desktop \\(No space left on device\\)"));
        QVERIFY(!autostart.setOn(true));
        autostart.setSaveFileFactory({});
        QCOMPARE(contents(autostart.path()), old);
        QCOMPARE(
            QDir(QFileInfo(autostart.path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            QStringList{id + QStringLiteral(".desktop")});
        QVERIFY(!autostart.isOn());
    }
};

QTEST_GUILESS_MAIN(TestSessionAutostart)
#include "test_session_autostart.moc"
