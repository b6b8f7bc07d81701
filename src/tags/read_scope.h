#pragma once
// A read that finds no file open opens it for itself and closes it on leaving;
// a file the caller opened stays open.
#include "tags/tags.h"

namespace cantava {

class TMP3TagFile::TReadScope {
 public:
  explicit TReadScope(TMP3TagFile& doc) : doc_(doc), opened_here_(!doc.file_.IsOpen()) {
    // Reading only: the readers never write, and a read-only file must still be read.
    ok_ = opened_here_ ? doc_.OpenFile(true) : true;
  }
  ~TReadScope() {
    if (opened_here_) doc_.CloseFile();
  }
  TReadScope(const TReadScope&) = delete;
  TReadScope& operator=(const TReadScope&) = delete;
  bool Ok() const { return ok_; }

 private:
  TMP3TagFile& doc_;
  bool opened_here_;
  bool ok_ = false;
};

}  // namespace cantava
