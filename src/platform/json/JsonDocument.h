#pragma once

#include "platform/json/JsonValue.h"

#include <cstddef>
#include <memory>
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

enum class TextUse {
    // The text stays as it is.
    keep,
    // The caller is done with the text once it is parsed: a checking walk may
    // give the memory of what it has passed back to the system (it then reads
    // as zeros), so that a large text and its records are not both held
    // whole. After that the document cannot be walked again.
    walkOnce,
};

// One JSON text, indexed for walking. No tree is built: a walk reads the
// values straight from the text into whatever the caller decodes, and checks
// the text as it goes. Move-only; it may borrow its thread's parser: keep it
// on the thread that parsed it.
class Document {
public:
    // `spareBytes`: how many readable bytes follow `text` in its buffer.
    static Document parse(std::string_view text, std::size_t spareBytes = 0, TextUse use = TextUse::keep);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    // Malformed once indexing or a walk has found the text to be so; a text
    // is known to be well-formed only after a walk that returned true, or one
    // whose `decode` returned false with the status still ok.
    ParseStatus status() const;

    // Whether a walk has given text back (TextUse::walkOnce): no walk or peek
    // reads the text again.
    bool textReleased() const;

    // Walks the text from its start: `decode(value)` reads the top-level
    // value, which must be an array or an object (a text of one scalar
    // decodes to nothing). True when `decode` returns true and the whole text
    // is well-formed. When `decode` returns false the walk goes on to the
    // end of the text only checking it, so that status() tells the two
    // failures apart in the one pass.
    template <class Decode>
    bool walk(Decode&& decode)
    {
        return walkImpl(&decode, call<Decode>, true);
    }

    // As walk(), but only what `decode` reads is checked: values it skips
    // are passed over unread, and nothing after the top-level value is
    // looked at. For choosing how to decode a text, never as a verdict on it.
    template <class Decode>
    bool peek(Decode&& decode)
    {
        return walkImpl(&decode, call<Decode>, false);
    }

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);

    template <class Decode>
    static bool call(void* context, Value value)
    {
        return (*static_cast<Decode*>(context))(value);
    }

    bool walkImpl(void* context, bool (*decode)(void*, Value), bool checking);

    std::unique_ptr<Impl> m_impl;
};

} // namespace platform::json
