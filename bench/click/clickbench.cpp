// Arabic keyboard benchmarks — the cost of a click, from the press on key 31
// to the text box having painted the new letter, next to the same click on
// the floor, pair by pair, for texts of several sizes.
//
//   clickbench [--samples N] [--sizes UNITS,...] [--line-sizes UNITS,...]
//              [--count ours|floor]
//
// --line-sizes adds texts that are one single line of that many units.
// Prints one JSON object per text and caret place with the raw samples in ns.
// With --count, run under `valgrind --tool=callgrind --collect-atstart=no`:
// only that subject's clicks are counted, and the counts are dumped once per
// case, named by its size and caret place.
#include "common/ArabicText.h"
#include "common/PaintClock.h"
#include "common/Subjects.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <valgrind/callgrind.h>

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
    args.addOption({QStringLiteral("count"), QStringLiteral("count the clicks of one subject"),
                    QStringLiteral("SUBJECT")});
    args.process(app);
    const int samples = args.value(QStringLiteral("samples")).toInt();
    const QString counted = args.value(QStringLiteral("count"));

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
            // The first click after a load lays out what the load left.
            for (Subject *subject : subjects)
                app.timeUntilPainted(subject->textSurface(), [subject] { subject->clickKey(); });
            for (int i = 0; i < samples; ++i)
                for (int s = 0; s < 2; ++s) {
                    Subject *subject = subjects[s];
                    const bool count = subject->name() == counted;
                    if (count)
                        CALLGRIND_TOGGLE_COLLECT;
                    times[s].append(app.timeUntilPainted(subject->textSurface(),
                                                         [subject] { subject->clickKey(); }));
                    if (count)
                        CALLGRIND_TOGGLE_COLLECT;
                }
            if (!counted.isEmpty()) {
                const QByteArray name = QStringLiteral("click/%1%2/%3")
                                            .arg(oneLine ? QStringLiteral("line") : QString(), size,
                                                 result.value(QStringLiteral("caret")).toString())
                                            .toUtf8();
                CALLGRIND_DUMP_STATS_AT(name.constData());
            }
            for (int s = 0; s < 2; ++s)
                result.insert(subjects[s]->name() + QStringLiteral("_ns"), times[s]);
            printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
            fflush(stdout);
        }
    }
    return 0;
}
