// Arabic keyboard — SIGTERM and SIGINT quit the event loop in order while
// any part of the program asks for it, whichever parts come and go.
#include "sink/QuitOnSignals.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

class TestQuitOnSignals : public QObject {
    Q_OBJECT

private slots:
    void aSignalQuitsWithItsNumber_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("made");    // handlers made, oldest first
        QTest::addColumn<int>("removed"); // which one is gone again; -1: none
        QTest::newRow("SIGTERM, one") << SIGTERM << 1 << -1;
        QTest::newRow("SIGINT, one") << SIGINT << 1 << -1;
        QTest::newRow("the newer of two gone") << SIGTERM << 2 << 1;
        QTest::newRow("the older of two gone") << SIGTERM << 2 << 0;
        QTest::newRow("the middle of three gone") << SIGINT << 3 << 1;
    }
    void aSignalQuitsWithItsNumber() {
        QFETCH(int, signal);
        QFETCH(int, made);
        QFETCH(int, removed);
        std::vector<std::unique_ptr<QuitOnSignals>> handlers;
        for (int i = 0; i < made; ++i)
            handlers.push_back(std::make_unique<QuitOnSignals>());
        if (removed >= 0)
            handlers[removed].reset();
        QTimer::singleShot(0, qApp, [signal] { std::raise(signal); });
        // Should the signal not reach the loop, the test ends with 1, not hangs.
        QTimer guard;
        guard.callOnTimeout([] { QCoreApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 128 + signal);
    }
};

QTEST_GUILESS_MAIN(TestQuitOnSignals)
#include "test_quit_on_signals.moc"
