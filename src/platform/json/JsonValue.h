#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::json {

struct Walk;

// One value of a Document met while walking it front to back. Each value is
// read exactly once, in text order, by one of the readers below or by skip();
// a reader that refuses a value of another JSON type leaves it unread, so
// that another reader or skip() can take it. Nothing is converted.
//
// The walk checks the text as it goes: a value that is not well-formed JSON
// ends the walk and the Document calls the whole text malformed.
class Value {
public:
    // True, and the value read, when it is null.
    bool isNull();

    // A JSON string, escapes resolved.
    bool getString(std::string& out);
    // Any JSON number: integer (of any length), fraction or exponent.
    bool getNumber(double& out);
    // A JSON number whose value is whole and within the signed 64-bit range.
    bool getWholeNumber(std::int64_t& out);

    // Calls `visit(element)` for each element in order, stopping at the first
    // that returns false; false when this is not an array or a visit failed.
    template <class Visit>
    bool forEachElement(Visit&& visit)
    {
        return forEachElementImpl(&visit, [](void* context, Value element) {
            return (*static_cast<Visit*>(context))(element);
        });
    }

    // Calls `visit(name, value)` for each member in text order, names with
    // escapes resolved, stopping at the first that returns false; false when
    // this is not an object or a visit failed. A visit must read or skip its
    // value; the name is valid until the walk ends.
    template <class Visit>
    bool forEachMember(Visit&& visit)
    {
        return forEachMemberImpl(&visit, [](void* context, std::string_view name, Value value) {
            return (*static_cast<Visit*>(context))(name, value);
        });
    }

    // The number of elements of an array, for reserving; 0 for anything else.
    // Counting passes over the array without reading it.
    std::size_t elementCount();

    // Reads the value, whatever it is, only to check it. In a walk that only
    // looks (Document::peek) it is passed over unchecked.
    void skip();

private:
    friend struct ValueAccess;

    bool forEachElementImpl(void* context, bool (*visit)(void*, Value));
    bool forEachMemberImpl(void* context, bool (*visit)(void*, std::string_view, Value));

    // The parser's own value handle, kept opaque so that only this library
    // sees the parser's headers.
    alignas(8) unsigned char m_storage[24] {};
    // Arrays and objects this value is inside of.
    int m_depth = 0;
    Walk* m_walk = nullptr;
};

} // namespace platform::json
