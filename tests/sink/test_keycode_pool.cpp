// Arabic keyboard — spare keycodes: which are taken, reused and given back.
#include "FakeKeyboardMap.h"
#include "sink/KeycodePool.h"

#include <QtTest>

namespace {
constexpr Keysym beh = 0x1000628, teh = 0x100062A, theh = 0x100062B, jeem = 0x100062C;

// Keycodes 8, 9, 11 and 15 type something; 10, 12, 13 and 14 are spare.
FakeKeyboardMap layout() {
    return FakeKeyboardMap({{8, {'q', 'Q'}},
                            {9, {'1', '!'}},
                            {11, {noSymbol, '@'}},
                            {12, {noSymbol, noSymbol}},
                            {15, {0xff0d, noSymbol}}});
}
} // namespace

class TestKeycodePool : public QObject {
    Q_OBJECT

private slots:
    void takesOnlyKeycodesThatTypeNothing() {
        FakeKeyboardMap map = layout();
        KeycodePool pool(map);
        QCOMPARE(pool.size(), 4);
        std::vector<int> lent;
        for (Keysym keysym : {beh, teh, theh, jeem})
            lent.push_back(pool.bind(keysym)->keycode);
        QCOMPARE(lent, (std::vector<int>{10, 12, 13, 14}));
        QVERIFY(!pool.lends(11));
        QVERIFY(pool.lends(13));
    }

    void bindsEveryColumnToTheKeysym() {
        FakeKeyboardMap map = layout();
        KeycodePool pool(map);
        const int keycode = pool.bind(beh)->keycode;
        QCOMPARE(map.keysyms(keycode), (std::vector<Keysym>{beh, beh}));
    }

    void reusesTheKeycodeBoundToTheKeysym() {
        FakeKeyboardMap map = layout();
        KeycodePool pool(map);
        const KeycodePool::Binding first = *pool.bind(beh);
        pool.bind(teh);
        const KeycodePool::Binding again = *pool.bind(beh);
        QVERIFY(first.remapped);
        QVERIFY(!again.remapped);
        QCOMPARE(again.keycode, first.keycode);
        QCOMPARE(map.writes.size(), std::size_t(2));
        QCOMPARE(pool.lastUse(), std::uint64_t(3));
    }

    // A keycode whose last key event a client may not have handled yet is
    // never bound anew: the client would read the event with the new map.
    void bindsAnewOnlyWhatIsSettled_data() {
        QTest::addColumn<int>("settleUpTo");
        QTest::addColumn<int>("expected"); // 0: none to give
        // Four keycodes bound in the order 10, 12, 13, 14, then 10 used again.
        QTest::newRow("nothing settled") << 0 << 0;
        QTest::newRow("settled only uses the reuse overtook") << 1 << 0;
        QTest::newRow("least recently used among the settled") << 2 << 12;
        QTest::newRow("least recently used of all") << 5 << 12;
        QTest::newRow("settling beyond the last use settles all") << 99 << 12;
    }
    void bindsAnewOnlyWhatIsSettled() {
        QFETCH(int, settleUpTo);
        QFETCH(int, expected);
        FakeKeyboardMap map = layout();
        KeycodePool pool(map);
        for (Keysym keysym : {beh, teh, theh, jeem, beh})
            pool.bind(keysym);
        const auto before = map.all();
        pool.settle(std::uint64_t(settleUpTo));
        QCOMPARE(pool.settled(), settleUpTo >= 5);
        const std::optional<KeycodePool::Binding> binding = pool.bind(0x1000630);
        if (!expected) {
            QVERIFY(!binding);
            QCOMPARE(map.all(), before);
            return;
        }
        QCOMPARE(binding->keycode, expected);
        QVERIFY(binding->remapped);
        QCOMPARE(map.keysyms(expected), (std::vector<Keysym>{0x1000630, 0x1000630}));
    }

    void givesTheMapBackAsItWas_data() {
        QTest::addColumn<std::vector<Keysym>>("typed");
        QTest::addColumn<bool>("settleEach");
        QTest::newRow("nothing typed") << std::vector<Keysym>{} << false;
        QTest::newRow("one keycode lent") << std::vector<Keysym>{beh} << false;
        QTest::newRow("keycodes bound anew several times")
            << std::vector<Keysym>{beh, teh, theh, jeem, 0x1000630, 0x1000631, beh, teh} << true;
    }
    void givesTheMapBackAsItWas() {
        QFETCH(std::vector<Keysym>, typed);
        QFETCH(bool, settleEach);
        FakeKeyboardMap map = layout();
        const auto original = map.all();
        {
            KeycodePool pool(map);
            for (Keysym keysym : typed) {
                QVERIFY(pool.bind(keysym));
                if (settleEach)
                    pool.settle(pool.lastUse());
            }
        }
        QCOMPARE(map.all(), original);
        // Only lent keycodes were ever written.
        for (int keycode : map.writes)
            QVERIFY2(keycode == 10 || (keycode >= 12 && keycode <= 14),
                     qPrintable(QString::number(keycode)));
    }

    void restoreEmptiesThePool() {
        FakeKeyboardMap map = layout();
        KeycodePool pool(map);
        pool.bind(beh);
        pool.restore();
        const std::size_t writes = map.writes.size();
        QCOMPARE(pool.size(), 0);
        QVERIFY(!pool.bind(teh));
        pool.restore();
        QCOMPARE(map.writes.size(), writes);
    }

    void noSpareKeycodes() {
        FakeKeyboardMap map({{8, {'a', 'A'}},
                             {9, {'b'}},
                             {10, {'c'}},
                             {11, {'d'}},
                             {12, {'e'}},
                             {13, {'f'}},
                             {14, {'g'}},
                             {15, {'h'}}});
        KeycodePool pool(map);
        QCOMPARE(pool.size(), 0);
        QVERIFY(!pool.bind(beh));
        QVERIFY(map.writes.empty());
    }
};

QTEST_APPLESS_MAIN(TestKeycodePool)
#include "test_keycode_pool.moc"
