// Arabic keyboard tests — the keys as the user sees them, from keys.tsv.
#include "KeyTable.h"

#include <QFile>
#include <QTextStream>

namespace {

QList<KeyCap> load() {
    QFile file(QStringLiteral(":/robust/keys.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("keys.tsv is not in the test's resources");
    QList<KeyCap> keys;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.isEmpty())
            continue;
        const QStringList f = line.split(u'\t');
        // Each line has five tab-separated fields. The last lists UTF-16 units in hex, with - for
        // none, so "0644 0627" types two units.
        KeyCap key{f[0].toInt(), f[1] == u"shift", f[2].toInt(), f[3].toInt(), QString()};
        for (const QString &cp : f[4].split(u' ', Qt::SkipEmptyParts))
            if (cp != u"-")
                key.text += QChar(char16_t(cp.toUInt(nullptr, 16)));
        keys.append(key);
    }
    // Walk::apply draws a key with % 94, so a shorter table would be read past its end.
    if (keys.size() != 94)
        qFatal("keys.tsv holds %d keys", int(keys.size()));
    return keys;
}

} // namespace

const QList<KeyCap> &keyCaps() {
    // Read on the first call and kept, so references to its keys stay valid.
    static const QList<KeyCap> keys = load();
    return keys;
}
