// The viewer's window on a virtual X display, driven like a user drives it.

#include "FakePortal.h"
#include "PreviewCanvas.h"
#include "PreviewSession.h"
#include "Process.h"
#include "ViewerFiles.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using viewer_test::Process;
using viewer_test::ScratchFolder;
using Mode = platform::Appearance::Mode;

// Long enough for a loaded machine, short enough that a broken viewer fails
// the test instead of hanging it.
constexpr auto patience = 10s;

// ---- Pictures ------------------------------------------------------------

struct Picture {
    int width = 0;
    int height = 0;
    // Row by row without padding, width * height values, so that two pictures can be compared
    // member by member.
    std::vector<uint32_t> pixels;

    bool operator==(const Picture&) const = default;

    // Doesn't check its arguments; differsFrom clips its rectangle before it calls this.
    uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    // Whether any pixel inside `rect` (clipped to the picture) differs.
    bool differsFrom(const Picture& other, platform::Rect rect) const
    {
        // Clipped to this picture only, so `other` must be at least as large in the area compared.
        // Edges are cut to whole pixels: a bottom edge at 100.7 ends the comparison after row 99.
        const int x0 = std::max(0, int(rect.minX())), y0 = std::max(0, int(rect.minY()));
        const int x1 = std::min(width, int(rect.maxX())), y1 = std::min(height, int(rect.maxY()));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (at(x, y) != other.at(x, y))
                    return true;
            }
        }
        return false;
    }
};

// Copies the pixels out of an image surface, which stays the caller's. A surface in an error state
// gives nothing.
std::optional<Picture> pictureOf(cairo_surface_t* surface)
{
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    Picture picture { cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {} };
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // The stride counts bytes, so the row is found on the byte pointer before it is read as
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
        picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    return picture;
}

std::optional<Picture> readPng(const std::string& path)
{
    // The viewer may not have drawn yet when a test first looks, so a missing file means "not yet"
    // and the caller tries again.
    if (!std::filesystem::exists(path))
        return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    auto picture = pictureOf(surface);
    // Also needed after a failed read, as cairo then returns a surface in an error state rather
    // than a null pointer.
    cairo_surface_destroy(surface);
    return picture;
}

// The picture the window must show: the same session and drawing, without
// a window.
Picture expectedPicture(const std::string& file, platform::Size size, Mode mode = Mode::light,
    std::optional<std::string> comparedWith = std::nullopt)
{
    platform::Appearance::setCurrent(mode);
    PreviewSession session(file, std::move(comparedWith));
    // The result is ignored on purpose: for a refused file the expected picture is the one with
    // the message.
    session.reload();
    session.resize(size);
    PreviewCanvas canvas;
    EXPECT_TRUE(canvas.draw(session.shownView(), mode, 1));
    // The mode is global to the test process, so it goes back to light for whatever is drawn next.
    platform::Appearance::setCurrent(Mode::light);
    // The pixels are copied here, before the canvas that holds the surface goes out of scope.
    return *pictureOf(canvas.surface());
}

// Where the plot lies in a window of `size`. Only for files that load with a plot, since the scene
// view is used without a check.
platform::Rect plotFrame(const std::string& file, platform::Size size)
{
    PreviewSession session(file);
    session.reload();
    session.resize(size);
    return session.sceneView()->frameInRoot();
}

// ---- The display ---------------------------------------------------------

