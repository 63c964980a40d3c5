/*
 * Keeps a progress line on stderr and prints errors around it. The public calls take the mutex and
 * then use draw() and erase(), which do not lock and so must be called with it held. m_drawn says
 * whether a bar is on screen now; m_shown says whether bars are drawn at all.
 */
#include "Progress.h"

#include "platform/text/CFormat.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

// Often enough to look alive, seldom enough to cost nothing.
constexpr auto redrawInterval = std::chrono::milliseconds(100);

int terminalWidth()
{
    winsize size {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

std::string clockText(double seconds)
{
    // Rounding comes before the split into units, so 59.6 seconds gives "1:00" and not "0:60";
    // 3725 gives "1:02:05".
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

} // namespace

std::string progressLine(std::size_t done, std::size_t total, double seconds, int width)
{
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    std::string tail;
    if (done > 0 && rate > 0) {
        // `done` must not exceed `total`: the subtraction is unsigned and would wrap.
        tail = platform::text::cFormatted(" %zu/%zu  %.1f files/s  %s left", done, total, rate,
            clockText(static_cast<double>(total - done) / rate).c_str());
    } else {
        tail = platform::text::cFormatted(" %zu/%zu", done, total);
    }
    // The bar takes what the numbers leave, within reason.
    const int barWidth = std::clamp(width - 3 - static_cast<int>(tail.size()), 0, 40);
    // Below 5 cells only the numbers stay, without their leading space and cut to width - 1
    // columns.
    if (barWidth < 5)
        return tail.substr(1, static_cast<std::size_t>(std::max(0, width - 1)));
    // An empty job counts as complete, which also avoids dividing by zero. Otherwise the fraction
    // is cut down: 1 of 3 files fills 13 of 40 cells.
    const int filled = total == 0 ? barWidth : static_cast<int>(static_cast<double>(barWidth) * static_cast<double>(done) / static_cast<double>(total));
    std::string line = "[";
    for (int i = 0; i < barWidth; ++i)
        line += i < filled ? "#" : "-";
    return line + "]" + tail;
}

Progress::Progress(std::size_t total, Quiet quiet)
    : m_total(total)
    , m_shown(quiet == Quiet::no && isatty(STDERR_FILENO))
{
    if (m_shown) {
        std::lock_guard lock(m_mutex);
        draw(Clock::now());
    }
}

Progress::~Progress() { finish(); }

void Progress::fileDone()
{
    std::lock_guard lock(m_mutex);
    ++m_done;
    const auto now = Clock::now();
    // The last file is drawn even within the redraw interval, so that the bar reaches its total.
    if (m_shown && (now - m_lastDrawn >= redrawInterval || m_done == m_total))
        draw(now);
}

void Progress::reportError(const std::string& message)
{
    std::lock_guard lock(m_mutex);
    erase();
    const std::string line = "inkpeek: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (m_shown)
        draw(Clock::now());
}

void Progress::finish()
{
    std::lock_guard lock(m_mutex);
    erase();
    // With this cleared no later call draws again, and the destructor's second finish() finds
    // nothing to erase.
    m_shown = false;
}

void Progress::draw(Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // The escape sequence clears what a longer earlier line left to the right.
    const std::string line = "\r" + progressLine(m_done, m_total, seconds, terminalWidth()) + "\x1b[K";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    m_drawn = true;
    m_lastDrawn = now;
}

void Progress::erase()
{
    if (!m_drawn)
        return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    m_drawn = false;
}
