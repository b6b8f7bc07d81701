// The terminate handler of the files we ship. The runtime's default one writes
// the demangled type of the escaping exception to stderr, which a plug-in
// inside Winamp does not have, and so links the demangler and the printf
// engine into every file (about 75 KB of a DLL). Ours only ends the process,
// as that one does after its message. Every entry point and window procedure
// catches everything, so this runs only on a fault that got past them.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
