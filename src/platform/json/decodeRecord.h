#pragma once

// Strict decoding of JSON into plain records. A record type declares its
// fields once, in a specialisation of RecordFields; these templates drive
// every record by the same rules:
//
// - A record is a JSON object; anything else fails.
// - Members are found by exact, case-sensitive name; other members are
//   ignored whatever their values.
// - An optional field (std::optional) whose member is absent or null stays
//   empty. A required field whose member is absent or null fails.
// - A present value must have its field's JSON type; nothing is converted
//   (a quoted number is a string, true is not a number, a lone value is not
//   an array).
// - Text is a JSON string; a number (double) any JSON number; a whole number
//   (int64) a number whose value is whole and within the signed 64-bit range.
// - A list (std::vector) is an array whose every element decodes; a map
//   (std::map keyed by text) an object whose every member value decodes.
//   Null is never an element or a map value. A map keeps its entries in key
//   order: the file's member order carries no meaning.
// - A member name that appears twice in one object: every occurrence must
//   decode and the last one wins, for record fields and map entries alike.
// - A failure fails the whole decode; the caller gets no partial record.
// - The whole text must be well-formed JSON, members that no record lists
//   included.

#include "platform/io/adviseHugePages.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::json {

enum class Presence { required, optional };

template <class Record, class Type>
struct Field {
    std::string_view name;
    Type Record::*member;
    Presence presence;
};

template <class Record, class Type>
constexpr Field<Record, Type> field(std::string_view name, Type Record::*member, Presence presence)
{
    return { name, member, presence };
}

// Specialise with `static constexpr auto fields = std::tuple { field(...), ... };`.
template <class Record>
struct RecordFields;

template <class T>
concept DecodableRecord = requires { RecordFields<T>::fields; };

namespace detail {

template <class T>
struct IsOptional : std::false_type { };
template <class T>
struct IsOptional<std::optional<T>> : std::true_type { };

template <class T>
struct IsVector : std::false_type { };
template <class T>
struct IsVector<std::vector<T>> : std::true_type { };

template <class T>
struct IsTextMap : std::false_type { };
template <class T>
struct IsTextMap<std::map<std::string, T>> : std::true_type { };

template <class T>
inline constexpr bool alwaysFalse = false;

} // namespace detail

template <class T>
bool decodeValue(Value value, T& out);

template <DecodableRecord Record>
bool decodeRecordValue(Value value, Record& out);

namespace detail {

// Arrays longer than this are not reserved for in full: a short text of
// many tiny elements would otherwise reserve far more than the text holds.
inline constexpr std::size_t kLargestReservation = std::size_t { 1 } << 24;

} // namespace detail

template <class T>
bool decodeValue(Value value, T& out)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return value.getString(out);
    } else if constexpr (std::is_same_v<T, double>) {
        return value.getNumber(out);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return value.getWholeNumber(out);
    } else if constexpr (detail::IsVector<T>::value) {
        out.clear();
        out.reserve(std::min(value.elementCount(), detail::kLargestReservation));
        // A long list is filled to the end: spare it a page fault per 4 KiB.
        if (out.capacity() * sizeof(typename T::value_type) >= platform::kHugePageWorthwhileBytes)
            platform::adviseHugePages(out.data(), out.capacity() * sizeof(typename T::value_type));
        return value.forEachElement([&out](Value element) {
            return decodeValue(element, out.emplace_back());
        });
    } else if constexpr (detail::IsTextMap<T>::value) {
        out.clear();
        return value.forEachMember([&out](std::string_view name, Value member) {
            typename T::mapped_type entry {};
            if (!decodeValue(member, entry))
                return false;
            out.insert_or_assign(std::string(name), std::move(entry));
            return true;
        });
    } else if constexpr (DecodableRecord<T>) {
        return decodeRecordValue(value, out);
    } else {
        static_assert(detail::alwaysFalse<T>, "no JSON decoding for this type");
    }
}

namespace detail {

// Member names are short: an inline loop beats a call to memcmp, which is
// what comparing views costs per member of every record.
inline bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Decodes `value` into the field when `name` is its member name. Returns
// whether it matched; `ok` turns false on a failure.
template <class Record, class Type>
bool decodeMember(const Field<Record, Type>& field, std::size_t index, std::string_view name, Value value,
    Record& record, std::uint64_t& seenRequired, bool& ok)
{
    if (!sameName(name, field.name))
        return false;
    Type& target = record.*field.member;
    if constexpr (IsOptional<Type>::value) {
        if (value.isNull())
            target.reset();
        else
            ok = decodeValue(value, target.emplace());
    } else {
        // Null has no field type, so it fails here like any other mismatch.
        ok = decodeValue(value, target);
        seenRequired |= std::uint64_t { 1 } << index;
    }
    return true;
}

template <class Record, class Type>
constexpr bool isConsistent(const Field<Record, Type>& field)
{
    return (field.presence == Presence::optional) == IsOptional<Type>::value;
}

template <class Record, class Type>
constexpr std::uint64_t requiredBit(const Field<Record, Type>& field, std::size_t index)
{
    return field.presence == Presence::required ? std::uint64_t { 1 } << index : 0;
}

} // namespace detail

template <DecodableRecord Record>
bool decodeRecordValue(Value value, Record& out)
{
    constexpr auto& fields = RecordFields<Record>::fields;
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
    static_assert(count <= 64, "a record has at most 64 fields");
    static_assert(std::apply([](const auto&... each) { return (detail::isConsistent(each) && ...); }, fields),
        "required fields are plain values, optional fields std::optional");

    constexpr std::uint64_t requiredMask = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (detail::requiredBit(std::get<I>(fields), I) | ... | std::uint64_t { 0 });
    }(std::make_index_sequence<count> {});

    // Iterating the members fails for anything but an object.
    std::uint64_t seenRequired = 0;
    const bool complete = value.forEachMember([&](std::string_view name, Value member) {
        bool ok = true;
        const bool listed = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (detail::decodeMember(std::get<I>(fields), I, name, member, out, seenRequired, ok) || ...);
        }(std::make_index_sequence<count> {});
        if (!listed)
            member.skip();
        return ok;
    });
    return complete && (seenRequired & requiredMask) == requiredMask;
}

// The record that `document` holds, or nothing when the text is malformed
// (the document's status then says so) or does not decode.
template <DecodableRecord Record>
std::optional<Record> decodeRecord(Document& document)
{
    Record record {};
    if (!document.walk([&record](Value root) { return decodeRecordValue(root, record); }))
        return std::nullopt;
    return record;
}

// The record read from the members of the top-level object alone, the other
// members passed over unread: for choosing how to decode a text, never as a
// verdict on it. A record that does not decode, or a malformed text met on
// the way, gives nothing.
template <DecodableRecord Record>
std::optional<Record> peekRecord(Document& document)
{
    Record record {};
    if (!document.peek([&record](Value root) { return decodeRecordValue(root, record); }))
        return std::nullopt;
    return record;
}

} // namespace platform::json
