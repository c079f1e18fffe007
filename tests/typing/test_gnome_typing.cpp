// Arabic keyboard — typing through GNOME's remote desktop, against a fake
// session: the key Mutter drops goes first, keys wait until the session has
// settled and then go in order, each character as the keysym the active
// input source has for it, and what that source cannot type is left out and
// told. The layouts are XKB's own, compiled as Mutter compiles them.
#include "support/XkbKeymap.h"
#include "typing/Keysyms.h"
#include "typing/gnome/GnomeKeystrokes.h"
#include "typing/gnome/InputSources.h"
#include "typing/gnome/LayoutKeysyms.h"
#include "typing/gnome/RemoteDesktop.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <utility>

Q_DECLARE_METATYPE(std::vector<Keysym>)
Q_DECLARE_METATYPE(XkbNames)
Q_DECLARE_METATYPE(InputSources::Source)
Q_DECLARE_METATYPE(std::vector<InputSources::Source>)

namespace {
using Sent = std::vector<std::pair<Keysym, bool>>;

// A session that records every press and release, in order.
struct FakeDesktop : RemoteDesktop {
    Sent *sent;
    explicit FakeDesktop(Sent *record) : sent(record) {}
    void notifyKeysym(Keysym keysym, bool pressed) override { sent->push_back({keysym, pressed}); }
};

constexpr Keysym shiftKey = Keysyms::shiftLeft;
constexpr Keysym unicode(char32_t c) {
    return 0x1000000 + c;
}
// XKB's named legacy keysyms, as the Arabic layout holds its letters.
constexpr Keysym arabicBeh = 0x5c8, arabicLam = 0x5e4, arabicAlef = 0x5c7, arabicFatha = 0x5ee;

Sent strokes(const std::vector<Keysym> &keysyms) {
    Sent sent;
    for (Keysym keysym : keysyms) {
        sent.push_back({keysym, true});
        sent.push_back({keysym, false});
    }
    return sent;
}

XkbNames layout(const char *name, const char *variant = "") {
    return {QString::fromLatin1(name), QString::fromLatin1(variant), QString()};
}

// The keystrokes with a session settled already.
struct Typing {
    Sent sent;
    XkbNames active = layout("ara");
    GnomeKeystrokes keys{std::make_unique<FakeDesktop>(&sent), [this] { return active; },
                         std::chrono::milliseconds(0)};
    Typing() {
        keys.deleteBack();
        QTRY_COMPARE(sent, strokes({shiftKey, Keysyms::backSpace}));
        sent.clear();
    }
};
} // namespace

class TestGnomeTyping : public QObject {
    Q_OBJECT

private slots:
    void aShiftGoesFirstAndKeysWaitForTheSessionToSettle() {
        Sent sent;
        GnomeKeystrokes keys(
            std::make_unique<FakeDesktop>(&sent), [] { return layout("ara"); },
            std::chrono::milliseconds(20));
        keys.typeText(QStringLiteral("ب"));
        keys.deleteBack();
        keys.typeText(QStringLiteral("لا"));
        // Nothing but the Shift, which Mutter drops, before the settle.
        QCOMPARE(sent, strokes({shiftKey}));
        Sent expected = strokes({shiftKey, arabicBeh, Keysyms::backSpace, arabicLam, arabicAlef});
        QTRY_COMPARE(sent, expected);
        // Once settled, every key goes at once.
        keys.typeText(QStringLiteral("ب"));
        const Sent more = strokes({arabicBeh});
        expected.insert(expected.end(), more.begin(), more.end());
        QCOMPARE(sent, expected);
    }

    void eachCharacterGoesAsTheKeysymOfTheActiveSource_data() {
        QTest::addColumn<XkbNames>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<Keysym>>("expected");
        QTest::newRow("Arabic letter as its named keysym")
            << layout("ara") << QStringLiteral("ب") << std::vector<Keysym>{arabicBeh};
        QTest::newRow("lam-alef as its two letters")
            << layout("ara") << QStringLiteral("لا") << std::vector<Keysym>{arabicLam, arabicAlef};
        QTest::newRow("a haraka, on the second level")
            << layout("ara") << QString(QChar(0x064E)) << std::vector<Keysym>{arabicFatha};
        QTest::newRow("alef wasla, which the layout has as a Unicode keysym")
            << layout("ara") << QStringLiteral("ٱ") << std::vector<Keysym>{unicode(0x0671)};
        QTest::newRow("line break and space") << layout("ara") << QStringLiteral("\r\n ")
                                              << std::vector<Keysym>{Keysyms::returnKey, 0x20};
        QTest::newRow("no Arabic letter without the Arabic source, the rest goes")
            << layout("us") << QStringLiteral("!بa") << std::vector<Keysym>{'!', 'a'};
        // AltGr types the third level; Mutter adds nothing for the fourth,
        // which would type the key's first character instead.
        QTest::newRow("third level, never the fourth")
            << layout("us", "intl") << QStringLiteral("¡¹") << std::vector<Keysym>{0xa1};
        QTest::newRow("a layout XKB does not know types nothing")
            << layout("no-such-layout") << QStringLiteral("a") << std::vector<Keysym>{};
    }
    void eachCharacterGoesAsTheKeysymOfTheActiveSource() {
        QFETCH(XkbNames, source);
        QFETCH(QString, text);
        QFETCH(std::vector<Keysym>, expected);
        Typing typing;
        typing.active = source;
        typing.keys.typeText(text);
        QCOMPARE(typing.sent, strokes(expected));
    }

