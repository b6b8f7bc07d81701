// The runtime's errors in the files we ship, which throw through our own
// light helpers: each must still arrive as a std::exception with the
// runtime's message, so that the catch in every entry point and window
// procedure keeps working, and memory that cannot be had stays
// std::bad_alloc. Linked as the shipped files are, without GoogleTest (whose
// own use of the runtime would bring its helpers back); exits non-zero and
// names each case that fails.
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

std::string MessageOf(const std::function<void()>& fault) {
  try {
    fault();
  } catch (const std::bad_alloc&) {
    return "bad_alloc";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "not a std::exception";
  }
  return "nothing thrown";
}

struct TCase {
  const char* fault;
  std::function<void()> run;
  const char* expected_in_message;
};

}  // namespace

int main() {
  const TCase cases[] = {
      {"a string grown past its largest size",
       [] {
         std::string s;
         s.reserve(s.max_size() + 1);
       },
       "basic_string"},
      {"a substring from past the end", [] { (void)std::string("abc").substr(5); }, "basic_string::substr"},
      {"a vector's at() past its end", [] { (void)std::vector<int>(2).at(3); }, "vector::_M_range_check"},
      {"a vector grown past its largest size",
       [] {
         std::vector<int> v;
         v.reserve(v.max_size() + 1);
       },
       "vector::reserve"},
      {"a string made from a null pointer", [] { std::string s(static_cast<const char*>(nullptr)); },
       "basic_string"},
      {"memory that cannot be had",
       [] {
         std::vector<char> huge;
         huge.resize(std::numeric_limits<std::size_t>::max() / 2);
       },
       "bad_alloc"},
  };
  int failed = 0;
  for (const TCase& c : cases) {
    const std::string message = MessageOf(c.run);
    const bool ok = message.find(c.expected_in_message) != std::string::npos;
    std::printf("%s: %s: \"%s\"\n", ok ? "ok" : "FAILED", c.fault, message.c_str());
    if (!ok) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
