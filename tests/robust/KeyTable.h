// Arabic keyboard tests — the keys as the user sees them, from keys.tsv.
#pragma once

#include <QList>
#include <QString>

struct KeyCap {
    int index;
    bool shift;    // on the shift layer
    int left, top; // twips, in the panel of its layer
    QString text;  // what a click must type
};

// All 94 keys, in index order (element i - 1 is key i).
const QList<KeyCap> &keyCaps();
