// Arabic keyboard — what a click on the keyboard window does.
#pragma once

#include <QStringView>

// Each key and button of the keyboard window names one of these in its table
// row; the window carries out every one of them in a single place.
struct Action {
    enum Kind { Type, DeleteBack, CopyAll, ClearText, About, ShiftToggle };

    Kind kind;
    // What Type writes; a view, valid while the action is carried out.
    QStringView text = {};

    static constexpr Action type(QStringView text) { return {Type, text}; }
};
