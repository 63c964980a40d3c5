#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::json {

// One value inside a parsed Document, valid while that Document lives.
// Every reader refuses a value of another JSON type: nothing is converted.
class Value {
public:
    bool isNull() const;

    // A JSON string, escapes resolved.
    bool getString(std::string& out) const;
    // Any JSON number: integer, fraction or exponent.
    bool getNumber(double& out) const;
    // A JSON number whose value is whole and within the signed 64-bit range.
    bool getWholeNumber(std::int64_t& out) const;

    // Calls `visit(element)` for each element in order; false when this is
    // not an array or a visit returns false.
    template <class Visit>
    bool forEachElement(Visit&& visit) const
    {
        return forEachElementImpl(&visit, [](void* context, Value element) {
            return (*static_cast<Visit*>(context))(element);
        });
    }

    // Calls `visit(name, value)` for each member in file order; false when
    // this is not an object or a visit returns false.
    template <class Visit>
    bool forEachMember(Visit&& visit) const
    {
        return forEachMemberImpl(&visit, [](void* context, std::string_view name, Value value) {
            return (*static_cast<Visit*>(context))(name, value);
        });
    }

    // The number of elements of an array (exact below 16 million elements,
    // a lower bound above); 0 for anything else. For reserving only.
    std::size_t elementCountHint() const;

private:
    friend class Document;
    friend struct ValueAccess;

    bool forEachElementImpl(void* context, bool (*visit)(void*, Value)) const;
    bool forEachMemberImpl(void* context, bool (*visit)(void*, std::string_view, Value)) const;

    // The parser's own element handle, kept opaque so that only this
    // library sees the parser's headers.
    alignas(8) unsigned char m_storage[16] {};
};

} // namespace platform::json
