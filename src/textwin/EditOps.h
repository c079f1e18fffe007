// Arabic keyboard — the editing operations the keyboard window calls.
#pragma once

#include <QString>

// Each operation reaches the text box through the text window's default
// instance, so after the user closed the text window it acts on a new,
// hidden, empty one. None moves the focus, shows or activates a window.
namespace EditOps {

// Keeps the selected text and appends `text` after it.
void TypeText(const QString &text);
// Deletes the selection, or else the one character before the caret.
void DeleteBack();
void ClearText();
// Puts the whole text on the clipboard; text and selection stay.
void CopyAll();
void SelectAll();

} // namespace EditOps
