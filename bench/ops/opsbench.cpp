// Arabic keyboard benchmarks — the editing operations at several text sizes,
// ours next to the same operation on a plain text edit (Google Benchmark).
//
//   opsbench [--sizes=UNITS,...] [--lines=N,...] [benchmark flags]
#include "common/ArabicText.h"
#include "common/PaintClock.h"
#include "common/Subjects.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <chrono>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

// Loading 16 MiB takes seconds, so a subject keeps its text until a
// benchmark asks for another one.
struct Loaded {
    QString key;
    qsizetype length = 0;
};
std::map<Subject *, Loaded> loaded;

qsizetype ensure(Subject *subject, const QString &key, const std::function<QString()> &make,
                 bool middle) {
    Loaded &current = loaded[subject];
    const QString wanted = key + (middle ? QStringLiteral("/middle") : QStringLiteral("/end"));
    if (current.key != wanted) {
        subject->load(make(), middle);
        current = {wanted, subject->length()};
        BenchApplication::settle(50);
    }
    return current.length;
}

qsizetype ensureText(Subject *subject, qsizetype size, bool middle) {
    return ensure(
        subject, QString::number(size), [size] { return ArabicText::make(size); }, middle);
}

template <class Timed, class Undo>
void manuallyTimed(benchmark::State &state, Timed timed, Undo undo) {
    for (auto _ : state) {
        const auto start = Clock::now();
        timed();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Keeps the text at its size, outside the clock.
        undo();
    }
}

const QString letter = QStringLiteral("\u0628");

void typeText(benchmark::State &state, Subject *subject, bool middle) {
    ensureText(subject, state.range(0), middle);
    manuallyTimed(
        state, [&] { subject->typeText(letter); }, [&] { subject->deleteBack(); });
}

void deleteBack(benchmark::State &state, Subject *subject, bool middle) {
    ensureText(subject, state.range(0), middle);
    manuallyTimed(
        state, [&] { subject->deleteBack(); }, [&] { subject->typeText(letter); });
}

void copyAll(benchmark::State &state, Subject *subject) {
    ensureText(subject, state.range(0), false);
    for (auto _ : state)
        subject->copyAll();
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

void switchLayer(benchmark::State &state, Subject *subject, BenchApplication *app) {
    ensureText(subject, state.range(0), false);
    if (!subject->switchLayer()) {
        state.SkipWithError("no layers");
        return;
    }
    for (auto _ : state) {
        const qint64 ns =
            app->timeUntilPainted(subject->keysWindow(), [subject] { subject->switchLayer(); });
        state.SetIterationTime(ns / 1e9);
    }
}

void mapCaret(benchmark::State &state, Subject *subject) {
    const qsizetype lines = state.range(0);
    const qsizetype length = ensure(
        subject, QStringLiteral("lines%1").arg(lines),
        [lines] { return ArabicText::lines(lines, 10); }, false);
    // Strides through the text so no two calls land on the same line.
    qsizetype at = 0;
    for (auto _ : state) {
        at = (at + 7919 * 13) % (length + 1);
        subject->setCaret(at);
        benchmark::DoNotOptimize(subject->caret());
    }
}

// Short lines with one much wider line in their middle; the caret stands at
// its end, so each delete-back makes the widest line narrower.
void deleteBackWidest(benchmark::State &state, Subject *subject) {
    const qsizetype lines = state.range(0);
    const qsizetype before = lines / 2;
    const QString wide(300, QChar(0x0628));
    ensure(
        subject, QStringLiteral("widest%1").arg(lines),
        [&] {
            const QString crlf = QStringLiteral("\r\n");
            return ArabicText::lines(before, 10) + crlf + wide + crlf +
                   ArabicText::lines(lines - before - 1, 10);
        },
        false);
    subject->setCaret(before * (10 + subject->lineBreak().size()) + wide.size());
    BenchApplication::settle(50);
    manuallyTimed(
        state, [&] { subject->deleteBack(); }, [&] { subject->typeText(letter); });
}

QList<qint64> listArg(const QStringList &args, const QString &flag, const QString &fallback) {
    QString value = fallback;
    for (const QString &arg : args)
        if (arg.startsWith(flag + QLatin1Char('=')))
            value = arg.mid(flag.size() + 1);
    QList<qint64> result;
    for (const QString &item : value.split(QLatin1Char(',')))
        result.append(item.toLongLong());
    return result;
}

} // namespace

int main(int argc, char *argv[]) {
    benchmark::Initialize(&argc, argv);
    BenchApplication app(argc, argv);
    const QList<qint64> sizes = listArg(app.arguments(), QStringLiteral("--sizes"),
                                        QStringLiteral("1024,65536,1048576,16777216"));
    const QList<qint64> lines =
        listArg(app.arguments(), QStringLiteral("--lines"), QStringLiteral("1000,100000,1000000"));

    FloorSubject floor(QApplication::font());
    Ours ours;
    BenchApplication::waitShown();

    // Grouped by size, so each text is loaded once per subject.
    for (Subject *subject : {static_cast<Subject *>(&ours), static_cast<Subject *>(&floor)}) {
        const std::string who = subject->name().toStdString();
        for (const qint64 size : sizes) {
            for (const bool middle : {false, true}) {
                const std::string where = middle ? "middle" : "end";
                benchmark::RegisterBenchmark(("TypeText/" + who + "/" + where).c_str(), typeText,
                                             subject, middle)
                    ->Arg(size)
                    ->UseManualTime();
                benchmark::RegisterBenchmark(("DeleteBack/" + who + "/" + where).c_str(),
                                             deleteBack, subject, middle)
                    ->Arg(size)
                    ->UseManualTime();
            }
            benchmark::RegisterBenchmark(("CopyAll/" + who).c_str(), copyAll, subject)->Arg(size);
            if (subject == &ours)
                benchmark::RegisterBenchmark(("LayerSwitch/" + who).c_str(), switchLayer, subject,
                                             &app)
                    ->Arg(size)
                    ->UseManualTime();
        }
        for (const qint64 count : lines) {
            benchmark::RegisterBenchmark(("MapCaret/" + who).c_str(), mapCaret, subject)
                ->Arg(count);
            benchmark::RegisterBenchmark(("DeleteBackWidest/" + who).c_str(), deleteBackWidest,
                                         subject)
                ->Arg(count)
                ->UseManualTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
