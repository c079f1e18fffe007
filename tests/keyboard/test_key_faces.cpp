// Arabic keyboard — what the key faces show: literal, mirrored where the key
// reads right to left, ligatures formed, marks visible, no missing glyphs.
#include "fixture.h"

#include "keyboard/CaptionButton.h"
#include "keyboard/KeyTable.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace {

QImage face(QWidget *button) {
    return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A text as a plain left-to-right button of the same size, font and colours
// draws it: faces are compared with these rather than with stored pictures,
// so that no font version makes the test brittle.
QImage plainFace(QPushButton *like, const QString &text) {
    QPushButton plain(QString(text).replace(QLatin1Char('&'), QLatin1String("&&")));
    plain.setFont(like->font());
    plain.setPalette(like->palette());
    plain.setAutoDefault(like->autoDefault());
    plain.setDefault(like->isDefault());
    plain.resize(like->size());
    return face(&plain);
}

qint64 distance(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return std::numeric_limits<qint64>::max();
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum;
}

// Glyphs the font machinery found no font for come out as glyph 0, the box.
QString missingGlyphs(const QString &text, const QFont &font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString missing;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                missing += run.rawFont().familyName() + QLatin1Char(' ');
    return missing;
}

} // namespace

class TestKeyFaces : public QObject {
    Q_OBJECT

    KeyboardFixture ui;

private slots:
    void initTestCase() { ui.start(); }
    void cleanupTestCase() { KeyboardFixture::stop(); }

    void faceShowsWhatTheUserExpects_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("looksLike");
        QTest::addColumn<QString>("ratherThan");
        QTest::newRow("ampersand is no mnemonic") << "CmdKeylarg_87"
                                                  << "&"
                                                  << "";
        QTest::newRow("key 69 shows <") << "CmdKeylarg_69"
                                        << "<"
                                        << ">";
        QTest::newRow("key 70 shows >") << "CmdKeylarg_70"
                                        << ">"
                                        << "<";
        QTest::newRow("key 54 shows }") << "CmdKeylarg_54"
                                        << "}"
                                        << "{";
        QTest::newRow("key 66 shows [") << "CmdKeylarg_66"
                                        << "["
                                        << "]";
        QTest::newRow("parentheses stay as they are") << "CmdKeylarg_84"
                                                      << ")"
                                                      << "(";
        QTest::newRow("lam-alef ligature") << "CmdKeylarg_43"
                                           << "لا"
                                           << "ل\u200Cا";
        QTest::newRow("lam-alef madda ligature") << "CmdKeylarg_53"
                                                 << "لآ"
                                                 << "ل\u200Cآ";
        QTest::newRow("lone fathatan is visible") << "CmdKeylarg_56"
                                                  << "\u25CC\u064B"
                                                  << "\u25CC";
        QTest::newRow("lone shadda is visible") << "CmdKeylarg_94"
                                                << "\u25CC\u0651"
                                                << "\u25CC";
        QTest::newRow("delete back points left") << "Command5"
                                                 << "<------"
                                                 << "------>";
    }

    void faceShowsWhatTheUserExpects() {
        QFETCH(QString, button);
        QFETCH(QString, looksLike);
        QFETCH(QString, ratherThan);
        auto *control = ui.control<QPushButton>(button);
        const QImage like = plainFace(control, looksLike);
        const QImage unlike = plainFace(control, ratherThan);
        QVERIFY2(distance(like, unlike) > 0, "the font draws both alike: the check cannot tell");
        const QImage shown = face(control);
        QVERIFY2(distance(shown, like) < distance(shown, unlike),
                 qPrintable(QStringLiteral("%1 looks more like '%2'").arg(button, ratherThan)));
    }

    void everyFaceButKey62ShowsItsCaptionWithoutBoxes() {
        for (const KeyTable::Key &key : KeyTable::keys()) {
            auto *button =
                ui.control<CaptionButton>(QStringLiteral("CmdKeylarg_%1").arg(key.index));
            const QString name = QStringLiteral("key %1").arg(key.index);
            const bool blank = distance(face(button), plainFace(button, QString())) == 0;
            QVERIFY2(blank == button->caption().isEmpty(), qPrintable(name));
            const QString shown = button->text().replace(QLatin1String("&&"), QLatin1String("&"));
            const QString missing = missingGlyphs(shown, button->font());
            QVERIFY2(missing.isEmpty(),
                     qPrintable(name + QStringLiteral(": no glyph in ") + missing));
        }
    }
};

QTEST_MAIN(TestKeyFaces)
#include "test_key_faces.moc"
