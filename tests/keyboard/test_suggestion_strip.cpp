// Arabic keyboard — the row of suggested words: which text box it follows,
// what it offers for the caret's word, and what choosing a word writes.
#include "completion/Normaliser.h"
#include "fixture.h"
#include "keyboard/SuggestionStrip.h"
#include "settings/Preferences.h"

#include <QSettings>

class TestSuggestionStrip : public QObject {
    Q_OBJECT

    KeyboardFixture ui;

    // Every word offered is one that the written word begins.
    static bool allContinue(const QStringList &words, const QString &written) {
        const QString key = Normaliser::fold(written);
        return std::all_of(words.cbegin(), words.cend(), [&](const QString &word) {
            return Normaliser::startsWithFolded(word, key);
        });
    }

    // A point of the keyboard's own surface, away from every control.
    QPoint surface() const {
        for (int y = ui.keys->height() - 1; y >= 0; --y)
            for (int x = 0; x < ui.keys->width(); ++x)
                if (!ui.keys->childAt(x, y))
                    return {x, y};
        qFatal("the keyboard window has no bare surface");
    }

private slots:
    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
        Preferences::instance().setSuggestions(true, Preferences::Scope::ThisRun);
        ui.start();
    }
    void cleanup() { KeyboardFixture::stop(); }

    void followsATextWindowThatComesBack() {
        auto *strip = ui.control<SuggestionStrip>(QStringLiteral("SuggestionStrip"));
        KeyboardFixture::txt()->setSelText(u"كت"_qs);
        QTRY_VERIFY(!strip->words().isEmpty());

        DefaultInstance<FrmTxt>::close();
        // Nothing is offered for a box that is gone.
        QTRY_VERIFY(strip->words().isEmpty());

        const QPoint bare = surface();
        QTest::mouseMove(ui.keys->windowHandle(), bare);
        QTest::mouseMove(ui.keys->windowHandle(), bare + QPoint(1, 0));
        QTRY_VERIFY(DefaultInstance<FrmTxt>::isOpen() &&
                    DefaultInstance<FrmTxt>::get()->isVisible());
        // Written in the new box without a key of the keyboard, as from the
        // computer's own keyboard.
        KeyboardFixture::txt()->setSelText(u"كت"_qs);
        QTRY_VERIFY(!strip->words().isEmpty());
        QVERIFY2(allContinue(strip->words(), u"كت"_qs), qPrintable(strip->words().join(u' ')));
    }
};

QTEST_MAIN(TestSuggestionStrip)
#include "test_suggestion_strip.moc"
