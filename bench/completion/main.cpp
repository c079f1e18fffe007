// Arabic keyboard benchmarks — the clicks word completion saves on a text.
//
//   bench-completion [--learn LEARN.txt] [--dictionary FILE.dic]
//                    [--frequencies FILE] [--pairs FILE] TEXT.txt...
//   bench-completion [--learn LEARN.txt] [...] --show PREFIX...
//   bench-completion [--learn LEARN.txt] [...] --spent TEXT.txt...
//
// The completer first learns LEARN.txt as if the user had written it, then the
// user writes the texts, one after the other; the last line gives the clicks
// with and without the suggestions. With --show, each PREFIX is the text before the caret instead,
// and a line for each gives it, a tab, and the words the strip shows for it,
// the likeliest first, a space between them. With --spent, a line for each
// word of the texts comes first: the clicks it cost, the letters typed
// before a suggestion finished it ("-" when none did), and the word.
#include "Evaluator.h"

#include "completion/Completer.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

static QString readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench-completion: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return QString::fromUtf8(file.readAll());
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Completer::Sources sources = Completer::installedSources();
    sources.learned.clear(); // never touch the user's own words
    QString learnPath;
    const auto value = [&](const QString &name, QString &into) {
        const qsizetype at = args.indexOf(name);
        if (at >= 0 && at + 1 < args.size()) {
            into = args.takeAt(at + 1);
            args.removeAt(at);
        }
    };
    value(QStringLiteral("--learn"), learnPath);
    value(QStringLiteral("--dictionary"), sources.dictionary);
    value(QStringLiteral("--frequencies"), sources.frequencies);
    value(QStringLiteral("--pairs"), sources.pairs);
    const bool listSpent = args.removeAll(QStringLiteral("--spent")) > 0;
    const qsizetype show = args.indexOf(QStringLiteral("--show"));
    if (show < 0 ? args.isEmpty() || args[0].startsWith(u'-') : show != 0) {
        std::fprintf(
            stderr,
            "usage: bench-completion [--learn LEARN.txt] [--dictionary FILE.dic] "
            "[--frequencies FILE] [--pairs FILE] [--spent] TEXT.txt... | --show PREFIX...\n");
        return 2;
    }
    Completer completer(sources);
    completer.prepare().waitForFinished();
    Evaluator evaluator(completer);
    if (!learnPath.isEmpty())
        evaluator.learn(readText(learnPath));
    if (show == 0) {
        for (const QString &prefix : args.mid(1))
            std::printf("%s\t%s\n", prefix.toUtf8().constData(),
                        completer.suggestions(prefix).join(u' ').toUtf8().constData());
        return 0;
    }
    QStringList texts;
    for (const QString &path : args)
        texts.append(readText(path));
    std::vector<Evaluator::Spent> spent;
    const Evaluator::Counts c = evaluator.run(texts.join(u'\n'), listSpent ? &spent : nullptr);
    for (const Evaluator::Spent &s : spent)
        std::printf("%d\t%s\t%s\n", s.clicks,
                    s.offered ? QByteArray::number(s.typed).constData() : "-",
                    s.word.toUtf8().constData());
    std::printf("dictionary=%lld words\n", static_cast<long long>(completer.dictionarySize()));
    std::printf("chars=%lld clicks_without=%lld clicks_with=%lld saved=%.1f%%\n",
                static_cast<long long>(c.chars), static_cast<long long>(c.clicksWithout),
                static_cast<long long>(c.clicksWith), 100.0 * c.saved());
    return 0;
}
