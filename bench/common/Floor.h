// Arabic keyboard benchmarks — the floor: what any Qt program of this shape costs.
#pragma once

#include <functional>

class QPlainTextEdit;
class QWidget;

namespace Floor {

// A window of 94 plain buttons with Arabic captions, each typing its caption
// into whatever text edit `target` returns at the time of the click.
QWidget *makeKeys(const std::function<QPlainTextEdit *()> &target);

// A plain text edit as a window of its own.
QPlainTextEdit *makeText();

// The button that stands where our key `index` (1 to 94) is counted.
QWidget *key(QWidget *keys, int index);

} // namespace Floor
