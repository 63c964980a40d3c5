#include "platform/graphics/PangoText.h"

#include "platform/graphics/TextMeasure.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace platform::pango {

namespace {

// The font map and context belong to one thread: Pango objects must not be
// shared across threads.
class TextContext {
public:
    TextContext()
        : m_fontMap(pango_cairo_font_map_new())
        , m_context(pango_font_map_create_context(m_fontMap))
    {
        // One font point is one unit of our coordinate space.
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m_fontMap), 72);
        pango_cairo_context_set_resolution(m_context, 72);
        // Unhinted outlines and fractional advances: a label measures the
        // same in a 1x PNG, a 2x PNG and a PDF.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(m_context, FALSE);
    }
    ~TextContext()
    {
        g_object_unref(m_context);
        g_object_unref(m_fontMap);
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

LayoutPtr makeLayout(std::string_view text, const Font& font)
{
    LayoutPtr layout(pango_layout_new(threadContext().context()));

    PangoFontDescription* description = pango_font_description_new();
    // Inter stands in for the system font; DejaVu Sans covers what it lacks.
    pango_font_description_set_family_static(description, "Inter,DejaVu Sans");
    pango_font_description_set_weight(description, pangoWeight(font.weight));
    const double size = std::clamp(font.size, 0.0, 10000.0);
    pango_font_description_set_size(description, static_cast<int>(size * PANGO_SCALE + 0.5));
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);

    if (font.tabularDigits) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_features_new("tnum 1"));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }

    // One line whatever the text holds: line breaks show as glyphs.
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    const std::string plain = sanitizedText(text);
    pango_layout_set_text(layout.get(), plain.data(), static_cast<int>(plain.size()));
    return layout;
}

Size layoutSize(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return { static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE };
}

} // namespace platform::pango
