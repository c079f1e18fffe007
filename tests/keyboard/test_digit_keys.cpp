// Arabic keyboard — the number keys in the digits the user chose.
#include "fixture.h"
#include "keyboard/CaptionButton.h"
#include "settings/Preferences.h"

#include <QSettings>

class TestDigitKeys : public QObject {
    Q_OBJECT

    KeyboardFixture ui;

    CaptionButton *key(int index) const {
        return ui.control<CaptionButton>(QStringLiteral("CmdKeylarg_%1").arg(index));
    }

    // Keys 3 to 12 are row 1 of the base layer, 1 to 0 from the left.
    void checkDigitKeys(const QString &digits) {
        ui.setLayer(false);
        for (int i = 0; i < digits.size(); ++i) {
            const int index = 3 + i;
            const KeyCap &cap = keyCaps().at(index - 1);
            CaptionButton *button = key(index);
            QVERIFY(button);
            QCOMPARE(button->text(), digits.mid(i, 1));
            QCOMPARE(button->accessibleName(), digits.mid(i, 1));
            KeyboardFixture::txt()->setText(QString());
            ui.clickAt(clickPoint(cap));
            QCOMPARE(KeyboardFixture::txt()->text(), digits.mid(i, 1));
        }
    }

private slots:
    void init() {
        QSettings(QStringLiteral("arabic-keyboard"), QStringLiteral("arabic-keyboard")).clear();
        Preferences::instance().reload();
    }
    void cleanup() { KeyboardFixture::stop(); }

    void digitKeysShowAndType_data() {
        QTest::addColumn<DigitSystem>("system");
        QTest::addColumn<QString>("digits");
        const auto row = [](const char *name, DigitSystem system) {
            QTest::newRow(name) << system << digitsIn(QLatin1String(name));
        };
        row("western", DigitSystem::Western);
        row("arabic-indic", DigitSystem::ArabicIndic);
        row("persian", DigitSystem::Persian);
    }

    void digitKeysShowAndType() {
        QFETCH(DigitSystem, system);
        QFETCH(QString, digits);
        Preferences::instance().setDigits(system);
        ui.start();
        checkDigitKeys(digits);
    }

    void aChoiceMadeWhileRunningChangesTheFaces_data() { digitKeysShowAndType_data(); }

    void aChoiceMadeWhileRunningChangesTheFaces() {
        QFETCH(DigitSystem, system);
        QFETCH(QString, digits);
        ui.start();
        const QImage western = key(3)->grab().toImage();
        Preferences::instance().setDigits(system, Preferences::Scope::ThisRun);
        checkDigitKeys(digits);
        // What the user sees, not only what the button holds.
        QCOMPARE(key(3)->grab().toImage() == western, system == DigitSystem::Western);
        Preferences::instance().setDigits(DigitSystem::Western, Preferences::Scope::ThisRun);
        checkDigitKeys(digitsIn(QStringLiteral("western")));
        QCOMPARE(key(3)->grab().toImage(), western);
    }

    void noOtherKeyChanges_data() { digitKeysShowAndType_data(); }

    void noOtherKeyChanges() {
        QFETCH(DigitSystem, system);
        Preferences::instance().setDigits(system, Preferences::Scope::ThisRun);
        ui.start();
        for (const KeyCap &cap : keyCaps()) {
            if (cap.index >= 3 && cap.index <= 12)
                continue;
            QVERIFY(key(cap.index));
            QCOMPARE(key(cap.index)->caption(), cap.text);
        }
    }
};

QTEST_MAIN(TestDigitKeys)
#include "test_digit_keys.moc"
