// Arabic keyboard — a clear surface over every screen while the keyboard is
// dragged.
#include "typing/wlroots/PointerCover.h"

#include "typing/Log.h"
#include "typing/wlroots/WaylandConnection.h"

#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
// Its description names an argument "namespace", which C++ reserves.
#define namespace layerNamespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

#include <cstring>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
void ignore() {}
} // namespace

std::unique_ptr<WaylandPointerCover> WaylandPointerCover::open(PointerCoverEvents events,
                                                               QString *why) {
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::open(why);
    if (!connection)
        return nullptr;
    std::unique_ptr<WaylandPointerCover> cover(
        new WaylandPointerCover(std::move(connection), std::move(events)));
    if (!cover->create(why))
        return nullptr;
    return cover;
}

WaylandPointerCover::WaylandPointerCover(std::unique_ptr<WaylandConnection> connection,
                                         PointerCoverEvents events)
    : m_connection(std::move(connection)), m_display(m_connection->display()),
      m_events(std::move(events)) {}

void WaylandPointerCover::seen(const WaylandConnection::Global &global) {
    // Version 1 of each: all the cover needs.
    if (global.is(wl_compositor_interface) && !m_compositor)
        m_compositor = global.bind<wl_compositor>(wl_compositor_interface);
    else if (global.is(wl_shm_interface) && !m_shm)
        m_shm = global.bind<wl_shm>(wl_shm_interface);
    else if (global.is(wl_seat_interface) && !m_seat)
        m_seat = global.bind<wl_seat>(wl_seat_interface);
    else if (global.is(wp_viewporter_interface) && !m_viewporter)
        m_viewporter = global.bind<wp_viewporter>(wp_viewporter_interface);
    else if (global.is(zwlr_layer_shell_v1_interface) && !m_shell)
        m_shell = global.bind<zwlr_layer_shell_v1>(zwlr_layer_shell_v1_interface);
    else if (global.is(zxdg_output_manager_v1_interface) && !m_places)
        m_places = global.bind<zxdg_output_manager_v1>(zxdg_output_manager_v1_interface);
    else if (global.is(wl_output_interface)) {
        auto screen = std::make_unique<Screen>();
        screen->cover = this;
        screen->output = global.bind<wl_output>(wl_output_interface);
        m_screens.push_back(std::move(screen));
    }
}

