// The runtime's helpers that its containers and strings call to throw, for
// the files we ship. The runtime's own build each error with a message string
// of a second string type, and so link that type and the whole family of
// standard exception classes into every file (about 20 KB of a DLL). These
// throw the same kinds of error as ours do, with the runtime's message: our
// entry points and window procedures catch std::exception and anything else,
// never one of these types by name. Memory that cannot be had keeps the
// standard type.
#include <cstdarg>
#include <new>
#include <string_view>

#include "util/errors.h"

namespace std {

void __throw_bad_alloc() {
  throw bad_alloc();
}

void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}

void __throw_length_error(const char* what) {
  throw cantava::EError(what);
}

void __throw_logic_error(const char* what) {
  throw cantava::EError(what);
}

// A message that starts with the name of the function ("%s: ...") gets it;
// the numbers keep their placeholders: no printf engine for a fault's details.
void __throw_out_of_range_fmt(const char* format, ...) {
  std::string_view rest(format);
  cantava::TBoundedString<255> what;
  if (rest.substr(0, 2) == "%s") {
    va_list args;
    va_start(args, format);
    what = va_arg(args, const char*);
    va_end(args);
    rest.remove_prefix(2);
  }
  what += rest;
  throw cantava::EListError(what.view());
}

}  // namespace std
