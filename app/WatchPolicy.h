#pragma once
// When a watched data file is read again. Only once the writer has finished: the
// file's stamp unchanged, and no change signalled, for the settling time. Never for
// the stamp already shown (a change elsewhere in its folder), unless the file itself
// signalled a change. A read the file changed under is not trusted: it is retried.
// A short read is held for one more settling time and kept only when the file has
// still not moved, so a pause of the writer is not mistaken for the end. A failure
// is reported once per stamp. Times are milliseconds of a monotonic clock.
#include "app/FileStamp.h"

#include <cstdint>

namespace psiview {

class WatchPolicy {
public:
  static constexpr std::int64_t kSettleMs = 300;
  explicit WatchPolicy(std::int64_t settleMs = kSettleMs) : settleMs_(settleMs) {}

  // The data shown came from the file with this stamp; nothing is pending.
  void Shown(const FileStamp &stamp);
  // A change was signalled with the file's stamp now: `content` when the file itself
  // changed, false for its folder.
  void Signalled(const FileStamp &stamp, bool content, std::int64_t nowMs);
  // Sampling goes on while this holds.
  bool Pending() const { return pending_; }
  // A short read waits to be kept.
  bool Holding() const { return holding_; }

  enum class Step {
    Nothing,  // nothing pending, or the stamp shown is the one on disk
    Wait,     // not settled yet
    Read,     // read the file now, then call AfterRead
    KeepHeld, // the held short read stood another settling time: show it
  };
  Step Sample(const FileStamp &stamp, std::int64_t nowMs);

  enum class ReadKind { Complete, Short, Failed };
  enum class Verdict {
    Keep,   // show what was read
    Retry,  // the file changed during the read: forget it, settle again
    Hold,   // short: keep it aside until KeepHeld, or forget it when the file moves
    Report, // tell the user why the read failed; the plot stays
  };
  Verdict AfterRead(ReadKind kind, const FileStamp &before, const FileStamp &after,
                    std::int64_t nowMs);

private:
  void Restart(const FileStamp &stamp, std::int64_t nowMs);

  std::int64_t settleMs_;
  FileStamp shown_;
  FileStamp last_;         // stamp seen last while settling
  std::int64_t since_ = 0; // when last_ was first seen or a change was signalled
  bool pending_ = false;
  bool force_ = false; // the file itself signalled: read even if its stamp looks shown
  bool holding_ = false;
};

} // namespace psiview
