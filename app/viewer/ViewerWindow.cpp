/*
 * Runs a GTK window around a PreviewSession and a PreviewCanvas. The callbacks get the shared
 * Viewer as their data pointer, pass pointer, scroll and size input to the session, and queue a
 * redraw when it reports a changed picture; drawArea then renders the session's shown view through
 * the canvas. Events from the file monitors restart a short timer that ends in a reload. runViewer
 * owns the Viewer, iterates the main context until the window's destroy handler sets `closed`, and
 * then takes down the timer and monitors that still point at it.
 */
#include "ViewerWindow.h"

#include "AppearanceWatch.h"
#include "PreviewCanvas.h"
#include "PreviewSession.h"

#include "AtomicFile.h"
#include "Commands.h"

#include "platform/io/FileURL.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Calls a C function pointer through GLib's generic callback type, as the
// toolkit's own G_CALLBACK macro does.
template <typename Function>
GCallback callback(Function* function)
{
    // The cast drops the signature, so the compiler checks nothing: each handler's parameters must
    // match its signal by hand.
    return reinterpret_cast<GCallback>(function);
}

template <typename T>
T* as(void* instance)
{
    return static_cast<T*>(instance);
}

// A save by a calibration tool arrives as several events; the reload waits
// this long after the last one.
constexpr guint reloadDelayMilliseconds = 60;

// Smaller than this, no preview is of use.
constexpr int minimumWidth = 240;
constexpr int minimumHeight = 180;

// The state all callbacks share. GTK and GLib hold its raw address, so it must neither move nor be
// freed while a signal or the timer can still fire. The widget pointers are borrowed; GTK owns the
// window and, through it, the other two.
struct Viewer {
    PreviewSession session;
    PreviewCanvas canvas;
    platform::Appearance::Mode mode = platform::Appearance::Mode::light;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* readout = nullptr;
    // The text last given to the label, kept so that pointer moves within the same text neither
    // set the label nor write to the log again.
    std::optional<std::string> shownReadout;
    bool pointerInside = false;
    std::vector<GFileMonitor*> monitors;
    // The GLib source id of the pending reload, or 0 when none is pending.
    guint reloadTimer = 0;
    platform::Point pointer;
    // Where the drag began; GTK reports later positions as offsets from here.
    platform::Point dragStart;
    double lastPinchScale = 1;
    bool dragging = false;
    // The name of the cursor now set; empty stands for the default one.
    std::string cursor;
    bool closed = false;

    std::string snapshotPath;
    std::FILE* frameLog = nullptr;
    std::FILE* readoutLog = nullptr;
    std::chrono::steady_clock::time_point openedAt = std::chrono::steady_clock::now();

    Viewer(std::string input, std::optional<std::string> comparedWith)
        : session(std::move(input), std::move(comparedWith))
    {
    }

    void redraw()
    {
        // This only schedules drawArea. The read-out is refreshed at once, because what lies under
        // a resting pointer may have changed with the picture.
        gtk_widget_queue_draw(area);
        updateReadout();
    }

    void reload()
    {
        // A refusal is printed here and also becomes the session's shown view, so the redraw is
        // needed in both cases.
        if (const auto refusal = session.reload())
            std::cerr << "inkpeek: " << *refusal << std::endl;
        redraw();
    }

    void updateReadout();
};

// ---- The read-out beside the pointer -------------------------------------

// From the pointer to the read-out's nearest corner.
constexpr int readoutOffset = 16;

