#pragma once

#include "platform/graphics/Appearance.h"
#include "platform/view/View.h"

#include <string>

namespace platform {

// One line of plain text in the system font stand-in, cut at the tail with
// "…" when it is wider than the label. It keeps its line height: its
// vertical hugging is required.
class Label : public View {
public:
    explicit Label(std::string text, Font font = {}, SemanticColor color = SemanticColor::label);

    std::string_view typeName() const override { return "Label"; }
    bool isFlipped() const override { return true; }

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const Font& font() const { return m_font; }
    void setFont(Font font) { m_font = font; }
    SemanticColor textColor() const { return m_color; }
    void setTextColor(SemanticColor color) { m_color = color; }

    double fittingWidth() const override;
    void draw(GraphicsContext& context) override;

protected:
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;

private:
    std::string m_text;
    Font m_font;
    SemanticColor m_color;
};

} // namespace platform
