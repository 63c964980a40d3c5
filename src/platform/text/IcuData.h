#pragma once

// Inside platform/text only.
namespace platform::text {

// Makes ICU's data available; call before any ICU service that reads data
// (collation). Once per process; a system without the data (a broken
// installation) ends the process with exit status 1 and one line on stderr.
void attachIcuData();

} // namespace platform::text
