#pragma once

#include <cstddef>

struct _cmsContext_struct;
using cmsContext = _cmsContext_struct*;

namespace platform::cgats {

// A LittleCMS context of one call's own: its messages go nowhere (never to
// stderr), and its allocations fail once they would pass `budgetBytes`, so
// that a hostile file meets a refusal instead of exhausting memory.
class LittleCmsContext {
public:
    explicit LittleCmsContext(std::size_t budgetBytes);
    ~LittleCmsContext();
    LittleCmsContext(const LittleCmsContext&) = delete;
    LittleCmsContext& operator=(const LittleCmsContext&) = delete;

    // Null when the context could not be made.
    cmsContext get() const { return m_context; }

    struct Budget {
        std::size_t limit = 0;
        std::size_t used = 0;
    };

private:
    Budget m_budget;
    cmsContext m_context = nullptr;
};

} // namespace platform::cgats