void Viewer::updateReadout()
{
    // While a drag turns or moves the plot, or once the pointer has left, there is no text, which
    // hides the label below.
    const auto text = pointerInside && !dragging ? session.readoutAt(pointer) : std::nullopt;
    if (text != shownReadout) {
        shownReadout = text;
        if (readoutLog) {
            // One entry for each change, ended by a blank line; hiding the read-out writes an
            // empty entry.
            std::fprintf(readoutLog, "%s\n\n", text ? text->c_str() : "");
            std::fflush(readoutLog);
        }
        gtk_widget_set_visible(readout, text.has_value());
        // Plain text: names come from the files.
        if (text)
            gtk_label_set_text(GTK_LABEL(readout), text->c_str());
    }
    if (!text)
        return;
    // Below and right of the pointer, or on the other side where the window
    // ends.
    int width = 0, height = 0;
    // GTK measures a hidden widget as 0, so this must come after the label is made visible. The
    // height is asked for a width that includes the margins, which is why they are subtracted only
    // after both measurements.
    gtk_widget_measure(readout, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &width, nullptr, nullptr);
    gtk_widget_measure(readout, GTK_ORIENTATION_VERTICAL, width, nullptr, &height, nullptr, nullptr);
    // The measures hold the margins that place it.
    width -= gtk_widget_get_margin_start(readout);
    height -= gtk_widget_get_margin_top(readout);
    const int windowWidth = gtk_widget_get_width(area), windowHeight = gtk_widget_get_height(area);
    int x = int(pointer.x) + readoutOffset, y = int(pointer.y) + readoutOffset;
    // In an area 700 wide, with the pointer at 650 and a box 120 wide, x starts at 666 and would
    // end at 786, so the box moves to 650 - 16 - 120 = 514.
    if (x + width > windowWidth)
        x = int(pointer.x) - readoutOffset - width;
    if (y + height > windowHeight)
        y = int(pointer.y) - readoutOffset - height;
    // The label is aligned to the start on both axes, so its margins are its position. A box that
    // fits on neither side is held at the edge instead of getting a negative margin.
    gtk_widget_set_margin_start(readout, std::max(0, x));
    gtk_widget_set_margin_top(readout, std::max(0, y));
}

// ---- Drawing -------------------------------------------------------------

void writeSnapshot(Viewer& viewer)
{
    const std::string error = writeFileAtomically(viewer.snapshotPath, viewer.canvas.pngBytes());
    if (!error.empty())
        std::cerr << "inkpeek: " << error << std::endl;
}

void drawArea(GtkDrawingArea* area, cairo_t* cr, int width, int height, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    const auto started = std::chrono::steady_clock::now();
    const platform::Size size { double(width), double(height) };
    // The session must be laid out at the size being drawn, even if no resize signal has set it
    // yet.
    if (viewer.session.size() != size)
        viewer.session.resize(size);
    const double scale = gtk_widget_get_scale_factor(GTK_WIDGET(area));
    // When the canvas cannot draw, nothing is painted and neither a snapshot nor a log line is
    // written.
    if (!viewer.canvas.draw(viewer.session.shownView(), viewer.mode, scale))
        return;

    // The canvas draws for the scale factor while cairo works in logical units, so the surface is
    // shrunk to fit: at scale 2, 1400 surface pixels cover 700 units.
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, viewer.canvas.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    if (!viewer.snapshotPath.empty())
        writeSnapshot(viewer);
    if (viewer.frameLog) {
        using std::chrono::duration_cast;
        using std::chrono::microseconds;
        // Taken after the snapshot, so with both hooks set the logged duration includes encoding
        // and writing the PNG.
        const auto finished = std::chrono::steady_clock::now();
        std::fprintf(viewer.frameLog, "%lld %lld\n",
            static_cast<long long>(duration_cast<microseconds>(finished - viewer.openedAt).count()),
            static_cast<long long>(duration_cast<microseconds>(finished - started).count()));
        std::fflush(viewer.frameLog);
    }
}

void areaResized(GtkDrawingArea*, int width, int height, gpointer data)
{
    as<Viewer>(data)->session.resize({ double(width), double(height) });
}

// ---- Pointer and keys ----------------------------------------------------

// An open hand over the plot tells that it can be turned; a closed one
// while it turns.
void showCursor(Viewer& viewer, const char* name)
{
    // Pointer motion calls this constantly; GTK is only asked when the name differs. A null name
    // is compared as the empty string and restores the default cursor.
    if (viewer.cursor == (name ? name : ""))
        return;
    viewer.cursor = name ? name : "";
    gtk_widget_set_cursor_from_name(viewer.area, name);
}

void pointerMoved(GtkEventControllerMotion*, double x, double y, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    viewer.pointer = { x, y };
    viewer.pointerInside = true;
    // During a drag the cursor keeps the shape dragBegan gave it, even when the pointer strays off
    // the plot.
    if (!viewer.dragging)
        showCursor(viewer, viewer.session.isOnPlot(viewer.pointer) ? "grab" : nullptr);
    viewer.updateReadout();
}

void pointerLeft(GtkEventControllerMotion*, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    viewer.pointerInside = false;
    viewer.updateReadout();
}

