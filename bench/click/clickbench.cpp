// Arabic keyboard benchmarks — the cost of a click, from the press on key 31
// to the text box having painted the new letter, next to the same click on
// the floor, pair by pair, for texts of several sizes.
//
//   clickbench [--samples N] [--sizes UNITS,...] [--line-sizes UNITS,...]
//
// --line-sizes adds texts that are one single line of that many units.
// Prints one JSON object per text and caret place with the raw samples in ns.
#include "common/ArabicText.h"
#include "common/PaintClock.h"
#include "common/Subjects.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({QStringLiteral("samples"), QStringLiteral("clicks per case"),
                    QStringLiteral("N"), QStringLiteral("30")});
    args.addOption({QStringLiteral("sizes"), QStringLiteral("text sizes in code units"),
                    QStringLiteral("LIST"), QStringLiteral("0,65536,1048576,16777216")});
    args.addOption({QStringLiteral("line-sizes"),
                    QStringLiteral("one-line text sizes in code units"), QStringLiteral("LIST"),
                    QString()});
    args.process(app);
    const int samples = args.value(QStringLiteral("samples")).toInt();

    // The floor keeps the font that plain Qt would give it.
    FloorSubject floor(QApplication::font());
    Ours ours;
    Subject *subjects[] = {&ours, &floor};
    BenchApplication::waitShown();

    QList<std::pair<QString, bool>> cases;
    for (const QString &size : args.value(QStringLiteral("sizes")).split(QLatin1Char(',')))
        cases.append({size, false});
    for (const QString &size :
         args.value(QStringLiteral("line-sizes")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        cases.append({size, true});

    for (const auto &[size, oneLine] : cases) {
        // One line: the words are joined by spaces where the lines would break.
        const QString text = ArabicText::make(size.toLongLong(), oneLine ? QStringLiteral(" ")
                                                                         : QStringLiteral("\r\n"));
        for (const bool middle : {false, true}) {
            if (text.isEmpty() && middle)
                continue;
            QJsonObject result{{QStringLiteral("size"), size.toLongLong()},
                               {QStringLiteral("one_line"), oneLine},
                               {QStringLiteral("caret"),
                                middle ? QStringLiteral("middle") : QStringLiteral("end")}};
            QJsonArray times[2];
            for (Subject *subject : subjects)
                subject->load(text, middle);
            BenchApplication::settle(300);
            for (int i = 0; i < samples; ++i)
                for (int s = 0; s < 2; ++s) {
                    Subject *subject = subjects[s];
                    times[s].append(app.timeUntilPainted(subject->textSurface(),
                                                         [subject] { subject->clickKey(); }));
                }
            for (int s = 0; s < 2; ++s)
                result.insert(subjects[s]->name() + QStringLiteral("_ns"), times[s]);
            printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
            fflush(stdout);
        }
    }
    return 0;
}
