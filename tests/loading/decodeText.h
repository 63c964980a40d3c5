/*
 * Turns JSON text into a Record by parsing a Document and passing it to decodeRecord.
 */
#pragma once

#include "platform/json/decodeRecord.h"

#include <optional>
#include <string_view>

template <class Record>
std::optional<Record> decodeText(std::string_view text)
{
    platform::json::Document document = platform::json::Document::parse(text);
    return platform::json::decodeRecord<Record>(document);
}
