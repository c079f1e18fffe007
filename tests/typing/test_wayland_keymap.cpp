// Arabic keyboard — the one keymap a Wayland virtual keyboard holds for the
// run: every character the keys type on a key of its own that types it and
// nothing else, BackSpace and Return, within the keycodes XWayland programs
// see, and the characters beyond it told, never typed as others.
#include "support/XkbKeymap.h"
#include "typing/Keysyms.h"
#include "typing/wlroots/WaylandKeymap.h"

#include <QtTest>

#include <set>

class TestWaylandKeymap : public QObject {
    Q_OBJECT

private slots:
    void everyCharacterOfTheKeysHasAKeyThatTypesIt() {
        const QString text = everyCaption();
        const WaylandKeymap keymap(text);
        QCOMPARE(keymap.cannotType(text), QString());
        // What the compositor makes of it.
        const XkbKeymap compiled = XkbKeymap::fromText(keymap.text());
        QVERIFY2(compiled.valid(), keymap.text().constData());
        std::set<int> keycodes;
        for (const char32_t c : text.toStdU32String()) {
            const QString character = QString::fromStdU32String(std::u32string(1, c));
            const std::optional<int> keycode = keymap.keycode(Keysyms::forText(character).front());
            QVERIFY2(keycode, qPrintable(character));
            QVERIFY(*keycode >= WaylandKeymap::firstKeycode);
            QVERIFY(*keycode <= WaylandKeymap::lastKeycode);
            QCOMPARE(compiled.typed(*keycode), character);
            keycodes.insert(*keycode);
        }
        // Twins and repeats share a key.
        QCOMPARE(int(keycodes.size()) + 2, keymap.size());
        for (const Keysym special : {Keysyms::backSpace, Keysyms::returnKey}) {
            const std::optional<int> keycode = keymap.keycode(special);
            QVERIFY(keycode);
            QCOMPARE(compiled.keysym(*keycode), special);
        }
    }

    void charactersBeyondItsKeycodesAreToldNotTyped() {
        // 300 letters of their own, more than keycodes 9 to 255 hold.
        QString text;
        for (char32_t c = 0x4e00; c < 0x4e00 + 300; ++c)
            text += QString::fromStdU32String(std::u32string(1, c));
        const WaylandKeymap keymap(text);
        QCOMPARE(keymap.size(), WaylandKeymap::capacity);
        const int held = WaylandKeymap::capacity - 2; // BackSpace and Return first
        QCOMPARE(keymap.cannotType(text), text.mid(held));
        QCOMPARE(keymap.cannotType(text.left(held) + text.left(held)), QString());
        QCOMPARE(keymap.cannotType(text.right(1) + text.right(1)), text.right(1));
        QVERIFY(!keymap.keycode(Keysyms::forText(text.right(1)).front()));
        QVERIFY(XkbKeymap::fromText(keymap.text()).valid());
    }

    void aLineBreakIsOneReturn() {
        const WaylandKeymap keymap(u"ب"_qs);
        QCOMPARE(keymap.cannotType(u"\r\nب\n"_qs), QString());
        QCOMPARE(keymap.cannotType(u"بx"_qs), u"x"_qs);
    }
};

QTEST_MAIN(TestWaylandKeymap)
#include "test_wayland_keymap.moc"
