#pragma once
// The file steps of rewriting a song's tag, behind an interface so that the
// rewrite's checks are tested with a copy that goes wrong on purpose.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "versapen/atomic_save.h"

namespace cantava {

class TSongFileOps {
 public:
  virtual ~TSongFileOps() = default;
  virtual TFileError Length(const std::string& path, std::int64_t& length) = 0;
  // Reads n bytes from offset; fewer (the file is shorter) is an error.
  virtual TFileError ReadRange(const std::string& path, std::int64_t offset, std::size_t n,
                               std::string& bytes) = 0;
  // Hands the first n bytes of path on in pieces, in order.
  virtual TFileError ReadPieces(const std::string& path, std::int64_t n,
                                const std::function<void(std::string_view)>& piece) = 0;
  // Creates `to` anew with the first n bytes of `from`, then tail; flushed
  // to the disk and closed. A partly written file is removed on failure.
  virtual TFileError WriteCopyFlushed(const std::string& from, std::int64_t n, std::string_view tail,
                                      const std::string& to) = 0;
  // Moves from onto to in one step, replacing to, written through.
  virtual TFileError MoveReplacing(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The system's files.
std::unique_ptr<TSongFileOps> MakeSystemSongFileOps();

}  // namespace cantava
