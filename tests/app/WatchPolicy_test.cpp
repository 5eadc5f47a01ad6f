// The watch's timing rules, step by step on a clock the test owns: reading waits for
// the writer, a read the file moved under is retried, a short read is kept only if
// the file stays put, and each failure is reported once.
#include "app/WatchPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace psiview;

namespace {

using Step = WatchPolicy::Step;
using Verdict = WatchPolicy::Verdict;
using Kind = WatchPolicy::ReadKind;

FileStamp Sized(std::int64_t size, std::uint64_t inode = 7) {
  FileStamp s;
  s.Exists = true;
  s.Size = size;
  s.ModifiedNs = 1000 + size;
  s.Inode = inode;
  return s;
}

const FileStamp A = Sized(100); // what is shown
const FileStamp B = Sized(200);
const FileStamp C = Sized(300);
const FileStamp Renamed = Sized(200, 8); // same size, another file under the name
const FileStamp Gone{};

// One event of a case and what the policy must answer.
struct Event {
  enum Op { FileSignal, FolderSignal, Sample, After } What;
  std::int64_t Ms;
  FileStamp Stamp;              // the file now; for After: the stamp before the read
  int Expect = -1;              // Step or Verdict; -1 for the signals
  Kind Read = Kind::Complete;   // After only
  FileStamp AfterStamp = Stamp; // After only: the stamp once the read ended
};

Event Sig(std::int64_t ms, FileStamp s) {
  return {Event::FileSignal, ms, s};
}
Event Dir(std::int64_t ms, FileStamp s) {
  return {Event::FolderSignal, ms, s};
}
Event At(std::int64_t ms, FileStamp s, Step expect) {
  return {Event::Sample, ms, s, static_cast<int>(expect)};
}
Event Read(std::int64_t ms, Kind kind, FileStamp before, FileStamp after, Verdict expect) {
  return {Event::After, ms, before, static_cast<int>(expect), kind, after};
}

struct Case {
  const char *Name;
  std::vector<Event> Events;
  bool PendingAtEnd = false;
};

class WatchPolicyCase : public ::testing::TestWithParam<Case> {};

TEST_P(WatchPolicyCase, AnswersEachEvent) {
  WatchPolicy policy(300);
  policy.Shown(A);
  int i = 0;
  for (const Event &e : GetParam().Events) {
    SCOPED_TRACE("event " + std::to_string(i++) + " at " + std::to_string(e.Ms) + " ms");
    switch (e.What) {
    case Event::FileSignal:
      policy.Signalled(e.Stamp, true, e.Ms);
      break;
    case Event::FolderSignal:
      policy.Signalled(e.Stamp, false, e.Ms);
      break;
    case Event::Sample:
      EXPECT_EQ(static_cast<int>(policy.Sample(e.Stamp, e.Ms)), e.Expect);
      break;
    case Event::After:
      EXPECT_EQ(static_cast<int>(policy.AfterRead(e.Read, e.Stamp, e.AfterStamp, e.Ms)), e.Expect);
      break;
    }
  }
  EXPECT_EQ(policy.Pending(), GetParam().PendingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchPolicyCase,
    ::testing::Values(
        Case{"NothingSignalled", {At(0, A, Step::Nothing), At(1000, B, Step::Nothing)}},
        Case{"RewrittenInPlace",
             {Sig(0, B), At(50, B, Step::Wait), At(299, B, Step::Wait), At(300, B, Step::Read),
              Read(305, Kind::Complete, B, B, Verdict::Keep), At(400, B, Step::Nothing)}},
        Case{"WriterStillWriting",
             {Sig(0, B), At(100, C, Step::Wait), At(250, Sized(400), Step::Wait),
              At(500, Sized(400), Step::Wait), At(550, Sized(400), Step::Read),
              Read(560, Kind::Complete, Sized(400), Sized(400), Verdict::Keep)}},
        // File times are coarse: two writes may leave the same stamp; the signal counts.
        Case{"SignalsRestartTheClockEvenWithTheSameStamp",
             {Sig(0, B), Sig(200, B), At(300, B, Step::Wait), At(499, B, Step::Wait),
              At(500, B, Step::Read), Read(505, Kind::Complete, B, B, Verdict::Keep)}},
        Case{"ContentSignalWithTheShownStampIsRead",
             {Sig(0, A), At(300, A, Step::Read), Read(301, Kind::Complete, A, A, Verdict::Keep)}},
        Case{"FolderChangeAloneReadsNothing",
             {Dir(0, A), At(100, A, Step::Wait), At(300, A, Step::Nothing)}},
        Case{"RenameReplaceIsRead",
             {Dir(0, Renamed), At(300, Renamed, Step::Read),
              Read(302, Kind::Complete, Renamed, Renamed, Verdict::Keep)}},
        Case{"ChangedDuringTheReadIsRetried",
             {Sig(0, B), At(300, B, Step::Read), Read(310, Kind::Complete, B, C, Verdict::Retry),
              At(400, C, Step::Wait), At(610, C, Step::Read),
              Read(615, Kind::Complete, C, C, Verdict::Keep)}},
        Case{"ShortReadKeptWhenTheFileStaysPut",
             {Sig(0, B), At(300, B, Step::Read), Read(305, Kind::Short, B, B, Verdict::Hold),
              At(500, B, Step::Wait), At(605, B, Step::KeepHeld), At(700, B, Step::Nothing)}},
        Case{"ShortReadForgottenWhenTheWriterGoesOn",
             {Sig(0, B), At(300, B, Step::Read), Read(305, Kind::Short, B, B, Verdict::Hold),
              Sig(400, C), At(650, C, Step::Wait), At(700, C, Step::Read),
              Read(710, Kind::Complete, C, C, Verdict::Keep)}},
        Case{"ShortReadForgottenWhenTheStampMovesUnsignalled",
             {Sig(0, B), At(300, B, Step::Read), Read(305, Kind::Short, B, B, Verdict::Hold),
              At(400, C, Step::Wait), At(700, C, Step::Read)},
             true},
        Case{"FailureReportedOncePerStamp",
             {Sig(0, B), At(300, B, Step::Read), Read(305, Kind::Failed, B, B, Verdict::Report),
              Dir(400, B), At(700, B, Step::Nothing), Sig(800, C), At(1100, C, Step::Read),
              Read(1105, Kind::Failed, C, C, Verdict::Report)}},
        Case{"FileRemovedThenBack",
             {Sig(0, Gone), At(300, Gone, Step::Read),
              Read(301, Kind::Failed, Gone, Gone, Verdict::Report), Dir(1000, Renamed),
              At(1300, Renamed, Step::Read),
              Read(1305, Kind::Complete, Renamed, Renamed, Verdict::Keep)}},
        Case{"StillSettlingAtTheEnd", {Sig(0, B), At(100, B, Step::Wait)}, true}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(WatchPolicy, HoldingEndsWithTheHeldReadKeptOrForgotten) {
  WatchPolicy policy(300);
  policy.Shown(A);
  policy.Signalled(B, true, 0);
  ASSERT_EQ(policy.Sample(B, 300), Step::Read);
  ASSERT_EQ(policy.AfterRead(Kind::Short, B, B, 300), Verdict::Hold);
  EXPECT_TRUE(policy.Holding());
  policy.Signalled(B, false, 350); // a folder change with the file as it was
  EXPECT_TRUE(policy.Holding());
  policy.Signalled(C, false, 400);
  EXPECT_FALSE(policy.Holding());
  EXPECT_TRUE(policy.Pending());
}

} // namespace
