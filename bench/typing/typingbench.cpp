// Arabic keyboard benchmarks — typing into another program: the time from a
// real click on a key (through the X server, as the mouse gives it) to the
// character in the text of the target, a Qt editor that stamps every change
// with the monotonic clock. Click after click, each once the one before has
// arrived; the base layer (keycodes bound at start) and the shift layer
// (more characters than spare keycodes: some are bound as they come).
//
//   typingbench [--clicks N] [--pointer xtest|wayland] [--target-platform P]
//               [--skip CHARACTERS]
//
// --pointer wayland clicks through a virtual pointer of the compositor's
// (sway and the other wlroots compositors), where the keyboard runs on
// XWayland and types through a virtual keyboard, or through KWin's fake
// input, which types there too (the program's binary granted it by a
// desktop file); --target-platform starts
// the editor on that Qt platform (wayland, xcb) instead of ours; --skip
// leaves out the keys that type any of these, which the desktop's route
// cannot type (GNOME's Arabic input source lacks two).
//
// Prints one JSON object per layer with the raw samples in ns.
#include "common/PaintClock.h"
#include "common/Subjects.h"
#include "keyboard/FrmKeys.h"
#include "keyboard/KeyPanel.h"
#include "keyboard/KeyTable.h"
#include "settings/Preferences.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <linux/input-event-codes.h>

namespace {

qint64 monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The target program and what it last reported.
class Target {
public:
    explicit Target(const QString &platform) {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
        if (!platform.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
            m_process.setProcessEnvironment(environment);
        }
        // Its text in a file of its own: the editor saves by replacing the
        // file, which would make a device file (/dev/null) a plain one.
        m_process.start(QStringLiteral(ARABICKB_QT_EDITOR),
                        {m_received.filePath(QStringLiteral("received"))});
        if (!m_process.waitForStarted())
            qFatal("the target editor did not start");
    }
    ~Target() {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Runs the event loop until `done` holds; false after five seconds.
    static bool waitFor(const std::function<bool()> &done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 5000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    bool active() const { return m_active; }
    qint64 length() const { return m_length; }
    qint64 changedAt() const { return m_changedAt; }

private:
    void read() {
        while (m_process.canReadLine()) {
            const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
            if (words.value(0) == "active")
                m_active = true;
            else if (words.value(0) == "changed" && words.size() == 3) {
                m_changedAt = words[1].toLongLong();
                m_length = words[2].toLongLong();
            }
        }
    }

    QTemporaryDir m_received;
    QProcess m_process;
    bool m_active = false;
    qint64 m_length = 0;
    qint64 m_changedAt = 0;
};

// Clicks at a point of the screen; the time of the press.
class Pointer {
public:
    Pointer() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display)
            qFatal("no X display");
    }
    virtual ~Pointer() { XCloseDisplay(m_display); }

    // In the middle of the widget. The place is the X server's: a window
    // manager may put a window elsewhere than the toolkit believes.
    qint64 click(QWidget *widget) {
        const QPoint inWindow = widget->mapTo(widget->window(), widget->rect().center());
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(m_display, widget->window()->winId(), DefaultRootWindow(m_display),
                              inWindow.x(), inWindow.y(), &x, &y, &child);
        return clickAt(x, y);
    }

protected:
    virtual qint64 clickAt(int x, int y) = 0;
    Display *m_display;
};

class XTestPointer final : public Pointer {
    qint64 clickAt(int x, int y) override {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XSync(m_display, False);
        const qint64 pressed = monotonicNs();
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        return pressed;
    }
};

// One virtual pointer for the run (a new device loses its first events),
// or KWin's fake input where there is none. XWayland's screen is the
// compositor's layout, so the X server's places serve here too.
class WaylandPointer final : public Pointer {
public:
    WaylandPointer() {
        m_wayland = wl_display_connect(nullptr);
        if (!m_wayland)
            qFatal("no Wayland compositor");
        wl_registry *registry = wl_display_get_registry(m_wayland);
        static const wl_registry_listener listener{&WaylandPointer::global,
                                                   [](void *, wl_registry *, uint32_t) {}};
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(m_wayland);
        if (m_manager && m_seat)
            m_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(m_manager, m_seat);
        else if (m_fakeInput)
            org_kde_kwin_fake_input_authenticate(m_fakeInput, "typing benchmark",
                                                 "clicks on the keyboard's keys");
        else
            qFatal("the compositor offers no virtual pointer and no fake input");
        m_width = uint32_t(DisplayWidth(m_display, DefaultScreen(m_display)));
        m_height = uint32_t(DisplayHeight(m_display, DefaultScreen(m_display)));
        // Its first event only makes it the seat's pointer.
        move(0, 0);
        wl_display_roundtrip(m_wayland);
    }
    ~WaylandPointer() override {
        if (m_pointer)
            zwlr_virtual_pointer_v1_destroy(m_pointer);
        if (m_fakeInput)
            org_kde_kwin_fake_input_destroy(m_fakeInput);
        wl_display_roundtrip(m_wayland);
        wl_display_disconnect(m_wayland);
    }

private:
    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
                       uint32_t) {
        auto *self = static_cast<WaylandPointer *>(data);
        if (!self->m_seat && std::strcmp(interface, wl_seat_interface.name) == 0)
            self->m_seat =
                static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
            self->m_manager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
            self->m_fakeInput = static_cast<org_kde_kwin_fake_input *>(
                wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3));
    }
    static uint32_t nowMs() { return uint32_t(monotonicNs() / 1000000); }
    void move(int x, int y) {
        if (!m_pointer) {
            org_kde_kwin_fake_input_pointer_motion_absolute(m_fakeInput, wl_fixed_from_int(x),
                                                            wl_fixed_from_int(y));
            return;
        }
        zwlr_virtual_pointer_v1_motion_absolute(m_pointer, nowMs(), uint32_t(x), uint32_t(y),
                                                m_width, m_height);
        zwlr_virtual_pointer_v1_frame(m_pointer);
    }
    void button(wl_pointer_button_state state) {
        if (!m_pointer) {
            org_kde_kwin_fake_input_button(m_fakeInput, BTN_LEFT, state);
            return;
        }
        zwlr_virtual_pointer_v1_button(m_pointer, nowMs(), BTN_LEFT, state);
        zwlr_virtual_pointer_v1_frame(m_pointer);
    }
    qint64 clickAt(int x, int y) override {
        // From a pixel away, as a hand comes: sway gives such a window the
        // pointer only on a motion within it (as tests/e2e/wlroots/wl_click).
        move(x + 1, y);
        wl_display_roundtrip(m_wayland);
        move(x, y);
        wl_display_roundtrip(m_wayland);
        const qint64 pressed = monotonicNs();
        button(WL_POINTER_BUTTON_STATE_PRESSED);
        button(WL_POINTER_BUTTON_STATE_RELEASED);
        wl_display_flush(m_wayland);
        return pressed;
    }

    wl_display *m_wayland = nullptr;
    wl_seat *m_seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *m_manager = nullptr;
    zwlr_virtual_pointer_v1 *m_pointer = nullptr;
    org_kde_kwin_fake_input *m_fakeInput = nullptr;
    uint32_t m_width = 0, m_height = 0;
};

} // namespace