class VirtualDisplay {
public:
    // Starts an X server and waits until it can be used. If any step fails the name stays empty,
    // which SetUp checks for.
    VirtualDisplay()
    {
        // A plain pipe, without close-on-exec, because the server has to inherit the writing end
        // under the number given on its command line.
        int fds[2];
        if (pipe(fds) != 0)
            return;
        // Xvfb writes its display number on the descriptor once it accepts
        // clients.
        m_server = std::make_unique<Process>(std::vector<std::string> { "Xvfb", "-displayfd", std::to_string(fds[1]),
                                                 "-screen", "0", "1280x1024x24", "-nolisten", "tcp" },
            viewer_test::Environment {}, fds[1]);
        // With the parent's copy closed, a server that dies early ends the pipe and read returns
        // 0, instead of poll waiting out the full time.
        close(fds[1]);
        pollfd ready { fds[0], POLLIN, 0 };
        char number[32] = {};
        // Reading at most 31 bytes leaves the last zero of the array in place as the terminator. A
        // server that writes "99" and a newline gives the name ":99".
        if (poll(&ready, 1, int(std::chrono::milliseconds(patience).count())) == 1 && read(fds[0], number, 31) > 0)
            m_name = ":" + std::string(number, std::strcspn(number, "\n"));
        close(fds[0]);
    }

    const std::string& name() const { return m_name; }

private:
    // Holds the server for as long as the display exists; destroying it kills the process.
    std::unique_ptr<Process> m_server;
    std::string m_name;
};

// ---- The viewer ----------------------------------------------------------

