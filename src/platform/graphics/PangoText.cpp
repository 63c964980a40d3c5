#include "platform/graphics/PangoText.h"

#include "platform/graphics/CairoLibrary.h"
#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/TextMeasure.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace platform::pango {

namespace {

// The font map and context belong to one thread: Pango objects must not be
// shared across threads.
class TextContext {
public:
    TextContext()
        : m_fontMap(library().pango_cairo_font_map_new())
        , m_context(library().pango_font_map_create_context(m_fontMap))
    {
        const Library& lib = library();
        // One font point is one unit of our coordinate space.
        lib.pango_cairo_font_map_set_resolution(reinterpret_cast<PangoCairoFontMap*>(m_fontMap), 72);
        lib.pango_cairo_context_set_resolution(m_context, 72);
        // Unhinted outlines and fractional advances: a label measures the
        // same in a 1x PNG, a 2x PNG and a PDF.
        cairo_font_options_t* options = cairoLibrary().cairo_font_options_create();
        cairoLibrary().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairoLibrary().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        lib.pango_cairo_context_set_font_options(m_context, options);
        cairoLibrary().cairo_font_options_destroy(options);
        lib.pango_context_set_round_glyph_positions(m_context, FALSE);
        // Named, the language Pango itemizes with is also the one it loads
        // fonts with for line heights; left unset, each font would be
        // matched twice, once without a language.
        lib.pango_context_set_language(m_context, lib.pango_language_get_default());
    }
    ~TextContext()
    {
        const Library& lib = library();
        lib.g_object_unref(m_context);
        lib.g_object_unref(m_fontMap);
    }
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    PangoContext* context() const { return m_context; }

private:
    PangoFontMap* m_fontMap;
    PangoContext* m_context;
};

TextContext& threadContext()
{
    thread_local TextContext context;
    return context;
}

PangoWeight pangoWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::regular: return PANGO_WEIGHT_NORMAL;
    case FontWeight::medium: return PANGO_WEIGHT_MEDIUM;
    case FontWeight::semibold: return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::bold: return PANGO_WEIGHT_BOLD;
    }
    return PANGO_WEIGHT_NORMAL;
}

} // namespace

const Library& library()
{
    static const Library& loaded = []() -> const Library& {
        // Fontconfig (mapped with Cairo, idle until now) reads the system's
        // configuration here, before Pango first runs. Left to Pango, it is
        // read on a thread that Pango soon waits for: measured, that costs
        // more than it overlaps.
        // Where Fontconfig was loaded before (the viewer's toolkit uses it),
        // its configuration may be in use and must stay: FcInit keeps it.
        const TextModule& module = textModule();
        if (fontconfigLoadedBeforeDrawingModule())
            module.fontconfig->FcInit();
        else
            loadSystemFontConfiguration();
        return *module.pango;
    }();
    return loaded;
}

namespace {

LayoutPtr newLayout(std::string_view text, const Font& font)
{
    const Library& lib = library();
    LayoutPtr layout(lib.pango_layout_new(threadContext().context()));

    PangoFontDescription* description = lib.pango_font_description_new();
    // Inter stands in for the system font; DejaVu Sans covers what it lacks.
    lib.pango_font_description_set_family_static(description, "Inter,DejaVu Sans");
    lib.pango_font_description_set_weight(description, pangoWeight(font.weight));
    const double size = std::clamp(font.size, 0.0, 10000.0);
    lib.pango_font_description_set_size(description, static_cast<int>(size * PANGO_SCALE + 0.5));
    lib.pango_layout_set_font_description(layout.get(), description);
    lib.pango_font_description_free(description);

    if (font.tabularDigits) {
        PangoAttrList* attributes = lib.pango_attr_list_new();
        lib.pango_attr_list_insert(attributes, lib.pango_attr_font_features_new("tnum 1"));
        lib.pango_layout_set_attributes(layout.get(), attributes);
        lib.pango_attr_list_unref(attributes);
    }

    // One line whatever the text holds: line breaks show as glyphs.
    lib.pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    const std::string plain = sanitizedText(text);
    lib.pango_layout_set_text(layout.get(), plain.data(), static_cast<int>(plain.size()));
    return layout;
}

// A view's labels are measured while it lays out and laid out again to draw:
// the layouts last made on this thread are kept, shaped, for the drawing.
class RecentLayouts {
public:
    RecentLayouts() = default;
    RecentLayouts(const RecentLayouts&) = delete;
    RecentLayouts& operator=(const RecentLayouts&) = delete;
    ~RecentLayouts()
    {
        for (const Entry& entry : m_entries)
            library().g_object_unref(entry.layout);
    }

    LayoutPtr get(std::string_view text, const Font& font)
    {
        for (const Entry& entry : m_entries) {
            if (entry.font == font && entry.text == text)
                return LayoutPtr(reference(entry.layout));
        }
        LayoutPtr layout = newLayout(text, font);
        Entry kept { std::string(text), font, reference(layout.get()) };
        if (m_entries.size() < kCapacity) {
            m_entries.push_back(std::move(kept));
        } else {
            library().g_object_unref(m_entries[m_next].layout);
            m_entries[m_next] = std::move(kept);
            m_next = (m_next + 1) % kCapacity;
        }
        return layout;
    }

private:
    // Parenthesized: GLib also defines g_object_ref as a macro.
    static PangoLayout* reference(PangoLayout* layout)
    {
        return static_cast<PangoLayout*>((library().g_object_ref)(layout));
    }

    static constexpr std::size_t kCapacity = 64;
    struct Entry {
        std::string text;
        Font font;
        PangoLayout* layout;
    };
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
};

} // namespace

LayoutPtr makeLayout(std::string_view text, const Font& font)
{
    // After the text context, so that it goes first when the thread ends.
    threadContext();
    thread_local RecentLayouts recent;
    return recent.get(text, font);
}

Size layoutSize(PangoLayout* layout)
{
    PangoRectangle logical;
    library().pango_layout_get_extents(layout, nullptr, &logical);
    return { static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE };
}

} // namespace platform::pango
