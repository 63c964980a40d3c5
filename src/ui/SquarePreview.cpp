/*
 * Sets a document's square preview, with a margin, on a thumbnail card and returns the finished
 * view.
 */
#include "ui/SquarePreview.h"

#include "ui/PreviewBuilder.h"
#include "ui/ThumbnailViews.h"

namespace {

// The preview's own margin inside the card.
constexpr double previewInset = 14;

} // namespace

std::unique_ptr<platform::View> makeSquarePreviewView(const QLDocument& document)
{
    auto card = std::make_unique<ThumbnailCardView>();
    // The frame comes before layout(), which sizes the pinned preview from it.
    card->setFrame({ 0, 0, squarePreviewSide, squarePreviewSide });
    auto preview = makePreviewView(document, PreviewShape::square);
    preview->pinToParent({ previewInset, previewInset, previewInset, previewInset });
    card->addChild(std::move(preview));
    card->layout();
    return card;
}
