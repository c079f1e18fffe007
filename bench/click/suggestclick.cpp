// Arabic keyboard benchmarks — what the suggestions add to a click: a click
// on key 31 ("ب") at the end of a word being written, with the suggestions
// on or off, until the text box has painted the letter.
//
//   bench-suggestclick on|off [--samples N] [--count]
//
// Before each click, and not timed, the text is set to a short text and
// the start of a common word up to its "ب", so that the row changes with
// the click as it does while a user writes. Prints one JSON object with the
// raw samples in ns. With --count, run under `valgrind --tool=callgrind
// --collect-atstart=no`: the clicks are counted, once each until the text
// has painted, once each until every paint it caused is done (the row's
// included): dumped as "suggestclick/on/text" and "suggestclick/on/whole"
// (or off).
#include "common/PaintClock.h"
#include "common/Subjects.h"

#include "completion/Completer.h"
#include "keyboard/SuggestionStrip.h"
#include "settings/Preferences.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <valgrind/callgrind.h>

#include <cstdio>

namespace {

// Common words with a "ب" after their first letters.
const char16_t *const words[] = {
    u"كتاب", u"الباب", u"عربي",  u"أبو",  u"بعد", u"قبل", u"حبيبي", u"كبير", u"مكتب",   u"طبيب",
    u"شباب", u"ترحيب", u"تبارك", u"صباح", u"بيت", u"عبد", u"أبي",   u"سبب",  u"الغربي", u"يبدو",
};

const QString context = QStringLiteral("السلام عليكم ورحمة الله، كيف حالك اليوم؟ أرجو أن تكون ");

} // namespace

int main(int argc, char *argv[]) {
    // The words the clicks write are learned: never into the user's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    BenchApplication app(argc, argv);
    QCommandLineParser args;
    args.addPositionalArgument(QStringLiteral("on|off"), QStringLiteral("the suggestions"));
    args.addOption({QStringLiteral("samples"), QStringLiteral("clicks on each word"),
                    QStringLiteral("N"), QStringLiteral("20")});
    args.addOption({QStringLiteral("count"), QStringLiteral("count the clicks' instructions")});
    args.process(app);
    const bool on = args.positionalArguments().value(0) == u"on";
    const int samples = args.value(QStringLiteral("samples")).toInt();
    const bool count = args.isSet(QStringLiteral("count"));

    if (on) {
        // The lists read once before, as by an earlier start: the program's
        // own read then comes from the cache, quickly even under valgrind.
        Completer::Sources sources = Completer::installedSources();
        sources.learned.clear();
        Completer(sources).prepare().waitForFinished();
    }
    Preferences::instance().setSuggestions(on, Preferences::Scope::ThisRun);
    Ours ours;
    BenchApplication::waitShown();
    auto *strip = ours.keysWindow()->findChild<SuggestionStrip *>();
    if (on != (strip != nullptr))
        qFatal("the suggestion row is %s", strip ? "shown" : "not shown");
    if (strip) {
        // Until the row offers words, and then until the dictionary, read
        // a moment later, has surely come too.
        ours.load(context + QStringLiteral("ك"), false);
        for (int i = 0; i < 1000 && strip->words().isEmpty(); ++i)
            BenchApplication::settle(10);
        if (strip->words().isEmpty())
            qFatal("no words were offered");
        BenchApplication::settle(count ? 3000 : 500);
    }

    // With --count, once counting each click until the text has painted,
    // once until every paint it caused is done.
    QJsonArray times;
    for (int pass = 0; pass < (count ? 2 : 1); ++pass) {
        const bool whole = pass == 1;
        for (int i = 0; i < samples; ++i)
            for (const char16_t *word : words) {
                const QString w = QString::fromUtf16(word);
                ours.load(context + w.left(w.indexOf(u'ب')), false);
                BenchApplication::settle(20);
                if (count)
                    CALLGRIND_TOGGLE_COLLECT;
                // Counted until the text has painted, or until all is done.
                const qint64 ns = app.timeUntilPainted(
                    ours.textSurface(), [&ours] { ours.clickKey(); },
                    [count, whole] {
                        if (count && !whole)
                            CALLGRIND_TOGGLE_COLLECT;
                    });
                if (count && whole) {
                    // And the rest of what the click painted: the key, the row.
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                    CALLGRIND_TOGGLE_COLLECT;
                }
                if (!count)
                    times.append(ns);
            }
        if (count) {
            const QByteArray name =
                QByteArray("suggestclick/") + (on ? "on" : "off") + (whole ? "/whole" : "/text");
            CALLGRIND_DUMP_STATS_AT(name.constData());
        }
    }
    const QJsonObject result{{QStringLiteral("suggestions"), on},
                             {QStringLiteral("clicks"), times.size()},
                             {QStringLiteral("ns"), times}};
    printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return 0;
}
