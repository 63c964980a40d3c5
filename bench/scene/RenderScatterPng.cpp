// Renders the scatter scene of plausible samples to PNG files in light and
// dark, for looking at: scene_png OUTPUT_PREFIX [SAMPLES] [SCALE] [ORBIT_X ORBIT_Y]

#include "BenchCairoContext.h"
#include "GamutSamples.h"

#include "platform/scene/CameraControl.h"
#include "platform/scene/SceneRenderer.h"
#include "ui/LabScatter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    using namespace platform::scene;
    if (argc < 2) {
        std::fprintf(stderr, "usage: scene_png OUTPUT_PREFIX [SAMPLES] [SCALE] [ORBIT_X ORBIT_Y] [vector]\n");
        return 2;
    }
    const std::string prefix = argv[1];
    const std::size_t samples = argc > 2 ? std::stoul(argv[2]) : 850;
    const QLLabScatterScene s = makeLabScatterScene(bench::gamutSamples(samples));
    CameraState camera = cameraStateFor(s.scene, s.settings.pointOfView);
    // The word is read only as the sixth argument, so samples, scale and both orbit values must
    // come before it. It turns the sprites off, and discs then go through GraphicsContext's own
    // fillShadedDisc.
    const bool useSprites = !(argc > 6 && std::string(argv[6]) == "vector");
    const double scale = argc > 3 ? std::stod(argv[3]) : 1;
    // Orbiting needs both values; a lone ORBIT_X is ignored.
    if (argc > 5)
        camera = orbitCamera(camera, { std::stod(argv[4]), std::stod(argv[5]) });
    constexpr int width = 760, height = 540;
    struct Look {
        const char* name;
        const platform::Appearance& appearance;
        double grey;
    };
    // The greys stand in for a window background, about 0.93 for light and 0.20 for dark, because
    // the surface starts out transparent.
    for (const Look& look : { Look { "light", platform::Appearance::light(), 0xEC / 255.0 },
             Look { "dark", platform::Appearance::dark(), 0x32 / 255.0 } }) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, look.grey, look.grey, look.grey);
        cairo_paint(cr);
        {
            // The inner scope ends the context before cairo_destroy releases the cr it borrows.
            bench::BenchCairoContext context(cr, height, look.appearance, useSprites);
            renderScene(s.scene, s.settings, camera, { width, height }, context);
        }
        cairo_destroy(cr);
        // This enlarges finished pixels and does not draw the scene again; a scale of 1 or less
        // leaves the picture as it is.
        if (scale > 1) {
            // Magnifies the middle pixel for pixel, to inspect edges.
            cairo_surface_t* zoomed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            cairo_t* z = cairo_create(zoomed);
            // Scaling about the centre keeps pixel (380, 270) in place; at scale 2 the middle 380
            // by 270 pixels fill the image.
            cairo_translate(z, width / 2.0, height / 2.0);
            cairo_scale(z, scale, scale);
            cairo_translate(z, -width / 2.0, -height / 2.0);
            cairo_set_source_surface(z, surface, 0, 0);
            // The filter belongs to the source pattern, so it has to be set after the source.
            // Nearest keeps hard pixel edges instead of blending them.
            cairo_pattern_set_filter(cairo_get_source(z), CAIRO_FILTER_NEAREST);
            cairo_paint(z);
            cairo_destroy(z);
            cairo_surface_destroy(surface);
            // The enlarged surface takes over the name, so the write and destroy below serve both
            // cases.
            surface = zoomed;
        }
        const std::string path = prefix + "-" + look.name + ".png";
        const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!ok) {
            std::fprintf(stderr, "scene_png: cannot write %s\n", path.c_str());
            // A failed write ends the run, so if the light picture fails the dark one is not
            // tried.
            return 1;
        }
    }
    return 0;
}
