// Arabic keyboard benchmarks — resident memory after start-up, after many key
// clicks and after many close/reopen cycles of the text window.
//
//   memgrowth ours|floor [--clicks N] [--cycles M]
//
// Prints one JSON object with VmRSS in kB at each of the three points.
#include "common/PaintClock.h"
#include "common/ProcStatus.h"
#include "common/Subjects.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    QCommandLineParser args;
    args.addPositionalArgument(QStringLiteral("subject"), QStringLiteral("ours or floor"));
    args.addOption({QStringLiteral("clicks"), QStringLiteral("key clicks"), QStringLiteral("N"),
                    QStringLiteral("10000")});
    args.addOption({QStringLiteral("cycles"), QStringLiteral("close/reopen cycles"),
                    QStringLiteral("M"), QStringLiteral("100")});
    args.process(app);
    std::unique_ptr<Subject> subject;
    if (args.positionalArguments().value(0) == QLatin1String("floor"))
        subject = std::make_unique<FloorSubject>(QApplication::font());
    else
        subject = std::make_unique<Ours>();
    BenchApplication::waitShown();

    auto clickAndShow = [&] {
        app.timeUntilPainted(subject->textSurface(), [&] { subject->clickKey(); });
    };
    // The first few clicks load what any first edit loads (glyph caches);
    // growth is counted from there.
    for (int i = 0; i < 20; ++i)
        clickAndShow();
    const long start = ProcStatus::kb("VmRSS");
    for (int i = 1, n = args.value(QStringLiteral("clicks")).toInt(); i <= n; ++i) {
        clickAndShow();
        // In lines, as a user writes: one line of 10,000 letters would time
        // its own shaping, not the memory of a click.
        if (i % 60 == 0)
            subject->typeText(subject->lineBreak());
    }
    const long afterClicks = ProcStatus::kb("VmRSS");
    for (int i = 0, n = args.value(QStringLiteral("cycles")).toInt(); i < n; ++i) {
        subject->reopenText();
        app.timeUntilPainted(subject->textSurface(), [] {});
        clickAndShow();
    }
    const long afterCycles = ProcStatus::kb("VmRSS");

    const QJsonObject result{{QStringLiteral("subject"), subject->name()},
                             {QStringLiteral("start_kb"), qint64(start)},
                             {QStringLiteral("after_clicks_kb"), qint64(afterClicks)},
                             {QStringLiteral("after_cycles_kb"), qint64(afterCycles)}};
    printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
