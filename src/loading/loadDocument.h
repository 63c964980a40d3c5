#pragma once

#include "model/QLDocument.h"
#include "platform/io/FileURL.h"

// The display model of the file at `url`, its kind chosen by the lower-cased
// extension (see DocumentKinds.h; a .txt file by its first line). Throws
// platform::FileReadError when the file cannot be read (checked before the
// extension), QLDocumentError when it is refused; nothing else.
QLDocument loadDocument(const platform::FileURL& url);
