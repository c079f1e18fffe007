// Arabic keyboard benchmarks — the floor program: two windows, 94 plain
// buttons in one and a plain text edit in the other, both shown at start.
// With --quit-when-shown it ends once both have painted.
#include "common/Floor.h"
#include "common/QuitWhenPainted.h"

#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--quit-when-shown")))
        new QuitWhenPainted(&app);
    QPlainTextEdit *text = Floor::makeText();
    QWidget *keys = Floor::makeKeys([text] { return text; });
    text->show();
    keys->show();
    const int result = app.exec();
    delete keys;
    delete text;
    return result;
}
