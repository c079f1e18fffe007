// Arabic keyboard benchmarks — how fast word completion answers, and what it
// holds in memory (Google Benchmark).
//
//   bench-suggest [--text TEXT.txt] [--learn LEARN.txt] [benchmark flags]
//   bench-suggest --count-load
//
// With the installed dictionary and the built-in word counts, after learning
// LEARN.txt: reading the word lists (first into an empty cache, then from
// it), and one request of the strip for every
// place of TEXT.txt where a user writes a letter (the text so far, as the
// evaluator asks), each timed alone. Counters: the median, 99th percentile
// and largest time of one request, the resident memory the lists add, and
// how long until words are offered (all but the dictionary read).
// With --count-load, run under `valgrind --tool=callgrind
// --collect-atstart=no`: one whole read of the word lists is counted, and
// dumped as "load".
#include "Evaluator.h"
#include "common/ProcStatus.h"

#include "completion/Completer.h"
#include "completion/Normaliser.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace {

QString learnPath;
QString textPath;

QString readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

Completer::Sources sources() {
    Completer::Sources s = Completer::installedSources();
    s.learned.clear(); // never the user's own words
    return s;
}

// Every text before a letter of the text, as the strip sees it: its last
// 64 characters.
std::vector<QString> requests() {
    const QString text = Evaluator::typable(readText(textPath));
    std::vector<QString> out;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Normaliser::isWordChar(text[i]))
            out.push_back(text.mid(std::max<qsizetype>(0, i - 64), std::min<qsizetype>(i, 64)));
    return out;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Load(benchmark::State &state) {
    // The first reading goes into an empty cache directory, as at the first
    // start; the later ones come from the cache it wrote. Only the first
    // shows what the lists add: later ones reuse the memory it freed.
    QTemporaryDir cache;
    const QByteArray home = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    long added = -1;
    std::vector<double> usable, whole;
    for (auto _ : state) {
        const long before = ProcStatus::kb("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        const auto since = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
        };
        Completer completer(sources());
        QFuture<void> all = completer.prepare();
        // Words are offered once all but the dictionary is read.
        completer.listsRead().waitForFinished();
        usable.push_back(since());
        all.waitForFinished();
        whole.push_back(since());
        completer.suggestions(u"ك");
        if (added < 0)
            added = ProcStatus::kb("VmRSS") - before;
        benchmark::DoNotOptimize(completer.dictionarySize());
    }
    if (home.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", home);
    state.counters["rss_added_mib"] = double(added) / 1024.0;
    state.counters["first_usable_ms"] = usable.front();
    state.counters["first_ms"] = whole.front();
    const std::vector<double> laterUsable(usable.begin() + 1, usable.end()),
        later(whole.begin() + 1, whole.end());
    state.counters["usable_ms"] = laterUsable.empty() ? 0 : percentile(laterUsable, 0.5);
    state.counters["read_ms"] = later.empty() ? 0 : percentile(later, 0.5);
}

void Suggest(benchmark::State &state) {
    Completer completer(sources());
    completer.prepare().waitForFinished(); // the lists are read before the clock starts
    Evaluator evaluator(completer);
    if (!learnPath.isEmpty())
        evaluator.learn(readText(learnPath));
    const std::vector<QString> texts = requests();
    std::vector<double> ms;
    ms.reserve(texts.size());
    size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(completer.suggestions(texts[next]));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        next = (next + 1) % texts.size();
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["dictionary_stems"] = double(completer.dictionarySize());
}

// One read of every list, counted alone.
int countLoad() {
    Completer completer(sources());
    CALLGRIND_TOGGLE_COLLECT;
    completer.prepare().waitForFinished();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("load");
    return completer.dictionarySize() > 0 ? 0 : 1;
}

} // namespace

BENCHMARK(Load)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Suggest)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString texts = QStringLiteral(ARABICKB_COMPLETION_TEXTS);
    textPath = texts + QStringLiteral("/test.txt");
    learnPath = texts + QStringLiteral("/learn.txt");
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--count-load")
            return countLoad();
        if ((arg == "--text" || arg == "--learn") && i + 1 < argc)
            (arg == "--text" ? textPath : learnPath) = QString::fromLocal8Bit(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