bool WaylandPointerCover::create(QString *why) {
    m_connection->readGlobals([this](const WaylandConnection::Global &global) { seen(global); });
    if (!m_shell || !m_viewporter || !m_places) {
        *why = QStringLiteral("this Wayland compositor offers no layer shell (zwlr_layer_shell_v1, "
                              "wp_viewporter, zxdg_output_manager_v1)");
        return false;
    }
    if (!m_compositor || !m_shm || !m_seat || m_screens.empty()) {
        *why = QStringLiteral("this Wayland compositor has no seat or no screen");
        return false;
    }

    // Where each screen stands in the layout, asked for all at once.
    static zxdg_output_v1_listener placeListener;
    placeListener.logical_position = &WaylandPointerCover::placed;
    placeListener.logical_size = [](void *, zxdg_output_v1 *, int32_t, int32_t) { ignore(); };
    placeListener.done = [](void *, zxdg_output_v1 *) { ignore(); };
    placeListener.name = [](void *, zxdg_output_v1 *, const char *) { ignore(); };
    placeListener.description = [](void *, zxdg_output_v1 *, const char *) { ignore(); };
    for (const std::unique_ptr<Screen> &screen : m_screens) {
        screen->place = zxdg_output_manager_v1_get_xdg_output(m_places, screen->output);
        zxdg_output_v1_add_listener(screen->place, &placeListener, screen.get());
    }
    m_connection->roundtrip();

    static zwlr_layer_surface_v1_listener layerListener;
    layerListener.configure = &WaylandPointerCover::configured;
    layerListener.closed = [](void *, zwlr_layer_surface_v1 *) { ignore(); };
    for (const std::unique_ptr<Screen> &screen : m_screens) {
        screen->surface = wl_compositor_create_surface(m_compositor);
        screen->viewport = wp_viewporter_get_viewport(m_viewporter, screen->surface);
        screen->layer = zwlr_layer_shell_v1_get_layer_surface(
            m_shell, screen->surface, screen->output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
            "arabic-keyboard-drag");
        zwlr_layer_surface_v1_set_anchor(screen->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                            ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                            ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                            ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        zwlr_layer_surface_v1_set_exclusive_zone(screen->layer, -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(screen->layer, 0);
        zwlr_layer_surface_v1_add_listener(screen->layer, &layerListener, screen.get());
        wl_surface_commit(screen->surface);
    }
    m_unshown = int(m_screens.size());

    static wl_pointer_listener pointerListener;
    pointerListener.enter = &WaylandPointerCover::entered;
    pointerListener.leave = &WaylandPointerCover::left;
    pointerListener.motion = &WaylandPointerCover::moved;
    pointerListener.button = &WaylandPointerCover::button;
    pointerListener.axis = [](void *, wl_pointer *, uint32_t, uint32_t, wl_fixed_t) { ignore(); };
    m_pointer = wl_seat_get_pointer(m_seat);
    wl_pointer_add_listener(m_pointer, &pointerListener, this);

    // What the events are answered with (a configure's buffer) goes at once.
    m_connection->watch([] {
        qCWarning(lcTyping, "the Wayland compositor closed the connection of the drag's cover");
    });
    if (m_connection->flush() == WaylandConnection::Flushed::Closed) {
        *why = QStringLiteral("the Wayland compositor closed the connection");
        return false;
    }
    return true;
}

WaylandPointerCover::~WaylandPointerCover() {
    if (m_shown)
        wl_callback_destroy(m_shown);
    if (m_pointer)
        wl_pointer_destroy(m_pointer);
    for (const std::unique_ptr<Screen> &screen : m_screens) {
        if (screen->layer)
            zwlr_layer_surface_v1_destroy(screen->layer);
        if (screen->viewport)
            wp_viewport_destroy(screen->viewport);
        if (screen->surface)
            wl_surface_destroy(screen->surface);
        if (screen->pixel)
            wl_buffer_destroy(screen->pixel);
        if (screen->place)
            zxdg_output_v1_destroy(screen->place);
        wl_output_destroy(screen->output);
    }
    // Objects of version 1 that have no destructor request of their own.
    for (void *proxy : {static_cast<void *>(m_shell), static_cast<void *>(m_compositor),
                        static_cast<void *>(m_shm), static_cast<void *>(m_seat)})
        if (proxy)
            wl_proxy_destroy(static_cast<wl_proxy *>(proxy));
    if (m_viewporter)
        wp_viewporter_destroy(m_viewporter);
    if (m_places)
        zxdg_output_manager_v1_destroy(m_places);
}

wl_buffer *WaylandPointerCover::clearPixel() {
    const int fd = memfd_create("arabic-keyboard-pixel", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 4) < 0) {
        if (fd >= 0)
            close(fd);
        return nullptr;
    }
    // Zero: a transparent pixel.
    wl_shm_pool *pool = wl_shm_create_pool(m_shm, fd, 4);
    wl_buffer *pixel = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return pixel;
}

void WaylandPointerCover::configured(void *data, zwlr_layer_surface_v1 *layer, uint32_t serial,
                                     uint32_t width, uint32_t height) {
    auto *screen = static_cast<Screen *>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    if (!screen->pixel)
        screen->pixel = screen->cover->clearPixel();
    if (!screen->pixel || width == 0 || height == 0)
        return;
    wp_viewport_set_destination(screen->viewport, int32_t(width), int32_t(height));
    wl_surface_attach(screen->surface, screen->pixel, 0, 0);
    wl_surface_damage(screen->surface, 0, 0, int32_t(width), int32_t(height));
    wl_surface_commit(screen->surface);
    WaylandPointerCover *cover = screen->cover;
    // Once every screen has its pixel, the answer to a round trip says the
    // compositor shows them all.
    if (cover->m_unshown > 0 && --cover->m_unshown == 0) {
        static const wl_callback_listener listener{&WaylandPointerCover::shown};
        cover->m_shown = wl_display_sync(cover->m_display);
        wl_callback_add_listener(cover->m_shown, &listener, cover);
    }
}

void WaylandPointerCover::shown(void *data, wl_callback *callback, uint32_t) {
    auto *self = static_cast<WaylandPointerCover *>(data);
    wl_callback_destroy(callback);
    self->m_shown = nullptr;
    if (self->m_events.ready && !self->m_released)
        self->m_events.ready();
}

void WaylandPointerCover::placed(void *data, zxdg_output_v1 *, int32_t x, int32_t y) {
    static_cast<Screen *>(data)->origin = QPoint(x, y);
}

void WaylandPointerCover::entered(void *data, wl_pointer *, uint32_t, wl_surface *surface,
                                  int32_t x, int32_t y) {
    static_cast<WaylandPointerCover *>(data)->pointerAt(surface, wl_fixed_to_int(x),
                                                        wl_fixed_to_int(y));
}

void WaylandPointerCover::left(void *data, wl_pointer *, uint32_t, wl_surface *) {
    static_cast<WaylandPointerCover *>(data)->m_over = nullptr;
}

void WaylandPointerCover::moved(void *data, wl_pointer *, uint32_t, int32_t x, int32_t y) {
    auto *self = static_cast<WaylandPointerCover *>(data);
    if (self->m_over)
        self->pointerAt(self->m_over->surface, wl_fixed_to_int(x), wl_fixed_to_int(y));
}

void WaylandPointerCover::button(void *data, wl_pointer *, uint32_t, uint32_t, uint32_t button,
                                 uint32_t state) {
    if (button == BTN_LEFT && state == WL_POINTER_BUTTON_STATE_RELEASED)
        static_cast<WaylandPointerCover *>(data)->released();
}

void WaylandPointerCover::pointerAt(wl_surface *surface, int x, int y) {
    m_over = nullptr;
    for (const std::unique_ptr<Screen> &screen : m_screens)
        if (screen->surface == surface)
            m_over = screen.get();
    if (!m_over || m_released)
        return;
    m_at = m_over->origin + QPoint(x, y);
    if (m_events.moved)
        m_events.moved(m_at);
}

void WaylandPointerCover::released() {
    // Once: the one who listens ends the cover.
    if (m_released || !m_over)
        return;
    m_released = true;
    if (m_events.released)
        m_events.released(m_at);
}

extern "C" Q_DECL_EXPORT PointerCover *arabickbCoverPointer(PointerCoverEvents events,
                                                            QString *why) {
    return WaylandPointerCover::open(std::move(events), why).release();
}