void dragBegan(GtkGestureDrag* gesture, double x, double y, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    const guint button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
    const GdkModifierType state = gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(gesture));
    // The secondary button is left for a menu.
    if (button == GDK_BUTTON_SECONDARY) {
        gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_DENIED);
        return;
    }
    // Shift turns any drag that gets this far into a pan, whichever button began it.
    const bool panning = button == GDK_BUTTON_MIDDLE || (state & GDK_SHIFT_MASK) != 0;
    viewer.dragStart = { x, y };
    switch (viewer.session.beginDrag(viewer.dragStart, panning)) {
    case PreviewSession::DragAction::orbit:
        showCursor(viewer, "grabbing");
        break;
    case PreviewSession::DragAction::pan:
        showCursor(viewer, "move");
        break;
    case PreviewSession::DragAction::none:
        // Off the plot `dragging` stays false, so the read-out and the cursor go on following the
        // pointer.
        return;
    }
    viewer.dragging = true;
    viewer.updateReadout();
}

void dragUpdated(GtkGestureDrag*, double offsetX, double offsetY, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    // The offsets count from the start of the drag, not from the last update: a start at (100, 50)
    // with offset (30, -10) gives (130, 40).
    if (viewer.session.dragTo({ viewer.dragStart.x + offsetX, viewer.dragStart.y + offsetY }))
        viewer.redraw();
}

void dragEnded(GtkGestureDrag*, double, double, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    viewer.session.endDrag();
    // Cleared before updateReadout, which shows no text while it is set. The cursor is worked out
    // anew because pointerMoved left it alone during the drag.
    viewer.dragging = false;
    showCursor(viewer, viewer.session.isOnPlot(viewer.pointer) ? "grab" : nullptr);
    viewer.updateReadout();
}

void clicked(GtkGestureClick*, int pressCount, double x, double y, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    // GTK goes on counting quick presses, so testing for exactly 2 keeps a third one from
    // resetting the camera again.
    if (pressCount == 2 && viewer.session.resetCamera({ x, y }))
        viewer.redraw();
}

gboolean scrolled(GtkEventControllerScroll* controller, double, double deltaY, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
    // Without an event to ask, the delta is taken as wheel steps. The signal carries no position
    // either, so the last one from pointerMoved is used.
    const bool wheel = !event || gdk_scroll_event_get_unit(event) == GDK_SCROLL_UNIT_WHEEL;
    const auto unit = wheel ? PreviewSession::ScrollUnit::wheelSteps : PreviewSession::ScrollUnit::points;
    if (viewer.session.scroll(viewer.pointer, deltaY, unit))
        viewer.redraw();
    // Claims the event even when nothing moved, so that it does not travel on to other widgets.
    return TRUE;
}

// GTK gives a pinch's scale relative to its beginning, so each new pinch starts again from 1.
void pinchBegan(GtkGesture*, GdkEventSequence*, gpointer data) { as<Viewer>(data)->lastPinchScale = 1; }

void pinchChanged(GtkGestureZoom* gesture, double scale, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    double x = 0, y = 0;
    // Written as a negation so that NaN is refused along with zero and negatives; a stored bad
    // scale would spoil the next division.
    if (!gtk_gesture_get_bounding_box_center(GTK_GESTURE(gesture), &x, &y) || !(scale > 0))
        return;
    // Turns the total scale into the change since the last signal: going from 1.2 to 1.5 zooms by
    // 1.25.
    const double step = scale / viewer.lastPinchScale;
    viewer.lastPinchScale = scale;
    if (viewer.session.zoom({ x, y }, step))
        viewer.redraw();
}

gboolean keyPressed(GtkEventControllerKey*, guint key, guint, GdkModifierType, gpointer data)
{
    // Space or Escape dismiss the window, as they dismiss a preview panel.
    if (key != GDK_KEY_Escape && key != GDK_KEY_space)
        return FALSE;
    // Destroying the window emits "destroy", whose handler sets `closed` and so ends the loop in
    // runViewer; the Viewer itself lives on until then.
    gtk_window_destroy(GTK_WINDOW(as<Viewer>(data)->window));
    return TRUE;
}

