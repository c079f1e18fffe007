// Arabic keyboard — a clear surface over every screen while the keyboard is
// dragged.
#pragma once

#include "typing/wlroots/WaylandConnection.h"
#include "typing/wlroots/WaylandModuleEntry.h"

#include <QObject>

#include <memory>
#include <vector>

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

// One layer surface on the overlay layer of each screen, one transparent
// pixel stretched over it, never given the keys: while it is there the
// compositor gives it the pointer wherever that goes, and the release of the
// button. Its own connection, for the drag alone.
//
// Built into the Wayland module alone (WaylandModuleEntry.h).
class WaylandPointerCover : public QObject, public PointerCover {
public:
    static std::unique_ptr<WaylandPointerCover> open(PointerCoverEvents events, QString *why);
    ~WaylandPointerCover() override;

    struct Screen {
        WaylandPointerCover *cover = nullptr;
        wl_output *output = nullptr;
        zxdg_output_v1 *place = nullptr;
        QPoint origin; // in the compositor's layout
        wl_surface *surface = nullptr;
        wp_viewport *viewport = nullptr;
        zwlr_layer_surface_v1 *layer = nullptr;
        wl_buffer *pixel = nullptr;
    };

private:
    WaylandPointerCover(std::unique_ptr<WaylandConnection> connection, PointerCoverEvents events);
    bool create(QString *why);
    void seen(const WaylandConnection::Global &global);
    void pointerAt(wl_surface *surface, int x, int y);
    void released();
    wl_buffer *clearPixel();

    static void configured(void *data, zwlr_layer_surface_v1 *layer, uint32_t serial,
                           uint32_t width, uint32_t height);
    static void shown(void *data, wl_callback *callback, uint32_t);
    static void placed(void *data, zxdg_output_v1 *, int32_t x, int32_t y);
    static void entered(void *data, wl_pointer *, uint32_t, wl_surface *surface, int32_t x,
                        int32_t y);
    static void left(void *data, wl_pointer *, uint32_t, wl_surface *);
    static void moved(void *data, wl_pointer *, uint32_t, int32_t x, int32_t y);
    static void button(void *data, wl_pointer *, uint32_t, uint32_t, uint32_t button,
                       uint32_t state);

    std::unique_ptr<WaylandConnection> m_connection; // first: closed last
    wl_display *m_display;
    PointerCoverEvents m_events;
    wl_compositor *m_compositor = nullptr;
    wl_shm *m_shm = nullptr;
    wl_seat *m_seat = nullptr;
    wp_viewporter *m_viewporter = nullptr;
    zwlr_layer_shell_v1 *m_shell = nullptr;
    zxdg_output_manager_v1 *m_places = nullptr;
    std::vector<std::unique_ptr<Screen>> m_screens;
    wl_pointer *m_pointer = nullptr;
    int m_unshown = 0; // screens still without their pixel
    wl_callback *m_shown = nullptr;
    Screen *m_over = nullptr;
    QPoint m_at;
    bool m_released = false;
};
