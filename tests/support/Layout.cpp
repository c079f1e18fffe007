// Arabic keyboard tests — the keyboard window as the user sees it, from layout.tsv.
#include "support/Layout.h"

#include <QFile>
#include <QTextStream>

namespace {

struct Layout {
    QList<KeyCap> keys;
    QList<KeyCap> buttons;
};

// The file is the oracle: anything it cannot say plainly stops every test.
KeyCap parse(const QString &line) {
    const QStringList f = line.split(u'\t');
    if (f.size() != 7 || !QStringList{"base", "shift", "both"}.contains(f[1]))
        qFatal("layout.tsv: cannot read the row '%s'", qPrintable(line));
    const QString key = QStringLiteral("CmdKeylarg_");
    KeyCap cap{f[0], f[0].startsWith(key) ? f[0].mid(key.size()).toInt() : 0, f[1] == u"shift",
               QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()), QString()};
    for (const QString &cp : f[6].split(u' ', Qt::SkipEmptyParts)) {
        bool ok = cp == u"-";
        const char32_t unit = ok ? 0 : cp.toUInt(&ok, 16);
        if (!ok)
            qFatal("layout.tsv: '%s' is no code point in the row of %s", qPrintable(cp),
                   qPrintable(cap.name));
        if (unit)
            cap.text += QString::fromUcs4(&unit, 1);
    }
    return cap;
}

Layout load() {
    QFile file(QStringLiteral(":/support/layout.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("layout.tsv is not in the test's resources");
    Layout layout;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        const KeyCap cap = parse(line);
        (cap.index ? layout.keys : layout.buttons).append(cap);
    }
    for (int i = 0; i < layout.keys.size(); ++i)
        if (layout.keys[i].index != i + 1)
            qFatal("layout.tsv: key %d stands where key %d belongs", layout.keys[i].index, i + 1);
    if (layout.keys.size() != 94)
        qFatal("layout.tsv holds %d keys", int(layout.keys.size()));
    return layout;
}

const Layout &layout() {
    static const Layout loaded = load();
    return loaded;
}

} // namespace

const QList<KeyCap> &keyCaps() {
    return layout().keys;
}

const QList<KeyCap> &buttonCaps() {
    return layout().buttons;
}

QList<KeyCap> controls() {
    return keyCaps() + buttonCaps();
}

const KeyCap &cap(const QString &name) {
    for (const QList<KeyCap> *caps : {&keyCaps(), &buttonCaps()})
        for (const KeyCap &c : *caps)
            if (c.name == name)
                return c;
    qFatal("layout.tsv has no control %s", qPrintable(name));
}

QRect pixelRect(const KeyCap &cap) {
    // As the program places it: whole pixels at 15 twips each.
    constexpr int perPixel = 15;
    const QRect &p = cap.place;
    return QRect(p.left() / perPixel, p.top() / perPixel, p.width() / perPixel,
                 p.height() / perPixel);
}

QPoint clickPoint(const KeyCap &cap) {
    const QRect px = pixelRect(cap);
    return px.topLeft() + QPoint(px.width() / 2, px.height() / 2);
}

QPoint marginPoint() {
    // Below the copy button, left of the Space bar.
    const QPoint margin(2, 190);
    for (const KeyCap &c : controls())
        if (pixelRect(c).contains(margin))
            qFatal("the margin point lies on %s", qPrintable(c.name));
    return margin;
}

namespace {
struct Digits {
    const char *system;
    char16_t one; // the run is 1 to 9, then 0
    char16_t zero;
};
constexpr Digits digitRuns[] = {
    {"western", u'1', u'0'},
    {"arabic-indic", u'\u0661', u'\u0660'},
    {"persian", u'\u06F1', u'\u06F0'},
};
} // namespace

QString digitsIn(const QString &system) {
    for (const Digits &run : digitRuns) {
        if (system != QLatin1String(run.system))
            continue;
        QString digits;
        for (char16_t d = run.one; d < run.one + 9; ++d)
            digits += QChar(d);
        return digits + QChar(run.zero);
    }
    qFatal("no digits known as %s", qPrintable(system));
}

const QStringList &digitSystems() {
    static const QStringList names = [] {
        QStringList all;
        for (const Digits &run : digitRuns)
            all << QLatin1String(run.system);
        return all;
    }();
    return names;
}
