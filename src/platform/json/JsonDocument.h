#pragma once

#include "platform/json/JsonValue.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::json {

// Spare bytes the parser may read past the end of the text. A buffer that
// keeps at least this many readable bytes after the text is parsed in place;
// any other is copied first.
inline constexpr std::size_t kParsePadding = 64;

enum class ParseStatus {
    ok,
    // Not one well-formed JSON text (RFC 8259, no extensions).
    malformed,
    // Too large for the parser (4 GiB) or for the memory at hand.
    tooLarge,
};

// One parsed JSON text. Move-only; values taken from it are valid while it
// lives. It may borrow its thread's parser: keep it on the thread that
// parsed it.
class Document {
public:
    // `spareBytes`: how many readable bytes follow `text` in its buffer.
    static Document parse(std::string_view text, std::size_t spareBytes = 0);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    ParseStatus status() const;
    // The top-level value; empty unless the status is ok.
    std::optional<Value> root() const;

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform::json
