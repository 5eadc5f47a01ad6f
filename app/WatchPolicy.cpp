/*
 * Turns file stamps and clock readings supplied by the caller into the next step, with no file
 * access or timer of its own. Signalled opens a settling period and Sample ends it once the stamp
 * has stood long enough. A Read from Sample is to be answered with AfterRead, which either settles
 * the matter or starts another period.
 */
#include "app/WatchPolicy.h"

namespace psiview {

void WatchPolicy::Shown(const FileStamp &stamp) {
  shown_ = stamp;
  last_ = stamp;
  pending_ = false;
  force_ = false;
  holding_ = false;
}

void WatchPolicy::Restart(const FileStamp &stamp, std::int64_t nowMs) {
  last_ = stamp;
  since_ = nowMs;
  pending_ = true;
}

void WatchPolicy::Signalled(const FileStamp &stamp, bool content, std::int64_t nowMs) {
  const bool moved = content || stamp != last_;
  // A folder signal with an unchanged stamp opens a period when none is pending, but does not
  // prolong a running one.
  if (moved || !pending_)
    Restart(stamp, nowMs);
  if (content)
    force_ = true;
  if (moved)
    holding_ = false; // what was held is not what the file holds now
}

WatchPolicy::Step WatchPolicy::Sample(const FileStamp &stamp, std::int64_t nowMs) {
  if (!pending_)
    return Step::Nothing;
  if (stamp != last_) {
    Restart(stamp, nowMs);
    holding_ = false;
    return Step::Wait;
  }
  // With 300 ms and since_ at 1000, a sample at 1299 waits and one at 1300 goes on.
  if (nowMs - since_ < settleMs_)
    return Step::Wait;
  pending_ = false;
  // Comes before the comparison with shown_, which takes the short read's stamp only here, once it
  // is accepted.
  if (holding_) {
    holding_ = false;
    shown_ = stamp;
    return Step::KeepHeld;
  }
  if (stamp == shown_ && !force_)
    return Step::Nothing;
  force_ = false;
  pending_ = true; // until AfterRead
  return Step::Read;
}

WatchPolicy::Verdict WatchPolicy::AfterRead(ReadKind kind, const FileStamp &before,
                                            const FileStamp &after, std::int64_t nowMs) {
  if (before != after) {
    Restart(after, nowMs);
    return Verdict::Retry;
  }
  switch (kind) {
  case ReadKind::Complete:
    Shown(after);
    return Verdict::Keep;
  case ReadKind::Short:
    Restart(after, nowMs);
    holding_ = true;
    return Verdict::Hold;
  case ReadKind::Failed:
    break;
  }
  // With the failed stamp stored as shown, Sample answers Nothing for it unless force_ is set
  // again.
  Shown(after); // reported once; the next change is read again
  return Verdict::Report;
}

} // namespace psiview
