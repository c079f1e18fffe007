// Arabic keyboard — the route a Wayland session types through: the first of
// input method (KWin started us as its own), virtual keyboard (wlroots), fake
// input (KWin), remote desktop (GNOME) and XTest (our windows on XWayland)
// that the session offers,
// each asked only if those before it are not there, and every refusal told
// when none is. Each route asks the compositor once, and what opening its
// keystrokes says becomes its answer.
#include "support/OtherProgram.h"
#include "typing/WaylandRoutePlatform.h"
#include "typing/WaylandSession.h"

#include <QtTest>

#include <map>

namespace {

// A route that is there or refuses, and tells whether it was made and used.
class FakeRoute final : public TypingPlatform {
public:
    FakeRoute(QString refusal, QString *opened, QString name)
        : m_refusal(std::move(refusal)), m_opened(opened), m_name(std::move(name)) {}
    QString unavailable() const override { return m_refusal; }
    std::unique_ptr<Keystrokes> openKeystrokes(const QString &, QString *why) override {
        *why = m_refusal;
        *m_opened = m_name;
        return m_refusal.isEmpty() ? std::make_unique<OtherProgram>() : nullptr;
    }
    std::unique_ptr<QObject> watchPresses(std::function<void(Press)>) override { return nullptr; }
    void mendDeadRuns() override {}

private:
    QString m_refusal;
    QString *m_opened;
    QString m_name;
};

// A route of the session's that counts the questions it puts to the
// compositor.
class CountedRoute final : public WaylandRoutePlatform {
public:
    CountedRoute(QString answer, QString openRefusal)
        : m_answer(std::move(answer)), m_openRefusal(std::move(openRefusal)) {}
    mutable int asked = 0;

protected:
    QString ask() const override {
        ++asked;
        return m_answer;
    }
    std::unique_ptr<Keystrokes> open(const QString &, QString *why) override {
        *why = m_openRefusal;
        return m_openRefusal.isEmpty() ? std::make_unique<OtherProgram>() : nullptr;
    }

private:
    QString m_answer, m_openRefusal;
};

// What each route says: "" it is there, "-" it is not for this session at
// all (its maker gives nothing), else its refusal.
using Offers = std::map<QString, QString>;
const QStringList order{u"input method"_qs, u"virtual keyboard"_qs, u"fake input"_qs,
                        u"remote desktop"_qs, u"xtest"_qs};

struct Session {
    std::map<QString, int> made;
    QString opened;
    int mended = 0;
    std::unique_ptr<WaylandSession> session;

    explicit Session(const Offers &offers) {
        const auto maker = [this, offers](const QString &name) {
            return [this, offers, name]() -> std::unique_ptr<TypingPlatform> {
                ++made[name];
                const QString offer = offers.at(name);
                if (offer == u"-"_qs)
                    return nullptr;
                return std::make_unique<FakeRoute>(offer, &opened, name);
            };
        };
        session = std::make_unique<WaylandSession>(
            WaylandRoutes{maker(order[0]), maker(order[1]), maker(order[2]), maker(order[3]),
                          maker(order[4]), [this] { ++mended; }});
    }
};

} // namespace

