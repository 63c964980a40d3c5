#pragma once

// Internal to this library: the bridge between Value and the parser's value.
// Not to be included from outside platform/json.

#include "platform/json/JsonValue.h"

#include <simdjson.h>

#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform::json {

namespace ondemand = simdjson::ondemand;

// Nesting is limited as the parser's tree builder limits it: a container
// that holds anything may lie inside at most 1022 others, an empty one inside
// 1023; deeper is malformed. No text can exhaust the stack of a walk.
inline constexpr int kMaximumDepth = 1023;

// How the current walk treats what it passes.
struct Walk {
    // Whether values are checked (a walk) or only looked at (a peek).
    bool checking = true;
    // The text, when the walk may give its memory back behind it; empty
    // otherwise.
    std::string_view releasableText;
    // The document's record that text was given back.
    bool* released = nullptr;
};

// Thrown inside a walk at the first thing that is not well-formed JSON.
struct MalformedText { };

struct ValueAccess {
    static_assert(sizeof(ondemand::value) <= sizeof(Value::m_storage));
    static_assert(alignof(ondemand::value) <= alignof(Value));
    static_assert(std::is_trivially_copyable_v<ondemand::value>);

    static Value wrap(ondemand::value handle, int depth, Walk* walk)
    {
        Value value;
        std::memcpy(value.m_storage, &handle, sizeof handle);
        value.m_depth = depth;
        value.m_walk = walk;
        return value;
    }

    static ondemand::value unwrap(const Value& value)
    {
        ondemand::value handle;
        std::memcpy(&handle, value.m_storage, sizeof handle);
        return handle;
    }

    // Reads the whole value only to check it.
    static void check(ondemand::value value, int depth);

    // Whether the walk has not read any of `value` yet: a reader that refuses
    // a value of another type leaves it so, and every other reader reads it
    // whole.
    static bool unread(ondemand::value& value);
};

} // namespace platform::json
