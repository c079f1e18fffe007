// Arabic keyboard — what building the keyboard and clicking a key cost.
#include "fixture.h"

class BenchKeys : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { KeyboardFixture::stop(); }

    // The keyboard window with its 94 keys, made and painted once.
    void buildAndPaintTheKeyboard() {
        Application::installFonts();
        QBENCHMARK {
            FrmKeys keys;
            keys.grab();
        }
    }

    void clickAKey() {
        KeyboardFixture ui;
        ui.start();
        const QPoint beh = KeyboardFixture::keyCentre(2040, 1080);
        QBENCHMARK {
            ui.clickAt(beh);
        }
        QVERIFY(KeyboardFixture::txt()->text().startsWith(QStringLiteral("ب")));
    }
};

QTEST_MAIN(BenchKeys)
#include "bench_keys.moc"
