// Arabic keyboard tests — a stock label to compare the program's labels with.
#pragma once

#include <memory>

class QLabel;

namespace Support {

// The about window's labels that hold text, by object name.
inline constexpr const char *aboutTexts[] = {"Label4", "Label1",       "Label2",
                                             "Label3", "link_Label_0", "link_Label_1"};
// A column "name" with a row for each of them.
void aboutTextRows();

// A stock QLabel set up as `label` is (text with each CR LF as one LF, font,
// alignment, frame, colours, margins and size): what Qt's own label shows
// for it.
std::unique_ptr<QLabel> stockTwin(const QLabel *label);

} // namespace Support
