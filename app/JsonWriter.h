/*
 * Builds one JSON text by appending to a string, with a single flag deciding where commas go. The
 * flag is set at the start, after an opening bracket and after a key, and cleared by each value
 * and each closing bracket, so nesting needs no stack. Callers must pair the begin and end calls
 * and follow a key with one value, as nothing here checks it.
 */
#pragma once

#include "platform/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

// Writes JSON compactly. Every value separates itself from the one before
// it; a key's value needs no separator.
class JsonWriter {
public:
    std::string take() { return std::move(m_out); }

    void string(std::string_view text)
    {
        separate();
        quoted(text);
    }

    void number(double value)
    {
        // The non-finite cases leave before separate(), because string() separates for itself and
        // a second call would add a stray comma.
        if (std::isnan(value))
            return string("NaN");
        if (std::isinf(value))
            return string(value > 0 ? "Infinity" : "-Infinity");
        separate();
        char buffer[32];
        // Without a format, to_chars gives the shortest exact round trip.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr);
    }

    void boolean(bool value)
    {
        separate();
        m_out += value ? "true" : "false";
    }

    void null()
    {
        separate();
        m_out += "null";
    }

    void key(std::string_view name)
    {
        separate();
        quoted(name);
        m_out += ':';
        m_first = true;
    }

    void beginObject() { begin('{'); }
    void endObject() { end('}'); }
    void beginArray() { begin('['); }
    void endArray() { end(']'); }

    template<typename T, typename Write>
    void array(const std::vector<T>& items, Write write)
    {
        beginArray();
        for (const auto& item : items)
            write(item);
        endArray();
    }

private:
    void separate()
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
    }

    void begin(char bracket)
    {
        separate();
        m_out += bracket;
        m_first = true;
    }

    void end(char bracket)
    {
        // Clearing the flag matters for an empty container: after [] the next sibling still needs
        // its comma.
        m_out += bracket;
        m_first = false;
    }

    void quoted(std::string_view text) { m_out += platform::json::quoted(text); }

    std::string m_out;
    bool m_first = true;
};
