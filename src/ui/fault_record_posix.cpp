#include "ui/fault_record.h"

namespace cantava {

// Natively no window procedure runs, so no guard of one reports; the record
// alone serves the portable tests.
void PublishFault(std::string_view, std::string_view) noexcept {}

}  // namespace cantava
