/*
 * Both lookups follow the variant's active case, so they need no switch over the kinds.
 */
#include "model/QLDocument.h"

#include <array>

const std::string& QLDocument::name() const
{
    return std::visit([](const auto& value) -> const std::string& { return value.name; }, content);
}

std::string_view QLDocument::caseName() const
{
    // Indexed by the variant's position: keep the order of Case.
    static constexpr std::array<std::string_view, std::variant_size_v<Case>> names {
        "kvrV1", "kvrV3", "kvrc", "quad", "vlp", "vrx", "measurement"
    };
    return names[content.index()];
}
