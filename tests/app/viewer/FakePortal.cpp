/*
 * Runs a private message bus and answers on it as the desktop portal's settings service, so that a
 * test can choose the colour scheme and change it while a client is connected. The constructor
 * starts the bus and then a thread that connects, registers the object and serves calls from its
 * own main loop. The test's thread and that thread share one State. The destructor stops the loop
 * and joins the thread before State goes away.
 */
#include "FakePortal.h"

#include "Process.h"

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace viewer_test {

namespace {

constexpr const char* introspection = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
  </interface>
</node>)";

constexpr const char* objectPath = "/org/freedesktop/portal/desktop";
constexpr const char* interfaceName = "org.freedesktop.portal.Settings";

} // namespace

struct FakePortal::State {
    std::string address;
    std::unique_ptr<Process> daemon;
    // Written by the test's thread and read by the serving thread when a call comes in, hence
    // atomic.
    std::atomic<unsigned> colorScheme;
    std::atomic<bool> serving = false;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GDBusConnection* connection = nullptr;
    std::thread thread;

    static void methodCalled(GDBusConnection*, const char*, const char*, const char*, const char*,
        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto& state = *static_cast<State*>(data);
        const char* space = nullptr;
        const char* key = nullptr;
        // "&s" lends pointers into the parameters instead of copying, so the two strings must not
        // be freed and are valid only as long as the parameters are.
        g_variant_get(parameters, "(&s&s)", &space, &key);
        if (g_strcmp0(space, "org.freedesktop.appearance") != 0 || g_strcmp0(key, "color-scheme") != 0) {
            g_dbus_method_invocation_return_dbus_error(
                invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            return;
        }
        // Read wraps the value twice.
        GVariant* value = g_variant_new_variant(g_variant_new_uint32(state.colorScheme));
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    }

    void serve()
    {
        // GDBus delivers method calls to the context that is the thread's default when the object
        // is registered. This therefore has to come first, or the calls would go to a context that
        // nobody runs here.
        g_main_context_push_thread_default(context);
        connection = g_dbus_connection_new_for_address_sync(address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (connection) {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
            static const GDBusInterfaceVTable vtable { methodCalled, nullptr, nullptr, {} };
            g_dbus_connection_register_object(
                connection, objectPath, node->interfaces[0], &vtable, this, nullptr, nullptr);
            g_dbus_node_info_unref(node);
            // The name is requested only after the object is registered, so a client that finds
            // the name on the bus also finds the object behind it.
            GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u),
                nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (reply) {
                g_variant_unref(reply);
                serving = true;
            }
        }
        // The loop runs even if the connection failed, so the destructor finds the same situation
        // either way: a loop to quit and a thread to join.
        g_main_loop_run(loop);
        if (connection)
            g_object_unref(connection);
        g_main_context_pop_thread_default(context);
    }
};

FakePortal::FakePortal(const std::string& socketPath, unsigned colorScheme)
    : m_state(std::make_unique<State>())
{
    m_state->address = "unix:path=" + socketPath;
    m_state->colorScheme = colorScheme;
    m_state->daemon = std::make_unique<Process>(std::vector<std::string> { "dbus-daemon", "--nofork",
        "--config-file=/usr/share/dbus-1/session.conf", "--address=" + m_state->address });
    // Both waits share this deadline, so the constructor gives up after about ten seconds in all.
    // It reports no failure itself; ready() then stays false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(socketPath) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_state->context = g_main_context_new();
    m_state->loop = g_main_loop_new(m_state->context, FALSE);
    m_state->thread = std::thread([state = m_state.get()] { state->serve(); });
    while (!m_state->serving && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

FakePortal::~FakePortal()
{
    // Quit from inside the loop, so that a quit before it runs is not lost.
    g_main_context_invoke(
        m_state->context,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        m_state->loop);
    // The thread works on a plain pointer to State, so it has to end before the loop, the context
    // and State are released.
    m_state->thread.join();
    g_main_loop_unref(m_state->loop);
    g_main_context_unref(m_state->context);
}

bool FakePortal::ready() const { return m_state->serving; }

std::string FakePortal::address() const { return m_state->address; }

// Needs ready() to be true, since the connection is made by the serving thread. The value is
// stored before the signal goes out, so a client that answers the signal with a Read gets the new
// one. The signal wraps the value once, not twice as Read does.
void FakePortal::setColorScheme(unsigned colorScheme)
{
    m_state->colorScheme = colorScheme;
    g_dbus_connection_emit_signal(m_state->connection, nullptr, objectPath, interfaceName, "SettingChanged",
        g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme", g_variant_new_uint32(colorScheme)),
        nullptr);
    // GDBus sends from a thread of its own; the flush waits until the signal has been written out.
    g_dbus_connection_flush_sync(m_state->connection, nullptr, nullptr);
}

} // namespace viewer_test
