// Arabic keyboard benchmarks — how many clicks word completion saves.
#include "Evaluator.h"

#include "completion/Completer.h"
#include "completion/Normaliser.h"
#include "keyboard/KeyTable.h"

#include <QHash>

namespace {

enum Layers { OnBase = 1, OnShift = 2, OnBoth = OnBase | OnShift };

// Which layers hold a key that types the character by itself. Space and
// Enter are function buttons, there in both layers.
const QHash<QChar, int> &layersOf() {
    static const QHash<QChar, int> table = [] {
        QHash<QChar, int> t{{QChar(u' '), OnBoth}, {QChar(u'\n'), OnBoth}};
        for (const KeyTable::Key &key : KeyTable::keys()) {
            const QString caption = KeyTable::caption(key);
            if (caption.size() == 1)
                t[caption[0]] |= key.layer == KeyTable::Layer::Base ? OnBase : OnShift;
        }
        return t;
    }();
    return table;
}

// Clicks for one character from `layer`, which it updates.
int clicksFor(QChar c, int &layer) {
    const int on = layersOf().value(c);
    if (on & layer)
        return 1;
    layer = on;
    return 2;
}

} // namespace

QString Evaluator::typable(const QString &text) {
    QString in = text;
    in.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QString out;
    out.reserve(in.size());
    for (QChar c : in)
        if (layersOf().contains(c))
            out.append(c);
    return out;
}

void Evaluator::learn(const QString &text) {
    const QString t = typable(text);
    QString written;
    m_completer.observe(written);
    for (QChar c : t) {
        written.append(c);
        m_completer.observe(written);
    }
}

Evaluator::Counts Evaluator::run(const QString &text, std::vector<Spent> *spent) {
    const QString t = typable(text);
    Counts counts;
    counts.chars = t.size();
    int layer = OnBase;
    for (QChar c : t)
        counts.clicksWithout += clicksFor(c, layer);

    layer = OnBase;
    QString written;
    m_completer.observe(written);
    for (qsizetype i = 0; i < t.size();) {
        if (Normaliser::isWordChar(t[i])) {
            qsizetype start = i, end = i;
            while (start > 0 && Normaliser::isWordChar(t[start - 1]))
                --start;
            while (end < t.size() && Normaliser::isWordChar(t[end]))
                ++end;
            const QString word = t.mid(start, end - start);
            if (spent && start == i)
                spent->push_back({word});
            if (m_completer.suggestions(written).contains(word)) {
                ++counts.clicksWith;
                if (spent) {
                    ++spent->back().clicks;
                    spent->back().offered = true;
                }
                const qsizetype next = end < t.size() && t[end] == u' ' ? end + 1 : end;
                written.append(QStringView(t).mid(i, next - i));
                m_completer.observe(written, 0, Completer::Change::WrittenAtCaret);
                i = next;
                continue;
            }
        }
        const int clicks = clicksFor(t[i], layer);
        counts.clicksWith += clicks;
        if (spent && !spent->empty() && Normaliser::isWordChar(t[i]) && !spent->back().offered) {
            spent->back().clicks += clicks;
            ++spent->back().typed;
        }
        written.append(t[i++]);
        m_completer.observe(written);
    }
    return counts;
}