class ViewerWindow : public testing::Test {
protected:
    // One server serves all tests of the suite, since starting it for each would cost time. Each
    // test still has a viewer and a folder of its own.
    static void SetUpTestSuite() { display = new VirtualDisplay; }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }

    void SetUp() override { ASSERT_FALSE(display->name().empty()) << "Xvfb did not start"; }

    // What the viewer runs with. Its snapshot, read-out log and configuration all lie in the
    // test's folder, so the settings of the user running the tests don't affect the pictures. The
    // values are read when open is called, so busAddress, gtkTheme and any settings file must be
    // in place before that.
    viewer_test::Environment environment() const
    {
        return { "DISPLAY=" + display->name(), "GDK_BACKEND=x11", "GTK_A11Y=none",
            "INKPEEK_VIEW_SNAPSHOT=" + snapshot(), "INKPEEK_VIEW_READOUT_LOG=" + readoutLog(),
            "XDG_CONFIG_HOME=" + folder.path("config"),
            "DBUS_SESSION_BUS_ADDRESS=" + busAddress, "GTK_THEME=" + gtkTheme };
    }

    // Starts the viewer and waits for its window, whose id the other helpers need. Called a second
    // time, it replaces the earlier viewer and window id.
    void open(const std::string& file, const std::string& comparedWith = {})
    {
        std::vector<std::string> arguments { INKPEEK_BINARY, "view", file };
        if (!comparedWith.empty())
            arguments.push_back(comparedWith);
        viewer = std::make_unique<Process>(arguments, environment());
        ASSERT_TRUE(viewer->started());
        auto title = std::filesystem::path(file).filename().string();
        if (!comparedWith.empty())
            title += " \u2192 " + std::filesystem::path(comparedWith).filename().string();
        // With --sync xdotool waits until the window exists, and the timeout in run bounds that
        // wait. The title is matched as a pattern, so ^ and $ keep a longer title that contains it
        // from matching.
        const auto found = xdotool({ "search", "--sync", "--name", "^" + title + "$" });
        ASSERT_EQ(found.status, 0) << "no window named " << title;
        // xdotool prints one id per line; the first is taken.
        window = found.output.substr(0, found.output.find('\n'));
    }

    // Runs one xdotool command line on the virtual display. Several actions can be chained in one
    // call, and they are then carried out in order.
    viewer_test::RunResult xdotool(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), "xdotool");
        return viewer_test::run(arguments, { "DISPLAY=" + display->name() }, patience);
    }

    std::string snapshot() const { return folder.path("snapshot.png"); }
    std::string readoutLog() const { return folder.path("readout.txt"); }

    // Moves the pointer to `point` and waits until the window shows
    // `expected` beside it (nothing: empty).
    ::testing::AssertionResult pointingShows(platform::Point point, const std::string& expected) const
    {
        // The pointer goes to whole pixels, so a fractional point is cut to the pixel it lies in.
        xdotool({ "mousemove", "--window", window, std::to_string(int(point.x)), std::to_string(int(point.y)) });
        std::string log;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(readoutLog());
            // The log gains each read-out followed by an empty line. Either the expected text is
            // all there is, or an empty line must come before it, so that "put 5" doesn't match
            // the end of "Input 5". An empty read-out adds only the two newlines.
            log.assign(std::istreambuf_iterator<char>(in), {});
            // The last read-out shown; one never holds an empty line.
            if (log == expected + "\n\n" || log.ends_with("\n\n" + expected + "\n\n"))
                return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(20ms);
        }
        return ::testing::AssertionFailure() << "the read-outs shown were:\n" << log;
    }

    // Waits until the window has drawn `expected`; the last picture it drew.
    std::optional<Picture> waitForPicture(const std::function<bool(const Picture&)>& expected) const
    {
        // On a timeout this is returned although it doesn't fit, so a caller has to test the
        // result again; the picture then serves for the failure message.
        std::optional<Picture> last;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            last = readPng(snapshot());
            if (last && expected(*last))
                return last;
            std::this_thread::sleep_for(20ms);
        }
        return last;
    }

    ::testing::AssertionResult shows(const Picture& expected) const
    {
        // Compares every pixel and the size. Pictures still in their old state are passed over
        // until the time is up.
        const auto shown = waitForPicture([&](const Picture& p) { return p == expected; });
        if (shown && *shown == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window shows another picture ("
                                             << (shown ? std::to_string(shown->width) + "x" + std::to_string(shown->height)
                                                       : std::string("nothing"))
                                             << ")";
    }

    // Sends `key` to the window and returns the viewer's exit status, or nothing if it is still
    // running when the time is up.
    std::optional<int> pressAndWaitForExit(const std::string& key)
    {
        xdotool({ "mousemove", "--window", window, "5", "5" });
        // The key is sent to whichever window has the focus, so the viewer's must have it first.
        xdotool({ "windowfocus", "--sync", window });
        xdotool({ "key", key });
        return viewer->wait(patience);
    }

    // Static because it is shared by all tests of the suite; it exists only between SetUpTestSuite
    // and TearDownTestSuite.
    static VirtualDisplay* display;
    // Declared before busAddress, whose initial value is made from it, and before viewer: members
    // are destroyed in reverse order, so the viewer is gone before its folder is removed.
    ScratchFolder folder;
    // No desktop session unless a test makes one: the viewer must not wait
    // for one.
    std::string busAddress = "unix:path=" + folder.path("no-bus");
    std::unique_ptr<Process> viewer;
    // The window's id as the text xdotool printed, passed back to it unchanged.
    std::string window;
    // Takes effect only if set before open.
    std::string gtkTheme;
};

VirtualDisplay* ViewerWindow::display = nullptr;

TEST_F(ViewerWindow, opensAtTheHostsSizeNamedAfterTheFile)
{
    const std::string file = folder.write("studio-gamut-v3.kvr", viewer_test::gamutProfileJson(400));
    open(file);
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 })));
    const auto geometry = xdotool({ "getwindowgeometry", window });
    // Asked of the X server as well, since the snapshot shows only what the viewer drew, not the
    // size its window has.
    EXPECT_NE(geometry.output.find("Geometry: 760x540"), std::string::npos) << geometry.output;
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST_F(ViewerWindow, showsAComparisonAndFollowsBothFiles)
{
    const std::string a = folder.write("a.kvr", viewer_test::gamutProfileJson(80, "First"));
    const std::string b = folder.write("b.kvr", viewer_test::gamutProfileJson(80, "Second"));
    open(a, b);
    // The first picture is awaited before anything is saved, so the next ones can only come from
    // the viewer noticing the change.
    EXPECT_TRUE(shows(expectedPicture(a, { 760, 540 }, Mode::light, b)));
    folder.write("b.kvr", viewer_test::gamutProfileJson(80, "Second, measured again"));
    // The expected picture is computed after the save, from the same file the viewer has to read
    // again. The new profile name makes it differ from the one before.
    EXPECT_TRUE(shows(expectedPicture(a, { 760, 540 }, Mode::light, b)));
    folder.write("a.kvr", viewer_test::gamutProfileJson(80, "First, measured again"));
    EXPECT_TRUE(shows(expectedPicture(a, { 760, 540 }, Mode::light, b)));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST_F(ViewerWindow, dragOverThePlotTurnsItAndNothingElse)
{
    const std::string file = folder.write("turn.kvr", viewer_test::gamutProfileJson(600));
    open(file);
    const Picture before = expectedPicture(file, { 760, 540 });
    // The drag must not start until the opening picture is there, or a late first drawing could
    // pass for a turn.
    ASSERT_TRUE(shows(before));

    const platform::Rect plot = plotFrame(file, { 760, 540 });
    const int x = int(plot.midX()), y = int(plot.midY());
    // One chained command: press at the centre of the plot, move in two steps to 80 right and 20
    // down, and release. The stop at (30, 5) gives the viewer movement while the button is held.
    xdotool({ "mousemove", "--window", window, std::to_string(x), std::to_string(y), "mousedown", "1", "mousemove",
        "--window", window, std::to_string(x + 30), std::to_string(y + 5), "mousemove", "--window", window,
        std::to_string(x + 80), std::to_string(y + 20), "mouseup", "1" });
    // The width is tested first because differsFrom doesn't clip to `before`. The first changed
    // picture is accepted, even one from the middle of the drag.
    const auto after = waitForPicture([&](const Picture& p) { return p.width == 760 && p.differsFrom(before, plot); });
    ASSERT_TRUE(after);
    // Asked again because waitForPicture also returns a picture when its time has run out.
    EXPECT_TRUE(after->differsFrom(before, plot));
    // Above the plot (the header) and beside it, nothing moved.
    EXPECT_FALSE(after->differsFrom(before, { 0, 0, 760, plot.minY() }));
    // The strip below the plot, over the full width: the rectangle is given as x, y, width and
    // height, so its height is what remains of 540.
    EXPECT_FALSE(after->differsFrom(before, { 0, plot.maxY(), 760, 540 - plot.maxY() }));

    // A double click puts the camera back where it started.
    xdotool({ "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "--repeat", "2",
        "--delay", "40", "1" });
    // Only a camera put back exactly gives the same pixels again.
    EXPECT_TRUE(shows(before));
    // The space bar closes the window too, with the same status as Escape in the other tests.
    EXPECT_EQ(pressAndWaitForExit("space"), 0);
}

// The read-out that the session gives at `point` of a window of the host's
// size: what the window must show there.
std::optional<std::string> readoutAt(PreviewSession& session, platform::Point point)
{
    // Loaded and laid out first, because what lies at a point depends on the window's size.
    session.reload();
    session.resize({ 760, 540 });
    return session.readoutAt(point);
}

TEST_F(ViewerWindow, pointingAtACurveGraphOrASampleShowsItsValues)
{
    const std::string quad = viewer_test::example("warm-neutral-8ink.quad");
    open(quad);
    PreviewSession curves(quad);
    const platform::Point onGraph { 380, 300 };
    const auto expected = readoutAt(curves, onGraph);
    // Guards the test itself: were the point not on the graph, there would be no text to wait for.
    ASSERT_TRUE(expected && expected->starts_with("Input ")) << expected.value_or("nothing");
    EXPECT_TRUE(pointingShows(onGraph, *expected));
    // Off the graph the read-out goes.
    EXPECT_TRUE(pointingShows({ 5, 5 }, ""));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);

    // In a comparison, a sample's difference too.
    const std::string a = folder.write("a.kvr", viewer_test::gamutProfileJson(80, "First"));
    const std::string b = folder.write("b.kvr", viewer_test::gamutProfileJson(80, "Second"));
    // The log has the same path for both viewers, so the first one's read-outs are removed before
    // the second starts.
    std::filesystem::remove(readoutLog());
    open(a, b);
    PreviewSession comparison(a, b);
    comparison.reload();
    comparison.resize({ 760, 540 });
    const platform::Rect plot = comparison.sceneView()->frameInRoot();
    std::optional<platform::Point> onSample;
    std::optional<std::string> sample;
    // Where samples land depends on the projection, so the plot is searched in steps of 3 until a
    // point gives a read-out. Both loops test onSample before they read again, so `sample` keeps
    // the text that belongs to the point found.
    for (double y = plot.minY(); y < plot.maxY() && !onSample; y += 3) {
        for (double x = plot.minX(); x < plot.maxX() && !onSample; x += 3) {
            sample = comparison.readoutAt({ x, y });
            if (sample)
                onSample = platform::Point { x, y };
        }
    }
    ASSERT_TRUE(onSample);
    // The second line is what a comparison adds: the colour difference between the two files for
    // that sample.
    EXPECT_TRUE(sample->starts_with("Sample ") && sample->find("\n\u0394E00 ") != std::string::npos) << *sample;
    EXPECT_TRUE(pointingShows(*onSample, *sample));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST_F(ViewerWindow, resizingLaysThePreviewOutAgain)
{
    const std::string file = viewer_test::example("warm-neutral-8ink.quad");
    open(file);
    ASSERT_TRUE(shows(expectedPicture(file, { 760, 540 })));
    // First a tall window, then a wide one, each awaited before the next, so that growing and
    // shrinking are covered in both directions.
    xdotool({ "windowsize", window, "500", "700" });
    EXPECT_TRUE(shows(expectedPicture(file, { 500, 700 })));
    xdotool({ "windowsize", window, "900", "400" });
    EXPECT_TRUE(shows(expectedPicture(file, { 900, 400 })));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST_F(ViewerWindow, followsTheFileOnDiskThroughARefusal)
{
    const std::string file = folder.write("process.vlp", "{\"profileName\": \"First\"}");
    open(file);
    // Seen before the next save, so that save has to be noticed by a viewer already showing the
    // file.
    ASSERT_TRUE(shows(expectedPicture(file, { 760, 540 })));

    folder.write("process.vlp", "{\"profileName\": \"Second save\"}");
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 })));

    folder.write("process.vlp", "not json");
    const Picture refused = expectedPicture(file, { 760, 540 });
    // Waiting for the refusal here proves that the viewer went through it, and that the good
    // picture below replaces it.
    EXPECT_TRUE(shows(refused));

    // Written in place rather than renamed over.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"profileName\": \"Third\"}";
    // The stream above is a temporary, closed at the end of its statement, so the bytes are in the
    // file before expectedPicture reads it.
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 })));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

