// Arabic keyboard — what KWin's fake input can type: the keys of the layout
// in use, alone or with Shift or AltGr, read from the keymap KWin hands every
// program. Each answer is checked against what xkbcommon types when those
// keys are pressed in that keymap; a character no key types so is told.
#include "support/XkbKeymap.h"
#include "typing/Keysyms.h"
#include "typing/kwin/LayoutKeymap.h"

#include <QtTest>

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {
QString character(char32_t c) {
    return QString::fromStdU32String(std::u32string(1, c));
}

// Whether some key types the character with no modifier, Shift, AltGr
// (Mod5) or both.
bool types(const XkbKeymap &keymap, const QString &c, int layout) {
    xkb_keymap *compiled = keymap.keymap();
    const xkb_mod_mask_t shift = 1u << xkb_keymap_mod_get_index(compiled, XKB_MOD_NAME_SHIFT);
    const xkb_mod_mask_t altGr = 1u << xkb_keymap_mod_get_index(compiled, "Mod5");
    for (const xkb_mod_mask_t mods : {0u, shift, altGr, shift | altGr}) {
        const XkbKeymap::State held = keymap.state(layout);
        xkb_state_update_mask(held.get(), mods, 0, 0, 0, 0, xkb_layout_index_t(layout));
        for (xkb_keycode_t key = xkb_keymap_min_keycode(compiled);
             key <= xkb_keymap_max_keycode(compiled); ++key) {
            if (XkbKeymap::typed(held.get(), int(key)) == c)
                return true;
        }
    }
    return false;
}
} // namespace

class TestLayoutKeymap : public QObject {
    Q_OBJECT

private slots:
    void eachKeyTypesItsCharacterAndTheRestIsTold_data() {
        QTest::addColumn<QByteArray>("layouts");
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("mostly"); // the layout types most of the keys' characters
        QTest::newRow("Arabic alone") << QByteArray("ara") << QByteArray() << 0 << true;
        QTest::newRow("US alone") << QByteArray("us") << QByteArray() << 0 << false;
        QTest::newRow("Arabic second, in use") << QByteArray("us,ara") << QByteArray() << 1 << true;
        QTest::newRow("Arabic second, US in use")
            << QByteArray("us,ara") << QByteArray() << 0 << false;
        // Characters only AltGr reaches (€, @) are not typed.
        QTest::newRow("German, AltGr")
            << QByteArray("de") << QByteArray("lv3:ralt_switch") << 0 << false;
    }
    void eachKeyTypesItsCharacterAndTheRestIsTold() {
        QFETCH(QByteArray, layouts);
        QFETCH(QByteArray, options);
        QFETCH(int, layout);
        QFETCH(bool, mostly);
        const XkbKeymap keymap = XkbKeymap::fromNames(
            layouts.constData(), options.isEmpty() ? nullptr : options.constData());
        QVERIFY(keymap.valid());
        const std::unique_ptr<LayoutKeymap> keys = LayoutKeymap::compile(keymap.text());
        QVERIFY(keys);
        QCOMPARE(keys->layouts(), int(layouts.count(',')) + 1);

        const QString text = everyCaption() + u"€@"_qs;
        const QString told = keys->cannotType(text, layout);
        int typable = 0;
        for (const char32_t c : text.toStdU32String()) {
            const QString one = character(c);
            const std::optional<LayoutKeymap::Press> press =
                keys->press(Keysyms::forText(one).front(), layout);
            QCOMPARE(bool(press), !told.contains(one));
            if (press) {
                QCOMPARE(keymap.typed(press->keycode, layout, press->held), one);
                ++typable;
            } else {
                QVERIFY2(!types(keymap, one, layout), qPrintable(one));
            }
        }
        QCOMPARE(typable > text.size() / 2, mostly);
        // Each told once.
        QCOMPARE(keys->cannotType(told + told, layout), told);
    }

    void theKeysEveryTextNeedsAreInEachLayout() {
        const std::unique_ptr<LayoutKeymap> keys =
            LayoutKeymap::compile(XkbKeymap::fromNames("us,ara").text());
        QVERIFY(keys);
        for (const int layout : {0, 1}) {
            for (const Keysym keysym : {Keysyms::backSpace, Keysyms::returnKey}) {
                const std::optional<LayoutKeymap::Press> press = keys->press(keysym, layout);
                QVERIFY(press);
                QVERIFY(press->held.empty());
            }
            QCOMPARE(keys->cannotType(u"\r\n\n \t"_qs, layout), QString());
        }
        QVERIFY(!keys->press(Keysym('1'), 2));
    }

    // The fewest modifiers: a digit alone where a keypad key types it with
    // Shift too, a capital with Shift alone, AltGr only where nothing less.
    void theFewestModifiersAreHeld_data() {
        QTest::addColumn<QByteArray>("layouts");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("held");
        QTest::newRow("a digit") << QByteArray("us") << u"1"_qs << 0;
        QTest::newRow("a capital") << QByteArray("us") << u"A"_qs << 1;
        QTest::newRow("at, with AltGr") << QByteArray("de") << u"@"_qs << 1;
        QTest::newRow("a Western digit on the Arabic layout, with AltGr")
            << QByteArray("ara(digits)") << u"1"_qs << 1;
        QTest::newRow("a Western digit on the Persian layout, with Shift and AltGr")
            << QByteArray("ir") << u"1"_qs << 2;
    }
    void theFewestModifiersAreHeld() {
        QFETCH(QByteArray, layouts);
        QFETCH(QString, character);
        QFETCH(int, held);
        const XkbKeymap keymap = XkbKeymap::fromNames(layouts.constData());
        const std::unique_ptr<LayoutKeymap> keys = LayoutKeymap::compile(keymap.text());
        QVERIFY(keys);
        const std::optional<LayoutKeymap::Press> press =
            keys->press(Keysyms::forText(character).front(), 0);
        QVERIFY(press);
        QCOMPARE(int(press->held.size()), held);
        QCOMPARE(keymap.typed(press->keycode, 0, press->held), character);
    }

    void aKeymapThatCannotBeReadGivesNone() {
        QVERIFY(!LayoutKeymap::compile(QByteArray()));
        QVERIFY(!LayoutKeymap::compile("xkb_keymap { nonsense };"));
    }
};

QTEST_MAIN(TestLayoutKeymap)
#include "test_layout_keymap.moc"