class TestWaylandSession : public QObject {
    Q_OBJECT

private slots:
    void theFirstRouteThereIsTaken_data() {
        QTest::addColumn<QString>("inputMethod");
        QTest::addColumn<QString>("virtualKeyboard");
        QTest::addColumn<QString>("fakeInput");
        QTest::addColumn<QString>("remoteDesktop");
        QTest::addColumn<QString>("xtest");
        QTest::addColumn<QString>("taken");
        const auto row = [](const char *name, const char *inputMethod, const char *virtualKeyboard,
                            const char *fakeInput, const char *remoteDesktop, const char *xtest,
                            const char *taken) {
            QTest::newRow(name) << inputMethod << virtualKeyboard << fakeInput << remoteDesktop
                                << xtest << taken;
        };
        row("sway", "-", "", "", "", "", "virtual keyboard");
        row("KWin", "-", "no virtual keyboard", "", "", "", "fake input");
        row("KWin, started as its input method", "", "no virtual keyboard", "", "", "",
            "input method");
        row("handed a socket that offers no input method", "no input method", "no virtual keyboard",
            "", "", "", "fake input");
        row("KWin without the desktop file, our windows on XWayland", "-", "no virtual keyboard",
            "no desktop file", "no remote desktop", "", "xtest");
        row("GNOME", "-", "no virtual keyboard", "no fake input", "", "", "remote desktop");
        row("GNOME without its remote desktop, our windows on XWayland", "-", "no virtual keyboard",
            "no fake input", "no remote desktop", "", "xtest");
        row("our windows on Wayland itself", "-", "no virtual keyboard", "no desktop file",
            "no remote desktop", "-", "");
        row("a compositor that offers nothing, XTest refused", "no input method",
            "no virtual keyboard", "no fake input", "no remote desktop", "no XTest", "");
    }
    void theFirstRouteThereIsTaken() {
        QFETCH(QString, inputMethod);
        QFETCH(QString, virtualKeyboard);
        QFETCH(QString, fakeInput);
        QFETCH(QString, remoteDesktop);
        QFETCH(QString, xtest);
        QFETCH(QString, taken);
        const Offers offers{{order[0], inputMethod},
                            {order[1], virtualKeyboard},
                            {order[2], fakeInput},
                            {order[3], remoteDesktop},
                            {order[4], xtest}};
        Session s(offers);
        // Nothing is asked before the session is; mending what dead runs
        // left, at every start, asks no route either.
        s.session->mendDeadRuns();
        QCOMPARE(s.mended, 1);
        QVERIFY(s.made.empty());

        const QString why = s.session->unavailable();
        QString opened;
        std::unique_ptr<Keystrokes> keys = s.session->openKeystrokes(u"ب"_qs, &opened);
        QCOMPARE(bool(keys), !taken.isEmpty());
        QCOMPARE(s.opened, taken);
        if (taken.isEmpty()) {
            // Each refusal is told.
            QVERIFY(!why.isEmpty());
            for (const QString &name : order) {
                const QString offer = offers.at(name);
                if (offer != u"-"_qs)
                    QVERIFY2(why.contains(offer), qPrintable(why));
            }
            QCOMPARE(opened, why);
        } else {
            QCOMPARE(why, QString());
        }
        // Each route is made once at most, and none after the one taken.
        const qsizetype last = taken.isEmpty() ? order.size() - 1 : order.indexOf(taken);
        for (qsizetype i = 0; i < order.size(); ++i)
            QCOMPARE(s.made[order[i]], i <= last ? 1 : 0);
    }

    void aRouteAsksOnceAndOpeningTellsAgain_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("openRefusal");
        QTest::newRow("there, opens") << QString() << QString();
        QTest::newRow("there, gone when opened") << QString() << u"closed"_qs;
        QTest::newRow("refuses, opens later") << u"no seat"_qs << QString();
        QTest::newRow("refuses, refuses again") << u"no seat"_qs << u"no keymap"_qs;
    }
    void aRouteAsksOnceAndOpeningTellsAgain() {
        QFETCH(QString, answer);
        QFETCH(QString, openRefusal);
        CountedRoute route(answer, openRefusal);
        QCOMPARE(route.asked, 0);
        QCOMPARE(route.unavailable(), answer);
        QCOMPARE(route.unavailable(), answer);
        QCOMPARE(route.asked, 1);

        QString why = u"unset"_qs;
        const std::unique_ptr<Keystrokes> keys = route.openKeystrokes(u"ب"_qs, &why);
        QCOMPARE(bool(keys), openRefusal.isEmpty());
        QCOMPARE(why, openRefusal);
        QCOMPARE(route.unavailable(), openRefusal);
        QCOMPARE(route.asked, 1);
        // Wayland shows no program another's presses.
        QVERIFY(!route.watchPresses([](TypingPlatform::Press) {}));
    }
};

QTEST_MAIN(TestWaylandSession)
#include "test_wayland_session.moc"