// A V1 profile with more components than fit: its list scrolls.
std::string longInkProfile()
{
    std::string json = "{\"profileName\":\"Many inks\",\"version\":1,\"KVRInkComponents\":{";
    // Inks K0 to K13, each with two Lab values. The second one's lightness rises by 5 per ink,
    // from 10 to 10 + 5 * 13 = 75, so the rows differ and a wrong offset shows.
    for (int ink = 0; ink < 14; ++ink) {
        const std::string name = "K" + std::to_string(ink);
        json += (ink ? "," : "") + ("\"" + name + "\":{\"ink\":\"" + name + "\",\"lab\":[[95,0,0],[")
            + std::to_string(10 + 5 * ink) + ",0,0]]}";
    }
    return json + "}}";
}

TEST_F(ViewerWindow, wheelScrollsTheList)
{
    const std::string file = folder.write("many.kvr", longInkProfile());
    open(file);
    ASSERT_TRUE(shows(expectedPicture(file, { 760, 540 })));

    // Button 5 is the wheel turned down by one step in X, which matches the single step given to
    // the session below.
    xdotool({ "mousemove", "--window", window, "380", "300", "click", "5" });
    PreviewSession session(file);
    session.reload();
    // The assertion also makes sure that this list scrolls at all; otherwise an unmoved window
    // would match.
    ASSERT_TRUE(session.scroll({ 380, 300 }, 1, PreviewSession::ScrollUnit::wheelSteps));
    PreviewCanvas canvas;
    canvas.draw(session.shownView(), Mode::light, 1);
    // Built by hand rather than with expectedPicture, which makes a new session and so always
    // starts at the top of the list.
    EXPECT_TRUE(shows(*pictureOf(canvas.surface())));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST_F(ViewerWindow, refusedFileShowsItsMessage)
{
    const std::string file = folder.write("broken.quad", "no curves here\n");
    open(file);
    PreviewSession session(file);
    // The message is checked here in the session, so the picture compared below is known to be
    // that of this refusal.
    ASSERT_EQ(session.reload(), "The file is not a valid QuadToneRIP .quad curve file.");
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 })));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST_F(ViewerWindow, followsADarkDesktop)
{
    // The folder that environment passes as XDG_CONFIG_HOME, where GTK looks for
    // gtk-4.0/settings.ini. It has to be filled before the viewer starts.
    std::filesystem::create_directories(folder.path("config/gtk-4.0"));
    std::ofstream(folder.path("config/gtk-4.0/settings.ini")) << "[Settings]\ngtk-application-prefer-dark-theme=1\n";
    const std::string file = viewer_test::example("photo-rag-linearization.vlp");
    open(file);
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 }, Mode::dark)));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

