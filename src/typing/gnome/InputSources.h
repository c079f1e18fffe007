// Arabic keyboard — the input source GNOME has in force.
#pragma once

#include "typing/gnome/LayoutKeysyms.h"

#include <QString>

#include <memory>
#include <vector>

namespace InputSources {

// An entry of org.gnome.desktop.input-sources: type "xkb" or "ibus", and an
// id such as "ara" or "ara+azerty" (layout+variant).
struct Source {
    QString type;
    QString id;
    friend bool operator==(const Source &a, const Source &b) {
        return a.type == b.type && a.id == b.id;
    }
};

// The one GNOME Shell has in force: the most recently used that is still
// configured, else the first configured, else its default "us".
Source active(const std::vector<Source> &sources, const std::vector<Source> &recent);

// The layout behind it. An IBus engine's layout is not in the settings:
// taken as "us", the shell's default.
XkbNames layoutOf(const Source &source, const QString &options);

} // namespace InputSources

struct _GSettings;

// Reads the settings through GIO, loaded only when first needed; each read
// is served from memory and follows the user's changes at once.
class GnomeInputSources {
public:
    // Null, with the reason in `why`, where GIO or the settings' schema is
    // missing.
    static std::unique_ptr<GnomeInputSources> open(QString *why);
    ~GnomeInputSources();

    InputSources::Source active() const;
    XkbNames activeLayout() const;

private:
    struct Gio;
    GnomeInputSources(std::unique_ptr<Gio> gio, _GSettings *settings);
    std::vector<InputSources::Source> read(const char *key) const;

    std::unique_ptr<Gio> m_gio;
    _GSettings *m_settings;
};
