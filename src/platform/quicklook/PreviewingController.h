#pragma once

#include "platform/quicklook/HostError.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Called exactly once per request, before the request returns: no error on
// success, the error otherwise.
using PreviewCompletion = std::function<void(std::optional<HostError>)>;

// What the host asks of a view-based previewer: show the file at `url` (a
// file:// URL or a path) in the controller's root view.
class PreviewingController {
public:
    virtual ~PreviewingController() = default;
    virtual void preparePreviewOfFile(const std::string& url, const PreviewCompletion& completion) = 0;
};

} // namespace platform