    // Each burst that holds what the source cannot type is told.
    void theUserMaySwitchSourcesWhileTyping() {
        Typing typing;
        QStringList told;
        typing.keys.onUntypable([&told](const QString &characters) { told << characters; });
        typing.active = layout("us");
        typing.keys.typeText(QStringLiteral("ب!"));
        typing.keys.typeText(QStringLiteral("بب"));
        QCOMPARE(told, (QStringList{u"ب"_qs, u"ب"_qs}));
        QCOMPARE(typing.sent, strokes({'!'}));
        typing.active = layout("ara");
        typing.keys.typeText(QStringLiteral("ب"));
        QCOMPARE(told.size(), 2);
        QCOMPARE(typing.sent, strokes({'!', arabicBeh}));
    }

    void whatASourceCannotTypeIsToldOnceEach_data() {
        QTest::addColumn<XkbNames>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("missing");
        // Whether the user is told to add the Arabic source.
        QTest::addColumn<bool>("remedied");
        QTest::newRow("Latin source, Arabic text")
            << layout("us") << QStringLiteral("كتب بكت!") << QStringLiteral("كتب") << true;
        QTest::newRow("Arabic source, the Persian digits it lacks, the veh it has")
            << layout("ara") << QStringLiteral("ب۱ڤ۲۱") << QStringLiteral("۱۲") << false;
        QTest::newRow("Arabic source, its own digits")
            << layout("ara") << QStringLiteral("١٢٣") << QString() << false;
    }
    void whatASourceCannotTypeIsToldOnceEach() {
        QFETCH(XkbNames, source);
        QFETCH(QString, text);
        QFETCH(QString, missing);
        QFETCH(bool, remedied);
        Typing typing;
        typing.active = source;
        QCOMPARE(typing.keys.cannotType(text), missing);
        QCOMPARE(typing.keys.remedy().contains(u"مصدر الإدخال العربي"_qs), remedied);
    }

    // What the Arabic source lacks of the keys is what the README tells:
    // the two curly quotes and the Persian digits.
    void theArabicSourceTypesEveryKeyButAFew() {
        const LayoutKeysyms arabic(layout("ara"));
        QVERIFY(arabic.valid());
        QCOMPARE(arabic.cannotType(everyCaption()), QStringLiteral("’‘۰۱۲۳۴۵۶۷۸۹"));
    }

    void theActiveSourceIsTheMostRecentlyUsed_data() {
        using InputSources::Source;
        QTest::addColumn<std::vector<Source>>("sources");
        QTest::addColumn<std::vector<Source>>("recent");
        QTest::addColumn<QString>("active");
        const Source us{QStringLiteral("xkb"), QStringLiteral("us")};
        const Source ara{QStringLiteral("xkb"), QStringLiteral("ara")};
        const Source fr{QStringLiteral("xkb"), QStringLiteral("fr")};
        QTest::newRow("the first configured, none used yet")
            << std::vector<Source>{us, ara} << std::vector<Source>{} << QStringLiteral("us");
        QTest::newRow("the one used last") << std::vector<Source>{us, ara}
                                           << std::vector<Source>{ara, us} << QStringLiteral("ara");
        QTest::newRow("one used last, removed since")
            << std::vector<Source>{ara, us} << std::vector<Source>{fr, us} << QStringLiteral("us");
        QTest::newRow("nothing configured: the shell's default")
            << std::vector<Source>{} << std::vector<Source>{ara} << QStringLiteral("us");
    }
    void theActiveSourceIsTheMostRecentlyUsed() {
        using InputSources::Source;
        QFETCH(std::vector<Source>, sources);
        QFETCH(std::vector<Source>, recent);
        QFETCH(QString, active);
        QCOMPARE(InputSources::active(sources, recent).id, active);
    }

    void aSourceNamesItsLayout_data() {
        QTest::addColumn<InputSources::Source>("source");
        QTest::addColumn<XkbNames>("names");
        QTest::newRow("a layout") << InputSources::Source{"xkb", "ara"}
                                  << XkbNames{"ara", "", "lv3:ralt_switch"};
        QTest::newRow("a layout and its variant") << InputSources::Source{"xkb", "ara+azerty"}
                                                  << XkbNames{"ara", "azerty", "lv3:ralt_switch"};
        QTest::newRow("an IBus engine")
            << InputSources::Source{"ibus", "m17n:ar:kbd"} << XkbNames{"us", "", "lv3:ralt_switch"};
    }
    void aSourceNamesItsLayout() {
        QFETCH(InputSources::Source, source);
        QFETCH(XkbNames, names);
        QCOMPARE(InputSources::layoutOf(source, QStringLiteral("lv3:ralt_switch")), names);
    }

    // GNOME's settings, through GIO, as a key file holds them here.
    void theSettingsAreReadAsGnomeWritesThem() {
        QString why;
        std::unique_ptr<GnomeInputSources> sources = GnomeInputSources::open(&why);
        if (!sources)
            QSKIP(qPrintable(why));
        QCOMPARE(sources->active().id, QStringLiteral("ara+azerty"));
        QCOMPARE(sources->activeLayout(), (XkbNames{"ara", "azerty", "grp:alt_shift_toggle"}));
    }

    void initTestCase() {
        // Before GIO is first loaded: the key file, not the desktop's store.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        const QString dir = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/glib-2.0/settings"_qs;
        QVERIFY(QDir().mkpath(dir));
        QFile file(dir + u"/keyfile"_qs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[org/gnome/desktop/input-sources]\n"
                   "sources=[('xkb', 'us'), ('xkb', 'ara+azerty')]\n"
                   "mru-sources=[('xkb', 'fr'), ('xkb', 'ara+azerty'), ('xkb', 'us')]\n"
                   "xkb-options=['grp:alt_shift_toggle']\n");
    }
};

QTEST_MAIN(TestGnomeTyping)
#include "test_gnome_typing.moc"
