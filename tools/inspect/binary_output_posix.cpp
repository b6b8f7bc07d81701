#include "inspect/binary_output.h"

namespace cantava::inspect {
// POSIX streams never translate line ends.
void UseBinaryOutput() {}
}  // namespace cantava::inspect
