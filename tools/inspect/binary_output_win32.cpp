/*
 * Sets the C runtime's descriptors to binary mode; call it before printing.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "inspect/binary_output.h"

namespace cantava::inspect {
void UseBinaryOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
}  // namespace cantava::inspect
