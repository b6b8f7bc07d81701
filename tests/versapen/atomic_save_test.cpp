/*
 * Runs SaveAtomically and RemoveLeftoverNewFile against a folder held in memory, so that a save
 * can be watched step by step or made to fail at a chosen one. The fake disk logs a step first,
 * then looks up whether it must fail, and only then changes its files. The tests compare the files
 * left behind, the log and the TSaveResult. Together they fix the order of new file, backup,
 * replacement, and require the old target to survive a failure at any of the three.
 */
#include "versapen/atomic_save.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace cantava;

namespace {

// A folder in memory that records each step and fails the one it is told to.
class TFakeDisk : public TSaveFileOps {
 public:
  std::map<std::string, std::string> files;
  // Failed attempts are logged too. Exists is not, so asking whether a file is there leaves the
  // log alone.
  std::vector<std::string> steps;
  std::map<std::string, TFileError> failing;  // step name -> error

  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  TFileError WriteFlushed(const std::string& path, std::string_view bytes) override {
    // The check comes before the map is touched, so a failed write leaves what was at the path; a
    // half-written file is not modelled.
    if (TFileError e = Fails("write " + path); e != TFileError::None) return e;
    files[path] = std::string(bytes);
    return TFileError::None;
  }
  TFileError CopyReplacing(const std::string& from, const std::string& to) override {
    if (TFileError e = Fails("copy " + from + " " + to); e != TFileError::None) return e;
    // at() throws when the source is missing, where operator[] would quietly make an empty file.
    files[to] = files.at(from);
    return TFileError::None;
  }
  TFileError MoveReplacing(const std::string& from, const std::string& to) override {
    if (TFileError e = Fails("move " + from + " " + to); e != TFileError::None) return e;
    files[to] = files.at(from);
    // The two paths must differ: with equal ones this would erase the file just stored.
    files.erase(from);
    return TFileError::None;
  }
  // Removing cannot be made to fail here, and removing an absent path is logged although it
  // changes nothing.
  void Remove(const std::string& path) override {
    steps.push_back("remove " + path);
    files.erase(path);
  }

 private:
  TFileError Fails(const std::string& step) {
    steps.push_back(step);
    // Only the word before the first blank is looked up: "move a b" is found under "move",
    // whatever the paths.
    auto it = failing.find(step.substr(0, step.find(' ')));
    return it == failing.end() ? TFileError::None : it->second;
  }
};

const std::string kTarget = "C:\\Songs\\Song.LRC";

TEST(AtomicSave, writes_flushes_keeps_a_backup_then_replaces_in_one_step) {
  TFakeDisk disk;
  disk.files[kTarget] = "old";
  disk.files[kTarget + ".bak"] = "older";
  std::vector<std::string> seenAtHook;
  TSaveHooks hooks;
  hooks.afterNewFile = [&](const std::string& fresh) {
    seenAtHook.push_back(fresh);
    // Stopped here, the old file is whole and the new one complete beside it.
    EXPECT_EQ(disk.files.at(kTarget), "old");
    EXPECT_EQ(disk.files.at(fresh), "new");
  };
  TSaveResult r = SaveAtomically(disk, kTarget, "new", hooks);
  EXPECT_TRUE(r.saved);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(seenAtHook, std::vector<std::string>{kTarget + ".new"});
  // Comparing the whole log also proves that a successful save removes nothing and ends with the
  // move.
  EXPECT_EQ(disk.steps,
            (std::vector<std::string>{"write " + kTarget + ".new", "copy " + kTarget + " " + kTarget + ".bak",
                                      "move " + kTarget + ".new " + kTarget}));
  EXPECT_EQ(disk.files, (std::map<std::string, std::string>{{kTarget, "new"}, {kTarget + ".bak", "old"}}));
}

TEST(AtomicSave, a_first_save_makes_no_backup) {
  TFakeDisk disk;
  EXPECT_TRUE(SaveAtomically(disk, kTarget, "new").saved);
  EXPECT_EQ(disk.files, (std::map<std::string, std::string>{{kTarget, "new"}}));
}

TEST(AtomicSave, every_failure_leaves_the_folder_as_it_was_and_offers_save_as) {
  struct Case {
    const char* step;
    TFileError error;
    TSaveStep failedStep;
    const char* says;
  } cases[] = {
      {"write", TFileError::Denied, TSaveStep::WriteNew, "Cannot write in the folder"},
      {"copy", TFileError::Denied, TSaveStep::Backup, "previous version"},
      {"move", TFileError::InUse, TSaveStep::Replace, "another program has the file open"},
      {"move", TFileError::Other, TSaveStep::Replace, "Cannot replace"},
  };
  for (const Case& c : cases) {
    TFakeDisk disk;
    disk.files[kTarget] = "old";
    // When the copy fails this stays "older"; when the move fails the copy is already made, so it
    // has become "old".
    disk.files[kTarget + ".bak"] = "older";
    disk.failing[c.step] = c.error;
    bool hookRan = false;
    TSaveHooks hooks;
    hooks.afterNewFile = [&](const std::string&) { hookRan = true; };
    TSaveResult r = SaveAtomically(disk, kTarget, "new", hooks);
    EXPECT_FALSE(r.saved) << c.step;
    EXPECT_TRUE(r.offerSaveAs) << c.step;
    EXPECT_EQ(r.failedStep, c.failedStep) << c.step;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("Nothing was changed"), std::string::npos) << r.message;
    EXPECT_EQ(disk.files.at(kTarget), "old") << c.step;
    EXPECT_FALSE(disk.Exists(kTarget + ".new")) << c.step;
    // The backup is either the one before or a copy of the file kept.
    EXPECT_TRUE(disk.files.at(kTarget + ".bak") == "older" || disk.files.at(kTarget + ".bak") == "old");
    // The hook needs a complete new file, so it is skipped only when the write itself fails.
    EXPECT_EQ(hookRan, std::string(c.step) != "write") << c.step;
  }
}

// A kill between writing the new file and putting it in place leaves
// "<name>.new": the next save clears it, even one that fails to write.
TEST(AtomicSave, a_new_file_left_by_a_save_cut_short_is_gone_after_the_next_save) {
  for (const TFileError writing : {TFileError::None, TFileError::Denied, TFileError::Other}) {
    TFakeDisk disk;
    disk.files[kTarget] = "old";
    disk.files[kTarget + ".new"] = "half of an earlier save";
    if (writing != TFileError::None) disk.failing["write"] = writing;
    const TSaveResult r = SaveAtomically(disk, kTarget, "new");
    EXPECT_EQ(r.saved, writing == TFileError::None);
    // A failing write in the fake leaves the old leftover in place, so its absence here means the
    // save removed it explicitly.
    EXPECT_FALSE(disk.Exists(kTarget + ".new")) << static_cast<int>(writing);
    EXPECT_EQ(disk.files.at(kTarget), r.saved ? "new" : "old");
  }
}

TEST(AtomicSave, removing_leftovers_touches_only_the_new_file) {
  TFakeDisk disk;
  disk.files[kTarget] = "old";
  disk.files[kTarget + ".bak"] = "older";
  RemoveLeftoverNewFile(disk, kTarget);
  // With no leftover there must be no attempt at all: even removing an absent file would show in
  // the log.
  EXPECT_TRUE(disk.steps.empty());
  disk.files[kTarget + ".new"] = "cut short";
  RemoveLeftoverNewFile(disk, kTarget);
  EXPECT_EQ(disk.files, (std::map<std::string, std::string>{{kTarget, "old"}, {kTarget + ".bak", "older"}}));
}

}  // namespace