int main(int argc, char *argv[]) {
    BenchApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({QStringLiteral("clicks"), QStringLiteral("clicks per layer"),
                    QStringLiteral("N"), QStringLiteral("200")});
    args.addOption({QStringLiteral("pointer"), QStringLiteral("xtest or wayland"),
                    QStringLiteral("KIND"), QStringLiteral("xtest")});
    args.addOption({QStringLiteral("target-platform"),
                    QStringLiteral("the editor's Qt platform (default: ours)"),
                    QStringLiteral("PLATFORM")});
    args.addOption({QStringLiteral("skip"), QStringLiteral("leave out keys that type these"),
                    QStringLiteral("CHARACTERS")});
    args.process(app);
    const QString skipped = args.value(QStringLiteral("skip"));
    const auto typable = [&skipped](const QString &caption) {
        for (const QChar c : caption)
            if (skipped.contains(c))
                return false;
        return !caption.isEmpty();
    };
    const int clicks = args.value(QStringLiteral("clicks")).toInt();
    const bool wayland = args.value(QStringLiteral("pointer")) == QLatin1String("wayland");

    Preferences::instance().setTypeIntoFocusedWindow(true, Preferences::Scope::ThisRun);
    Ours ours;
    BenchApplication::waitShown();
    // Made before the editor: where the focus follows the pointer (sway),
    // its first move goes to our own window, which has the focus then.
    std::unique_ptr<Pointer> pointer;
    if (wayland)
        pointer = std::make_unique<WaylandPointer>();
    else
        pointer = std::make_unique<XTestPointer>();
    // Started after our windows, the editor takes the focus from them.
    Target target(args.value(QStringLiteral("target-platform")));
    if (!Target::waitFor([&] { return target.active() && !QGuiApplication::focusWindow(); }))
        qFatal("the target editor never took the focus");
    BenchApplication::settle(300);

    auto *keys = static_cast<FrmKeys *>(ours.keysWindow());
    for (const KeyTable::Layer layer : {KeyTable::Layer::Base, KeyTable::Layer::Shift}) {
        std::vector<const KeyTable::Key *> typing;
        for (const KeyTable::Key &key : KeyTable::keys())
            if (key.layer == layer && typable(KeyTable::caption(key)))
                typing.push_back(&key);
        if (layer == KeyTable::Layer::Shift) {
            auto *shift = keys->findChild<QWidget *>(QStringLiteral("ChkShift"));
            pointer->click(shift);
            auto *first = keys->findChild<QWidget *>(KeyPanel::keyName(typing[0]->index));
            if (!Target::waitFor([first] { return first->isVisible(); }))
                qFatal("Shift did not show the shift layer");
        }
        QJsonArray times;
        for (int i = 0; i < clicks; ++i) {
            const KeyTable::Key &key = *typing[std::size_t(i) % typing.size()];
            auto *button = keys->findChild<QWidget *>(KeyPanel::keyName(key.index));
            const qint64 expected = target.length() + KeyTable::caption(key).size();
            const qint64 pressed = pointer->click(button);
            if (!Target::waitFor([&] { return target.length() >= expected; }))
                qFatal("key %d never arrived in the target", key.index);
            times.append(target.changedAt() - pressed);
        }
        const QJsonObject result{{QStringLiteral("layer"), layer == KeyTable::Layer::Base
                                                               ? QStringLiteral("base")
                                                               : QStringLiteral("shift")},
                                 {QStringLiteral("ns"), times}};
        std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    }
    return 0;
}
