#pragma once

#include "model/QLDocument.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

#include <memory>
#include <string>
#include <string_view>

// What the preview is laid out for: a window wider than tall, or the square
// of a large thumbnail, where graphs are drawn taller so as to fill it.
enum class PreviewShape { window, square };

// The whole preview of a document: one vertical stack with the header (title
// and summary line) and the kind's pictures, captions and messages.
std::unique_ptr<platform::View> makePreviewView(const QLDocument& document, PreviewShape shape = PreviewShape::window);

// The title above the one-line summary.
std::unique_ptr<platform::View> makeHeader(const std::string& title, const std::string& subtitle);

// A small caption over a picture; shown upper-cased.
std::unique_ptr<platform::Label> makeSectionCaption(std::string_view text);

// A short grey sentence where a picture has no data.
std::unique_ptr<platform::Label> makeMessageLabel(std::string text);