void addControllers(Viewer& viewer)
{
    GtkWidget* area = viewer.area;

    GtkEventController* motion = gtk_event_controller_motion_new();
    g_signal_connect(motion, "enter", callback(pointerMoved), &viewer);
    g_signal_connect(motion, "motion", callback(pointerMoved), &viewer);
    g_signal_connect(motion, "leave", callback(pointerLeft), &viewer);
    gtk_widget_add_controller(area, motion);

    GtkGesture* drag = gtk_gesture_drag_new();
    // 0 listens to every button; by default the gesture would take only the primary one, and
    // dragBegan could not see the middle one.
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), 0);
    g_signal_connect(drag, "drag-begin", callback(dragBegan), &viewer);
    g_signal_connect(drag, "drag-update", callback(dragUpdated), &viewer);
    g_signal_connect(drag, "drag-end", callback(dragEnded), &viewer);
    gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(drag));

    GtkGesture* click = gtk_gesture_click_new();
    g_signal_connect(click, "pressed", callback(clicked), &viewer);
    gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(click));
    // A double click both drags (by nothing) and clicks.
    gtk_gesture_group(click, drag);

    GtkEventController* scroll = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
    g_signal_connect(scroll, "scroll", callback(scrolled), &viewer);
    gtk_widget_add_controller(area, scroll);

    GtkGesture* pinch = gtk_gesture_zoom_new();
    g_signal_connect(pinch, "begin", callback(pinchBegan), &viewer);
    g_signal_connect(pinch, "scale-changed", callback(pinchChanged), &viewer);
    gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(pinch));

    GtkEventController* keys = gtk_event_controller_key_new();
    g_signal_connect(keys, "key-pressed", callback(keyPressed), &viewer);
    // Added to the window rather than the area, so the keys do not depend on the drawing area
    // having the focus.
    gtk_widget_add_controller(viewer.window, keys);
}

// ---- The file on disk ----------------------------------------------------

gboolean reloadNow(gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    // Returning G_SOURCE_REMOVE destroys this source, so its id is forgotten first; otherwise
    // fileChanged or runViewer would try to remove it again.
    viewer.reloadTimer = 0;
    viewer.reload();
    return G_SOURCE_REMOVE;
}

void fileChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer data)
{
    auto& viewer = *as<Viewer>(data);
    switch (event) {
    // Written and closed, created, removed, or another file renamed over it.
    case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
    case G_FILE_MONITOR_EVENT_CREATED:
    case G_FILE_MONITOR_EVENT_DELETED:
    case G_FILE_MONITOR_EVENT_MOVED_IN:
    case G_FILE_MONITOR_EVENT_MOVED_OUT:
    case G_FILE_MONITOR_EVENT_RENAMED:
        break;
    // Writes still under way, or metadata only.
    default:
        return;
    }
    // Each event starts the wait afresh: events at 0, 20 and 50 ms lead to a single reload at
    // about 110 ms.
    if (viewer.reloadTimer)
        g_source_remove(viewer.reloadTimer);
    viewer.reloadTimer = g_timeout_add(reloadDelayMilliseconds, reloadNow, &viewer);
}

void watchFile(Viewer& viewer, const std::string& path)
{
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    // Without the WATCH_MOVES flag GLib does not send the moved-in, moved-out and renamed events
    // that fileChanged relies on.
    GFileMonitor* monitor = g_file_monitor_file(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
    g_object_unref(file);
    if (!monitor) {
        // The preview still shows; it just does not follow later saves.
        std::cerr << "inkpeek: cannot watch the file for changes: " << error->message << std::endl;
        g_error_free(error);
        return;
    }
    g_signal_connect(monitor, "changed", callback(fileChanged), &viewer);
    // Keeps the reference that runViewer gives up after cancelling the monitor.
    viewer.monitors.push_back(monitor);
}

// ---- The window ----------------------------------------------------------

// A small box of the toolkit's on-screen-display look, padded, so that the
// read-out stands out from either appearance's picture.
void addReadoutStyle()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider,
        ".inkpeek-readout { padding: 4px 8px; border-radius: 6px; font-size: 9pt; "
        "background-color: rgba(30, 30, 30, 0.85); color: white; }",
        -1);
    gtk_style_context_add_provider_for_display(
        gdk_display_get_default(), GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The display holds its own reference to the provider, so the style outlasts this one.
    g_object_unref(provider);
}

void windowDestroyed(GtkWidget*, gpointer data) { as<Viewer>(data)->closed = true; }

void scaleChanged(GObject*, GParamSpec*, gpointer data) { as<Viewer>(data)->redraw(); }

void openHooks(Viewer& viewer)
{
    // An empty value leaves the hook off, since drawArea tests the path for being empty.
    if (const char* path = std::getenv("INKPEEK_VIEW_SNAPSHOT"))
        viewer.snapshotPath = path;
    if (const char* path = std::getenv("INKPEEK_VIEW_FRAME_LOG"); path && *path) {
        // Starts the log empty. If it cannot be opened, the pointer stays null and the viewer runs
        // without it.
        viewer.frameLog = std::fopen(path, "w");
        if (!viewer.frameLog)
            std::cerr << "inkpeek: cannot write the frame log " << path << std::endl;
    }
    // Receives the read-out's text whenever updateReadout finds it changed.
    if (const char* path = std::getenv("INKPEEK_VIEW_READOUT_LOG"); path && *path) {
        viewer.readoutLog = std::fopen(path, "w");
        if (!viewer.readoutLog)
            std::cerr << "inkpeek: cannot write the read-out log " << path << std::endl;
    }
}

} // namespace

