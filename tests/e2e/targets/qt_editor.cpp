// Arabic keyboard tests — a Qt text editor to type into from outside.
//   e2e-qt-editor FILE: the editor's text goes to FILE as UTF-8 after every
//   change, and a line "changed NANOSECONDS LENGTH" (monotonic clock) to
//   stdout, so a test or benchmark can wait for what arrives; "active" once
//   it has the focus.
#include <QApplication>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QWindow>

#include <cstdio>
#include <ctime>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: e2e-qt-editor FILE\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QPlainTextEdit editor;
    editor.setWindowTitle(QStringLiteral("qt-editor"));
    editor.resize(400, 200);
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &editor, [&] {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const QString text = editor.toPlainText();
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text.toUtf8());
            file.commit();
        }
        std::printf("changed %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                    static_cast<long long>(text.size()));
        std::fflush(stdout);
    });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &editor, [](QWindow *window) {
        if (window) {
            std::puts("active");
            std::fflush(stdout);
        }
    });
    editor.show();
    // As a program the user starts does; without a window manager nobody
    // else gives it the focus.
    editor.activateWindow();
    return app.exec();
}
