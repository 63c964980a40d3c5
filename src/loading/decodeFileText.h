#pragma once

#include <string>
#include <string_view>

// The text of a .quad or measurement file's bytes: UTF-8 when they are
// valid UTF-8 (a leading byte-order mark dropped, as the platform's UTF-8
// decoding does, so that the header still starts the text), else ISO
// Latin-1, which every byte sequence is. Latin-1 never fails, so QLDocumentError::notText is never needed here.
//
// UTF-8 is used in place: the result views `bytes`, so a file of hundreds of
// megabytes is not held twice. Latin-1 text is converted into `storage`,
// which the result then views.
std::string_view decodeFileText(std::string_view bytes, std::string& storage);