int runViewer(const std::string& input, const std::optional<std::string>& comparedWith)
{
    // The parsed addresses serve for the check, the title and the watching; the session gets the
    // arguments as they came. Checking them first reports a bad address even where there is no
    // display.
    const auto url = platform::FileURL::fromArgument(input);
    if (!url)
        return fail("The address \u201C" + input + "\u201D does not name a local file.");
    const auto urlB = comparedWith ? platform::FileURL::fromArgument(*comparedWith) : std::nullopt;
    if (comparedWith && !urlB)
        return fail("The address \u201C" + *comparedWith + "\u201D does not name a local file.");
    // Unlike gtk_init, this returns false when no display can be opened, so the command can end
    // with a message of its own.
    if (!gtk_init_check())
        return fail("cannot open a window: no display");

    auto viewer = std::make_unique<Viewer>(input, comparedWith);
    openHooks(*viewer);

    viewer->window = gtk_window_new();
    gtk_window_set_icon_name(GTK_WINDOW(viewer->window), INKPEEK_APPLICATION_ID);
    const std::string title
        = urlB ? url->lastPathComponent() + " \u2192 " + urlB->lastPathComponent() : url->lastPathComponent();
    gtk_window_set_title(GTK_WINDOW(viewer->window), title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(viewer->window), int(PreviewViewController::rootFrame.width()),
        int(PreviewViewController::rootFrame.height()));
    g_signal_connect(viewer->window, "destroy", callback(windowDestroyed), viewer.get());

    viewer->area = gtk_drawing_area_new();
    gtk_widget_set_size_request(viewer->area, minimumWidth, minimumHeight);
    // No destroy notifier is given, because runViewer and not the widget frees the Viewer.
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(viewer->area), drawArea, viewer.get(), nullptr);
    g_signal_connect(viewer->area, "resize", callback(areaResized), viewer.get());
    // The factor can change while the logical size stays the same, for example on another monitor,
    // and the picture must then be drawn anew.
    g_signal_connect(viewer->area, "notify::scale-factor", callback(scaleChanged), viewer.get());
    viewer->readout = gtk_label_new(nullptr);
    gtk_widget_add_css_class(viewer->readout, "osd");
    gtk_widget_add_css_class(viewer->readout, "inkpeek-readout");
    gtk_widget_add_css_class(viewer->readout, "numeric");
    gtk_widget_set_halign(viewer->readout, GTK_ALIGN_START);
    gtk_widget_set_valign(viewer->readout, GTK_ALIGN_START);
    // The pointer goes on reaching the picture through it.
    gtk_widget_set_can_target(viewer->readout, FALSE);
    gtk_widget_set_visible(viewer->readout, FALSE);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), viewer->area);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), viewer->readout);
    gtk_window_set_child(GTK_WINDOW(viewer->window), overlay);
    addReadoutStyle();
    addControllers(*viewer);

    // Declared after `viewer`, which it captures by reference, and therefore destroyed before it.
    AppearanceWatch appearance([&viewer](platform::Appearance::Mode mode) {
        viewer->mode = mode;
        platform::Appearance::setCurrent(mode);
        // Colours that the preview fixes when it is built follow too.
        viewer->reload();
    });
    // Must be set before the first reload, as the preview fixes some colours when it is built.
    viewer->mode = appearance.mode();
    platform::Appearance::setCurrent(viewer->mode);

    viewer->reload();
    watchFile(*viewer, url->path());
    if (urlB)
        watchFile(*viewer, urlB->path());
    gtk_window_present(GTK_WINDOW(viewer->window));

    // Blocks until there is something to handle, then checks whether that closed the window.
    while (!viewer->closed)
        g_main_context_iteration(nullptr, TRUE);

    // A reload may still be waiting when the window closes; its source holds the address of a
    // Viewer about to be freed.
    if (viewer->reloadTimer)
        g_source_remove(viewer->reloadTimer);
    for (GFileMonitor* monitor : viewer->monitors) {
        g_file_monitor_cancel(monitor);
        g_object_unref(monitor);
    }
    if (viewer->frameLog)
        std::fclose(viewer->frameLog);
    if (viewer->readoutLog)
        std::fclose(viewer->readoutLog);
    // A refused file still ends with 0: the refusal was shown in the window, and only the early
    // checks above fail the command.
    return 0;
}
