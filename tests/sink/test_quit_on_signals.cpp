// Arabic keyboard — the signals that end the program as a quit does.
#include "sink/QuitOnSignals.h"

#include <QtTest>

namespace {
// What the signal does now.
QString disposition(int number) {
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    if (now.sa_handler == SIG_IGN)
        return QStringLiteral("ignored");
    return now.sa_handler == SIG_DFL ? QStringLiteral("default") : QStringLiteral("caught");
}
} // namespace

class TestQuitOnSignals : public QObject {
    Q_OBJECT

private slots:
    void endsTheRunUnlessIgnored_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("ignoredAtStart");
        for (const int number : QuitOnSignals::handled) {
            const QByteArray name = sigabbrev_np(number);
            QTest::newRow(name) << number << false;
            QTest::newRow(name + " ignored at start") << number << true;
        }
    }
    // Caught, the signal ends the event loop with the shell's status for it;
    // ignored at start (nohup, a background job) it stays ignored. Either
    // way the disposition is as before once the handler is gone.
    void endsTheRunUnlessIgnored() {
        QFETCH(int, number);
        QFETCH(bool, ignoredAtStart);
        std::signal(number, ignoredAtStart ? SIG_IGN : SIG_DFL);
        const QString before = disposition(number);
        {
            QuitOnSignals quit;
            if (ignoredAtStart) {
                QCOMPARE(disposition(number), QStringLiteral("ignored"));
                raise(number);
            } else {
                QCOMPARE(disposition(number), QStringLiteral("caught"));
                raise(number);
                QTimer::singleShot(5000, [] { QCoreApplication::exit(-1); });
                QCOMPARE(QCoreApplication::exec(), 128 + number);
            }
        }
        QCOMPARE(disposition(number), before);
        std::signal(number, SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(TestQuitOnSignals)
#include "test_quit_on_signals.moc"
