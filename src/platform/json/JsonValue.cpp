#include "platform/json/JsonValue.h"

#include "platform/json/ValueAccess.h"

#include <cmath>

namespace platform::json {

using simdjson::dom::element_type;

bool Value::isNull() const
{
    return ValueAccess::unwrap(*this).type() == element_type::NULL_VALUE;
}

bool Value::getString(std::string& out) const
{
    std::string_view text;
    if (ValueAccess::unwrap(*this).get_string().get(text))
        return false;
    out.assign(text);
    return true;
}

bool Value::getNumber(double& out) const
{
    // The parser's double conversion accepts exactly its three number kinds.
    return !ValueAccess::unwrap(*this).get_double().get(out);
}

bool Value::getWholeNumber(std::int64_t& out) const
{
    const simdjson::dom::element element = ValueAccess::unwrap(*this);
    switch (element.type()) {
    case element_type::INT64:
        return !element.get_int64().get(out);
    case element_type::DOUBLE: {
        // A whole value written with a fraction or an exponent (3.0, 3e0) is
        // the same number as 3 and is taken; 3.5 is not whole. The test is on
        // the value as a double, whose magnitude must stay below 2^63: at
        // that size a double no longer tells -2^63 from the out-of-range
        // integers next to it, so -2^63 is taken only written as an integer.
        const double value = element.get_double().value_unsafe();
        constexpr double limit = 9223372036854775808.0;
        if (!(value > -limit && value < limit) || std::trunc(value) != value)
            return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    default:
        // UINT64 holds only values above the signed range.
        return false;
    }
}

std::size_t Value::elementCountHint() const
{
    simdjson::dom::array array;
    if (ValueAccess::unwrap(*this).get_array().get(array))
        return 0;
    return array.size();
}

bool Value::forEachElementImpl(void* context, bool (*visit)(void*, Value)) const
{
    simdjson::dom::array array;
    if (ValueAccess::unwrap(*this).get_array().get(array))
        return false;
    for (simdjson::dom::element element : array) {
        if (!visit(context, ValueAccess::wrap(element)))
            return false;
    }
    return true;
}

bool Value::forEachMemberImpl(void* context, bool (*visit)(void*, std::string_view, Value)) const
{
    simdjson::dom::object object;
    if (ValueAccess::unwrap(*this).get_object().get(object))
        return false;
    for (simdjson::dom::key_value_pair member : object) {
        if (!visit(context, member.key, ValueAccess::wrap(member.value)))
            return false;
    }
    return true;
}

} // namespace platform::json