// GTK_THEME names the theme and its variant for the whole process, over the
// desktop's settings, as it does for GTK's own widgets.
TEST_F(ViewerWindow, followsADarkVariantInGtkTheme)
{
    // Set before open, which hands it to the viewer as GTK_THEME.
    gtkTheme = "Adwaita:dark";
    const std::string file = viewer_test::example("photo-rag-linearization.vlp");
    open(file);
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 }, Mode::dark)));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

TEST(ViewerWithoutDisplay, failsWithoutAWindowOrOutput)
{
    // Not a ViewerWindow test, so it needs no X server. The empty values replace those inherited
    // from the test's own environment, so a desktop it may run on is not used.
    const auto result = viewer_test::run({ INKPEEK_BINARY, "view", viewer_test::example("light-black.kvrc") },
        { "DISPLAY=", "WAYLAND_DISPLAY=", "GDK_BACKEND=" }, patience);
    // A viewer that hung would be killed at the timeout and leave no status, so it fails here as
    // well.
    EXPECT_EQ(result.status, 1);
    // Only standard output is captured, so this says nothing about messages on standard error.
    EXPECT_EQ(result.output, "");
}

TEST_F(ViewerWindow, followsTheDesktopsColourSchemeWhileOpen)
{
    // The portal serves scheme 1, which stands for dark, before the viewer starts, so its opening
    // picture is already dark.
    viewer_test::FakePortal portal(folder.path("bus"), 1);
    ASSERT_TRUE(portal.ready()) << "no private session bus";
    // Replaces the address that leads to no bus, and must come before open, which passes it to the
    // viewer.
    busAddress = portal.address();
    const std::string file = viewer_test::example("light-black.kvrc");
    open(file);
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 }, Mode::dark)));
    // Scheme 2 stands for light. The change is announced while the window is open, and the next
    // line waits for the redrawn picture.
    portal.setColorScheme(2);
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 }, Mode::light)));
    // Back again, so the viewer must keep listening after the first change.
    portal.setColorScheme(1);
    EXPECT_TRUE(shows(expectedPicture(file, { 760, 540 }, Mode::dark)));
    EXPECT_EQ(pressAndWaitForExit("Escape"), 0);
}

} // namespace
