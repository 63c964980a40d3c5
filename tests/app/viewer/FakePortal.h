#pragma once

#include <memory>
#include <string>

namespace viewer_test {

// A private session bus with a settings portal of our own on it, whose colour
// scheme a test sets while a viewer listens.
class FakePortal {
public:
    // Starts dbus-daemon listening at `socketPath` and serves the portal.
    FakePortal(const std::string& socketPath, unsigned colorScheme);
    ~FakePortal();

    bool ready() const;
    std::string address() const;
    // Changes the scheme and announces it, as the portal does.
    void setColorScheme(unsigned colorScheme);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace viewer_test
