#pragma once

#include "platform/json/decodeRecord.h"

#include <optional>
#include <string_view>

template <class Record>
std::optional<Record> decodeText(std::string_view text)
{
    return platform::json::decodeRecord<Record>(platform::json::Document::parse(text));
}
