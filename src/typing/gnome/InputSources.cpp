// Arabic keyboard — the input source GNOME has in force.
// GIO's headers before any of Qt's, whose keyword `signals` they trip over.
#include <gio/gio.h>

#include "typing/gnome/InputSources.h"
#include "typing/x11/LibraryFunctions.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr char schemaId[] = "org.gnome.desktop.input-sources";
} // namespace

namespace InputSources {

Source active(const std::vector<Source> &sources, const std::vector<Source> &recent) {
    for (const Source &source : recent)
        if (std::find(sources.begin(), sources.end(), source) != sources.end())
            return source;
    if (!sources.empty())
        return sources.front();
    return {QStringLiteral("xkb"), QStringLiteral("us")};
}

XkbNames layoutOf(const Source &source, const QString &options) {
    if (source.type != QLatin1String("xkb"))
        return {QStringLiteral("us"), QString(), options};
    const qsizetype plus = source.id.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return {source.id, QString(), options};
    return {source.id.left(plus), source.id.mid(plus + 1), options};
}

} // namespace InputSources

struct GnomeInputSources::Gio {
    QLibrary library{QStringLiteral("gio-2.0"), 0};
    decltype(&g_settings_schema_source_get_default) sourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) sourceLookup = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNew = nullptr;
    decltype(&g_settings_get_value) getValue = nullptr;
    decltype(&g_settings_get_strv) getStrv = nullptr;
    decltype(&g_variant_n_children) children = nullptr;
    decltype(&g_variant_get_child) getChild = nullptr;
    decltype(&g_variant_unref) variantUnref = nullptr;
    decltype(&g_strfreev) strfreev = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

    bool load() {
        if (!library.load())
            return false;
        // GLib's and GObject's own functions come through GIO's dependencies.
        resolveFrom(library, sourceGetDefault, "g_settings_schema_source_get_default");
        resolveFrom(library, sourceLookup, "g_settings_schema_source_lookup");
        resolveFrom(library, schemaUnref, "g_settings_schema_unref");
        resolveFrom(library, settingsNew, "g_settings_new_full");
        resolveFrom(library, getValue, "g_settings_get_value");
        resolveFrom(library, getStrv, "g_settings_get_strv");
        resolveFrom(library, children, "g_variant_n_children");
        resolveFrom(library, getChild, "g_variant_get_child");
        resolveFrom(library, variantUnref, "g_variant_unref");
        resolveFrom(library, strfreev, "g_strfreev");
        resolveFrom(library, objectUnref, "g_object_unref");
        return sourceGetDefault && sourceLookup && schemaUnref && settingsNew && getValue &&
               getStrv && children && getChild && variantUnref && strfreev && objectUnref;
    }
};

std::unique_ptr<GnomeInputSources> GnomeInputSources::open(QString *why) {
    auto gio = std::make_unique<Gio>();
    if (!gio->load()) {
        *why = QStringLiteral("GIO (libgio-2.0), which reads GNOME's settings, is missing");
        return nullptr;
    }
    GSettingsSchemaSource *schemas = gio->sourceGetDefault();
    GSettingsSchema *schema = schemas ? gio->sourceLookup(schemas, schemaId, TRUE) : nullptr;
    if (!schema) {
        *why = QStringLiteral("GNOME's settings of input sources (%1) are not installed")
                   .arg(QLatin1String(schemaId));
        return nullptr;
    }
    GSettings *settings = gio->settingsNew(schema, nullptr, nullptr);
    gio->schemaUnref(schema);
    return std::unique_ptr<GnomeInputSources>(new GnomeInputSources(std::move(gio), settings));
}

GnomeInputSources::GnomeInputSources(std::unique_ptr<Gio> gio, GSettings *settings)
    : m_gio(std::move(gio)), m_settings(settings) {}

GnomeInputSources::~GnomeInputSources() {
    m_gio->objectUnref(m_settings);
}

std::vector<InputSources::Source> GnomeInputSources::read(const char *key) const {
    std::vector<InputSources::Source> sources;
    GVariant *list = m_gio->getValue(m_settings, key);
    const gsize count = m_gio->children(list);
    for (gsize i = 0; i < count; ++i) {
        const char *type = nullptr;
        const char *id = nullptr;
        m_gio->getChild(list, i, "(&s&s)", &type, &id);
        sources.push_back({QString::fromUtf8(type), QString::fromUtf8(id)});
    }
    m_gio->variantUnref(list);
    return sources;
}

InputSources::Source GnomeInputSources::active() const {
    return InputSources::active(read("sources"), read("mru-sources"));
}

XkbNames GnomeInputSources::activeLayout() const {
    gchar **options = m_gio->getStrv(m_settings, "xkb-options");
    QStringList joined;
    for (gchar **option = options; option && *option; ++option)
        joined << QString::fromUtf8(*option);
    m_gio->strfreev(options);
    return InputSources::layoutOf(active(), joined.join(QLatin1Char(',')));
}
