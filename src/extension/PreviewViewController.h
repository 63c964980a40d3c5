#pragma once

#include "platform/quicklook/PreviewingController.h"
#include "platform/view/View.h"

#include <memory>

// Answers the host's request to preview a file: loads it, builds its preview
// and shows it as the only content of the root view, or reports the error and
// leaves the root view as it was.
class PreviewViewController : public platform::PreviewingController {
public:
    static constexpr platform::Rect rootFrame { 0, 0, 760, 540 };
    static constexpr platform::EdgeInsets previewMargins { .top = 16, .left = 18, .bottom = 16, .right = 18 };

    // The root view, made on first access.
    platform::View& view();
    platform::Size preferredContentSize() const { return m_preferredContentSize; }

    // Calls `completion` exactly once, before returning.
    void preparePreviewOfFile(const std::string& url, const platform::PreviewCompletion& completion) override;

    // Makes `preview` the root view's only content, at the margins: also for
    // pictures built outside the controller, such as a comparison.
    void installPreviewView(std::unique_ptr<platform::View> preview);

private:
    void loadView();

    std::unique_ptr<platform::View> m_view;
    platform::Size m_preferredContentSize;
};
