#pragma once

// Internal to this library: the bridge between Value and the parser's
// element. Not to be included from outside platform/json.

#include "platform/json/JsonValue.h"

#include <simdjson.h>

#include <cstring>
#include <type_traits>

namespace platform::json {

struct ValueAccess {
    static_assert(sizeof(simdjson::dom::element) == sizeof(Value::m_storage));
    static_assert(alignof(simdjson::dom::element) <= alignof(Value));
    static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);

    static Value wrap(simdjson::dom::element element)
    {
        Value value;
        std::memcpy(value.m_storage, &element, sizeof element);
        return value;
    }

    static simdjson::dom::element unwrap(const Value& value)
    {
        simdjson::dom::element element;
        std::memcpy(&element, value.m_storage, sizeof element);
        return element;
    }
};

} // namespace platform::json
