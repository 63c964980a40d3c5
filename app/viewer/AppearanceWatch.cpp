/*
 * Merges GTK's settings and the desktop portal's colour scheme into one DesktopAppearance and
 * calls back when the resulting mode flips. Each source copies the current state, changes its own
 * fields and hands the copy to update, the one place where modes are compared. The portal is
 * reached in steps from the main loop: connect, then subscribe and read, then follow its signals.
 * The C callbacks carry the watch as a bare pointer, so the destructor has to cancel pending calls
 * and disconnect the handlers.
 */
#include "AppearanceWatch.h"

#include <gtk/gtk.h>

#include <cstring>

namespace {

constexpr const char* appearanceNamespace = "org.freedesktop.appearance";
constexpr const char* colorSchemeKey = "color-scheme";

template <typename Function>
GCallback callback(Function* function)
{
    // GObject stores handlers under one generic type and calls them with the signal's real
    // signature, so a handler's parameters must match its signal; the compiler no longer checks
    // this.
    return reinterpret_cast<GCallback>(function);
}

AppearanceWatch& watchOf(gpointer data) { return *static_cast<AppearanceWatch*>(data); }

void settingsChanged(GObject*, GParamSpec*, gpointer data) { watchOf(data).readSettings(); }

// The portal wraps the value in one variant (SettingChanged) or two (Read).
void takeColorScheme(GVariant* value, AppearanceWatch& watch)
{
    // Read's value arrives still boxed, so a doubly wrapped uint32 1 takes two turns of the loop.
    // g_variant_get has already opened the signal's value, which passes straight through. The
    // extra reference lets each turn release the layer it leaves without touching the caller's
    // own.
    GVariant* inner = value;
    g_variant_ref(inner);
    while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
        GVariant* unwrapped = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = unwrapped;
    }
    // A value of another type is ignored, and the last known scheme stays.
    if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32))
        watch.setPortalColorScheme(g_variant_get_uint32(inner));
    g_variant_unref(inner);
}

void portalSignal(GDBusProxy*, const char*, const char* signal, GVariant* parameters, gpointer data)
{
    // The type is checked first because g_variant_get needs a format that matches the value.
    if (std::strcmp(signal, "SettingChanged") != 0 || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)")))
        return;
    const char* space = nullptr;
    const char* key = nullptr;
    GVariant* value = nullptr;
    // With "&s" the strings point into `parameters` and must not be freed; the value is a new
    // reference, released below.
    g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
    if (std::strcmp(space, appearanceNamespace) == 0 && std::strcmp(key, colorSchemeKey) == 0)
        takeColorScheme(value, watchOf(data));
    g_variant_unref(value);
}

void portalRead(GObject* source, GAsyncResult* result, gpointer data)
{
    // A cancelled call also ends without a reply, so `data` is not used once the watch has been
    // destroyed.
    GVariant* reply = g_dbus_proxy_call_finish(G_DBUS_PROXY(source), result, nullptr);
    // No portal, or one without this setting: GTK's settings decide.
    if (!reply)
        return;
    if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(v)"))) {
        GVariant* value = g_variant_get_child_value(reply, 0);
        takeColorScheme(value, watchOf(data));
        g_variant_unref(value);
    }
    g_variant_unref(reply);
}

void portalConnected(GObject*, GAsyncResult* result, gpointer data)
{
    GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(result, nullptr);
    if (proxy)
        watchOf(data).portalReady(proxy);
}

} // namespace

AppearanceWatch::AppearanceWatch(Changed changed)
    : m_changed(std::move(changed))
    , m_settings(gtk_settings_get_default())
    , m_cancellable(g_cancellable_new())
{
    // Read once, as GTK reads it: it holds for the life of the process.
    if (const char* theme = g_getenv("GTK_THEME"))
        m_desktop.themeVariable = theme;
    // Runs while m_started is still false, so the starting mode is stored without a call to
    // m_changed.
    readSettings();
    if (m_settings) {
        g_signal_connect(m_settings, "notify::gtk-application-prefer-dark-theme", callback(settingsChanged), this);
        g_signal_connect(m_settings, "notify::gtk-theme-name", callback(settingsChanged), this);
    }
    // From here on a change is news; the first reading is the start.
    m_started = true;
    // Returns at once; portalConnected runs later from the main loop. Until then, and for good if
    // no proxy comes, the mode rests on GTK's values alone.
    g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES, nullptr,
        "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
        m_cancellable, portalConnected, this);
}

AppearanceWatch::~AppearanceWatch()
{
    g_cancellable_cancel(m_cancellable);
    if (m_settings)
        g_signal_handlers_disconnect_by_data(m_settings, this);
    if (m_portal) {
        g_signal_handlers_disconnect_by_data(m_portal, this);
        g_object_unref(m_portal);
    }
    // Callbacks still pending hold no reference to this watch once cancelled.
    g_object_unref(m_cancellable);
}

void AppearanceWatch::readSettings()
{
    if (!m_settings)
        return;
    gboolean preferDark = FALSE;
    char* themeName = nullptr;
    // g_object_get hands out a copy of the string, which has to be freed here.
    g_object_get(m_settings, "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name", &themeName, nullptr);
    DesktopAppearance desktop = m_desktop;
    desktop.preferDarkTheme = preferDark != FALSE;
    desktop.themeName = themeName ? themeName : "";
    g_free(themeName);
    update(desktop);
}

void AppearanceWatch::portalReady(GDBusProxy* proxy)
{
    // Takes over the reference from the finish call, which the destructor releases. The signal is
    // connected before Read is sent, so that a change made while the reply is under way is heard.
    m_portal = proxy;
    g_signal_connect(m_portal, "g-signal", callback(portalSignal), this);
    g_dbus_proxy_call(m_portal, "Read", g_variant_new("(ss)", appearanceNamespace, colorSchemeKey),
        G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable, portalRead, this);
}

void AppearanceWatch::setPortalColorScheme(unsigned scheme)
{
    DesktopAppearance desktop = m_desktop;
    desktop.portalColorScheme = scheme;
    update(desktop);
}

void AppearanceWatch::update(const DesktopAppearance& desktop)
{
    // The old mode must be taken before the state is replaced. A change that leaves the mode alone
    // stays silent: with the portal at 2, a switch from "Adwaita" to "Adwaita-dark" is still
    // light. The new state is stored before the callback, so mode() already agrees with what it is
    // told.
    const auto before = mode();
    m_desktop = desktop;
    if (m_started && mode() != before && m_changed)
        m_changed(mode());
}
