#include "platform/json/JsonValue.h"

#include "platform/io/adviseHugePages.h"
#include "platform/json/ValueAccess.h"

#include <algorithm>
#include <cmath>

namespace platform::json {

using ondemand::json_type;

namespace {

template <class T>
T orMalformed(simdjson::simdjson_result<T>&& result)
{
    T value;
    if (std::move(result).get(value))
        throw MalformedText {};
    return value;
}

json_type typeOf(ondemand::value& value)
{
    return orMalformed(value.type());
}

// A member name. Names without escapes are taken from the text as they stand
// (the indexing has checked their bytes); a name with escapes is resolved,
// which also checks them.
std::string_view memberName(ondemand::field& member)
{
    const char* start = member.key().raw();
    const char* end = start;
    while (*end != '"') {
        if (*end == '\\')
            return orMalformed(member.unescaped_key());
        ++end;
    }
    return { start, static_cast<std::size_t>(end - start) };
}

// Called for each element or member of a container inside `depth` others.
void holdIn(int depth)
{
    if (depth >= kMaximumDepth)
        throw MalformedText {};
}

// Gives the text of a long array's elements back to the system once the walk
// has passed them, so that a large text and what is decoded from it are not
// both held whole. Only the stretch from the first element on is released:
// every token before it (the array's own start, its ancestors) may still be
// looked at, and nothing after the current element has been read.
class TextRelease {
public:
    explicit TextRelease(Walk& walk)
        : m_walk(walk)
    {
    }

    void passed(ondemand::value& element)
    {
        if (m_walk.releasableText.empty())
            return;
        const char* start = element.raw_json_token().data();
        if (!m_from) {
            m_from = start;
            return;
        }
        // Two huge pages' worth always hold a whole one, the only unit
        // whose release lowers the memory charged to the process.
        if (static_cast<std::size_t>(start - m_from) < 2 * platform::hugePageBytes())
            return;
        const char* releasedTo = platform::releaseHugePages(m_from, static_cast<std::size_t>(start - m_from));
        if (releasedTo == m_from)
            return;
        *m_walk.released = true;
        m_from = releasedTo;
    }

private:
    Walk& m_walk;
    const char* m_from = nullptr;
};

} // namespace

bool ValueAccess::unread(ondemand::value& value)
{
    const char* here = nullptr;
    return !value.current_location().get(here) && here == value.raw_json_token().data();
}

void ValueAccess::check(ondemand::value value, int depth)
{
    switch (typeOf(value)) {
    case json_type::array:
        for (auto element : orMalformed(value.get_array())) {
            holdIn(depth);
            check(orMalformed(std::move(element)), depth + 1);
        }
        return;
    case json_type::object:
        for (auto result : orMalformed(value.get_object())) {
            holdIn(depth);
            ondemand::field member = orMalformed(std::move(result));
            memberName(member);
            check(member.value(), depth + 1);
        }
        return;
    case json_type::number:
        orMalformed(value.get_double());
        return;
    case json_type::string:
        orMalformed(value.get_string());
        return;
    case json_type::boolean:
        orMalformed(value.get_bool());
        return;
    case json_type::null:
        if (!orMalformed(value.is_null()))
            throw MalformedText {};
        return;
    }
    throw MalformedText {};
}

bool Value::isNull()
{
    ondemand::value value = ValueAccess::unwrap(*this);
    return typeOf(value) == json_type::null && orMalformed(value.is_null());
}

// The reader's error for a value of another type leaves the value unread
// and the walk going; any other error is a fault of the text. A number that
// fails to read is told from a value of another type by its first character.
static void checkRefusal(ondemand::value& value, simdjson::error_code error, json_type wanted)
{
    if (error != simdjson::INCORRECT_TYPE || typeOf(value) == wanted)
        throw MalformedText {};
}

bool Value::getString(std::string& out)
{
    ondemand::value value = ValueAccess::unwrap(*this);
    std::string_view text;
    if (const simdjson::error_code error = value.get_string().get(text)) {
        checkRefusal(value, error, json_type::string);
        return false;
    }
    out.assign(text);
    return true;
}

bool Value::getNumber(double& out)
{
    // The parser's double conversion takes every JSON number, integers of
    // any length included.
    ondemand::value value = ValueAccess::unwrap(*this);
    if (const simdjson::error_code error = value.get_double().get(out)) {
        checkRefusal(value, error, json_type::number);
        return false;
    }
    return true;
}

bool Value::getWholeNumber(std::int64_t& out)
{
    ondemand::value value = ValueAccess::unwrap(*this);
    // An integer in the 64-bit range is taken as written.
    if (!value.get_int64().get(out))
        return true;
    double number = 0;
    if (const simdjson::error_code error = value.get_double().get(number)) {
        checkRefusal(value, error, json_type::number);
        return false;
    }
    // A whole value written with a fraction or an exponent (3.0, 3e0) is the
    // same number as 3 and is taken; 3.5 is not whole. The test is on the
    // value as a double, whose magnitude must stay below 2^63: at that size a
    // double no longer tells -2^63 from the out-of-range integers next to it,
    // so -2^63 is taken only written as an integer.
    constexpr double limit = 9223372036854775808.0;
    if (!(number > -limit && number < limit) || std::trunc(number) != number)
        return false;
    out = static_cast<std::int64_t>(number);
    return true;
}

std::size_t Value::elementCount()
{
    ondemand::value value = ValueAccess::unwrap(*this);
    // A count that fails is left to the reading, which finds the fault.
    json_type type {};
    std::size_t count = 0;
    if (value.type().get(type) || type != json_type::array || value.count_elements().get(count))
        return 0;
    return count;
}

void Value::skip()
{
    if (m_walk->checking)
        ValueAccess::check(ValueAccess::unwrap(*this), m_depth);
}

bool Value::forEachElementImpl(void* context, bool (*visit)(void*, Value))
{
    ondemand::value value = ValueAccess::unwrap(*this);
    if (typeOf(value) != json_type::array)
        return false;
    TextRelease release(*m_walk);
    bool decoded = true;
    for (auto result : orMalformed(value.get_array())) {
        holdIn(m_depth);
        ondemand::value element = orMalformed(std::move(result));
        release.passed(element);
        if (decoded)
            decoded = visit(context, ValueAccess::wrap(element, m_depth + 1, m_walk));
        if (decoded)
            continue;
        // Once a visit has failed, a walk only checks the rest: its verdict
        // on the text then needs no second pass, which text already given
        // back could not have.
        if (!m_walk->checking)
            return false;
        if (ValueAccess::unread(element))
            ValueAccess::check(element, m_depth + 1);
    }
    return decoded;
}

bool Value::forEachMemberImpl(void* context, bool (*visit)(void*, std::string_view, Value))
{
    ondemand::value value = ValueAccess::unwrap(*this);
    if (typeOf(value) != json_type::object)
        return false;
    bool decoded = true;
    for (auto result : orMalformed(value.get_object())) {
        holdIn(m_depth);
        ondemand::field member = orMalformed(std::move(result));
        const std::string_view name = memberName(member);
        if (decoded)
            decoded = visit(context, name, ValueAccess::wrap(member.value(), m_depth + 1, m_walk));
        if (decoded)
            continue;
        // As for the elements of an array.
        if (!m_walk->checking)
            return false;
        if (ValueAccess::unread(member.value()))
            ValueAccess::check(member.value(), m_depth + 1);
    }
    return decoded;
}

} // namespace platform::json
