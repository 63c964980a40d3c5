#pragma once

#include "DesktopAppearance.h"

#include <functional>

typedef struct _GCancellable GCancellable;
typedef struct _GDBusProxy GDBusProxy;
typedef struct _GtkSettings GtkSettings;

// Follows the desktop's light or dark preference while the window is open:
// GTK's own settings, and the settings portal's colour scheme where a portal
// answers (asked without waiting: a desktop without one is never held up).
// Needs the toolkit started.
class AppearanceWatch {
public:
    using Changed = std::function<void(platform::Appearance::Mode)>;

    explicit AppearanceWatch(Changed changed);
    ~AppearanceWatch();
    AppearanceWatch(const AppearanceWatch&) = delete;
    AppearanceWatch& operator=(const AppearanceWatch&) = delete;

    platform::Appearance::Mode mode() const { return appearanceModeFor(m_desktop); }

    // For the toolkit's callbacks.
    void readSettings();
    void portalReady(GDBusProxy* proxy);
    void setPortalColorScheme(unsigned scheme);

private:
    void update(const DesktopAppearance& desktop);

    Changed m_changed;
    DesktopAppearance m_desktop;
    GtkSettings* m_settings = nullptr;
    GCancellable* m_cancellable = nullptr;
    GDBusProxy* m_portal = nullptr;
    bool m_started = false;
};
