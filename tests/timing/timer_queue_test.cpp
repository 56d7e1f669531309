#include "timing/timer_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using timing::Timer;
using timing::TimerQueue;

// Records the queue time of every tick of the timers it watches.
struct TickLog {
  std::vector<std::string> ticks;
  void Watch(Timer& t, TimerQueue& q) {
    t.on_timer = [this, &t, &q] { ticks.push_back(t.Name() + "@" + std::to_string(q.NowMs())); };
  }
};

TEST(TimerQueueTest, EnablingAStoppedTimerStartsItsPeriodThen) {
  TimerQueue q;
  Timer t(q, "t");
  TickLog log;
  log.Watch(t, q);
  t.SetInterval(100);
  q.Advance(250);  // disabled: no tick, whatever the interval
  t.SetEnabled(true);
  q.Advance(250);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"t@350", "t@450"}));
}

TEST(TimerQueueTest, ADifferentIntervalRestartsThePeriodTheSameChangesNothing) {
  TimerQueue q;
  Timer t(q, "t");
  TickLog log;
  log.Watch(t, q);
  t.SetInterval(100);
  t.SetEnabled(true);
  q.Advance(60);
  t.SetInterval(100);  // the same: the tick stays at 100
  t.SetEnabled(true);  // already enabled: nothing
  q.Advance(40);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"t@100"}));
  q.Advance(30);
  t.SetInterval(50);  // at 130: restarts, next tick at 180
  q.Advance(100);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"t@100", "t@180", "t@230"}));
}

TEST(TimerQueueTest, AHandlerThatStopsItsTimerGetsNoFurtherTick) {
  TimerQueue q;
  Timer t(q, "t");
  int ticks = 0;
  t.on_timer = [&] {
    ++ticks;
    t.SetEnabled(false);
  };
  t.SetInterval(10);
  t.SetEnabled(true);
  q.Advance(1000);
  EXPECT_EQ(ticks, 1);
}

TEST(TimerQueueTest, AHandlerThatGivesANewIntervalIsTimedFromItsTick) {
  // The watch's pattern: a 1 ms first tick that sets 500 ms.
  TimerQueue q;
  Timer t(q, "t");
  TickLog log;
  t.on_timer = [&] {
    log.ticks.push_back(std::to_string(q.NowMs()));
    t.SetInterval(500);
  };
  t.SetInterval(1);
  t.SetEnabled(true);
  q.Advance(1200);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"1", "501", "1001"}));
}

TEST(TimerQueueTest, TimersDueTogetherTickInCreationOrder) {
  TimerQueue q;
  Timer first(q, "first");
  Timer second(q, "second");
  Timer third(q, "third");
  TickLog log;
  for (Timer* t : {&first, &second, &third}) log.Watch(*t, q);
  // Enabled in reverse order, all due at 20.
  third.SetInterval(20);
  third.SetEnabled(true);
  second.SetInterval(20);
  second.SetEnabled(true);
  first.SetInterval(20);
  first.SetEnabled(true);
  q.Advance(20);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"first@20", "second@20", "third@20"}));
}

TEST(TimerQueueTest, TicksAreDriftFreeButALateTickDoesNotBurst) {
  TimerQueue q;
  Timer t(q, "t");
  TickLog log;
  log.Watch(t, q);
  t.SetInterval(100);
  t.SetEnabled(true);
  q.RunUntil(130);  // 30 ms late: the next one stays on the grid at 200
  q.RunUntil(200);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"t@130", "t@200"}));
  q.RunUntil(750);  // 450 ms late (a modal box was open): one tick, then a full interval
  q.RunUntil(849);
  q.RunUntil(850);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"t@130", "t@200", "t@750", "t@850"}));
}

// The edges of "late": a tick that comes exactly one period or a millisecond less late stays
// on the grid; one that comes exactly a period late fires once and is followed a full period on.
TEST(TimerQueueTest, ATickExactlyOnePeriodLateFiresOnce) {
  const struct {
    int64_t at_ms;
    std::vector<std::string> ticks;
    int64_t next_ms;
  } cases[] = {
      {199, {"t@199"}, 200},
      {200, {"t@200"}, 300},
      {201, {"t@201"}, 301},
  };
  for (const auto& c : cases) {
    TimerQueue q;
    Timer t(q, "t");
    TickLog log;
    log.Watch(t, q);
    t.SetInterval(100);
    t.SetEnabled(true);
    q.RunUntil(c.at_ms);
    EXPECT_EQ(log.ticks, c.ticks) << "at=" << c.at_ms;
    EXPECT_EQ(q.NextDeadline(), c.next_ms) << "at=" << c.at_ms;
  }
}

TEST(TimerQueueTest, TimersOfDifferentPeriodsInterleaveByDeadline) {
  TimerQueue q;
  Timer a(q, "a");
  Timer b(q, "b");
  Timer c(q, "c");
  TickLog log;
  for (Timer* t : {&a, &b, &c}) log.Watch(*t, q);
  c.SetInterval(70);
  c.SetEnabled(true);
  b.SetInterval(50);
  b.SetEnabled(true);
  a.SetInterval(30);
  a.SetEnabled(true);
  q.Advance(150);
  // At 150 a and b are due together: creation order.
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"a@30", "b@50", "a@60", "c@70", "a@90", "b@100",
                                                 "a@120", "c@140", "a@150", "b@150"}));
  EXPECT_EQ(q.NextDeadline(), 180);
}

// Changes that move a timer past others, made from outside and from another timer's handler; a
// timer destroyed while it runs never ticks again.
TEST(TimerQueueTest, ARestartedOrStoppedTimerTakesItsNewPlaceAmongTheOthers) {
  TimerQueue q;
  Timer a(q, "a");
  Timer b(q, "b");
  TickLog log;
  log.Watch(a, q);
  log.Watch(b, q);
  a.SetInterval(100);
  b.SetInterval(200);
  a.SetEnabled(true);
  b.SetEnabled(true);
  q.Advance(10);
  b.SetInterval(30);  // at 10: b at 40 goes ahead of a at 100
  q.Advance(90);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"b@40", "b@70", "a@100", "b@100"}));

  log.ticks.clear();
  a.SetEnabled(false);
  a.SetEnabled(true);  // at 100: a at 200 now lies behind b at 130
  b.on_timer = [&] {
    log.ticks.push_back("b@" + std::to_string(q.NowMs()));
    a.SetInterval(10);  // at 130: a at 140 goes ahead of b at 160
  };
  {
    Timer gone(q, "gone");
    log.Watch(gone, q);
    gone.SetInterval(5);
    gone.SetEnabled(true);
  }
  q.Advance(50);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"b@130", "a@140", "a@150"}));
  EXPECT_EQ(q.NextDeadline(), 160);
}

TEST(TimerQueueTest, NextDeadlineIsEmptyWhenNoTimerRuns) {
  TimerQueue q;
  Timer a(q, "a");
  Timer b(q, "b");
  EXPECT_FALSE(q.NextDeadline().has_value());
  a.SetInterval(300);
  b.SetInterval(200);
  a.SetEnabled(true);
  b.SetEnabled(true);
  EXPECT_EQ(q.NextDeadline(), 200);
  b.SetEnabled(false);
  EXPECT_EQ(q.NextDeadline(), 300);
  a.SetEnabled(false);
  EXPECT_FALSE(q.NextDeadline().has_value());
}

TEST(TimerQueueTest, ScheduleChangesAreReportedSoTheProgramCanRearm) {
  TimerQueue q;
  Timer t(q, "t");
  int changes = 0;
  q.on_schedule_changed = [&] { ++changes; };
  t.SetEnabled(true);
  t.SetInterval(5);
  t.SetInterval(5);
  EXPECT_EQ(changes, 2);
}

TEST(TimerQueueTest, ATimerEnabledByAnotherHandlerWaitsItsFullPeriod) {
  TimerQueue q;
  Timer a(q, "a");
  Timer b(q, "b");
  TickLog log;
  log.Watch(b, q);
  a.on_timer = [&] {
    a.SetEnabled(false);
    b.SetInterval(250);
    b.SetEnabled(true);
  };
  a.SetInterval(250);
  a.SetEnabled(true);
  q.Advance(499);
  EXPECT_TRUE(log.ticks.empty());
  q.Advance(1);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"b@500"}));
}

}  // namespace

namespace {

// Paused at 130, the game timers keep what was left of their periods (70 ms and 20 ms), go on
// from there when resumed at 1130 and keep their order; an unpaused one runs on meanwhile.
TEST(TimerQueuePauseTest, PausedTimersGoOnWhereTheyWereAndOthersRunOn) {
  TimerQueue q;
  Timer game(q, "game");
  Timer delay(q, "delay");
  Timer clock(q, "clock");
  TickLog log;
  for (Timer* t : {&game, &delay, &clock}) log.Watch(*t, q);
  game.SetInterval(100);
  delay.SetInterval(150);
  clock.SetInterval(400);
  for (Timer* t : {&game, &delay, &clock}) t->SetEnabled(true);
  q.Advance(130);
  for (Timer* t : {&game, &delay}) t->SetPaused(true);
  EXPECT_TRUE(game.Paused());
  EXPECT_TRUE(game.Enabled()) << "a pause is not a stop";
  EXPECT_EQ(q.NextDeadline(), 400) << "only the unpaused timer is due";
  q.Advance(1000);
  for (Timer* t : {&game, &delay}) t->SetPaused(false);
  q.Advance(200);
  EXPECT_EQ(log.ticks,
            (std::vector<std::string>{"game@100", "clock@400", "clock@800", "delay@1150",
                                      "game@1200", "clock@1200", "game@1300", "delay@1300"}));
}

// What a handler does to a paused timer takes effect at the resume: enabled or given a new
// interval, it waits a whole period from then; stopped, it stays stopped.
TEST(TimerQueuePauseTest, ChangesWhilePausedCountFromTheResume) {
  const struct {
    const char* what;
    bool enabled_before;
    void (*change)(Timer&);
    std::vector<std::string> ticks;  // after a pause from 30 to 1030
  } cases[] = {
      {"nothing", true, [](Timer&) {}, {"t@1100", "t@1200"}},
      {"enabled", false, [](Timer& t) { t.SetEnabled(true); }, {"t@1130", "t@1230"}},
      {"new interval", true, [](Timer& t) { t.SetInterval(150); }, {"t@1180"}},
      {"same interval", true, [](Timer& t) { t.SetInterval(100); }, {"t@1100", "t@1200"}},
      {"stopped", true, [](Timer& t) { t.SetEnabled(false); }, {}},
      {"stopped and enabled",
       true,
       [](Timer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
       },
       {"t@1130", "t@1230"}},
  };
  for (const auto& c : cases) {
    TimerQueue q;
    Timer t(q, "t");
    TickLog log;
    log.Watch(t, q);
    t.SetInterval(100);
    t.SetEnabled(c.enabled_before);
    q.Advance(30);
    t.SetPaused(true);
    q.Advance(500);
    c.change(t);
    EXPECT_FALSE(q.NextDeadline().has_value()) << c.what;
    q.Advance(500);
    t.SetPaused(false);
    q.Advance(230);
    EXPECT_EQ(log.ticks, c.ticks) << c.what;
  }
}

// Pausing twice, or resuming a running timer, changes nothing; a paused timer may be destroyed
// and leaves nothing due behind.
TEST(TimerQueuePauseTest, RepeatsChangeNothingAndAPausedTimerMayGo) {
  TimerQueue q;
  TickLog log;
  Timer t(q, "t");
  log.Watch(t, q);
  t.SetInterval(100);
  t.SetEnabled(true);
  t.SetPaused(false);
  q.Advance(50);
  t.SetPaused(true);
  q.Advance(100);
  t.SetPaused(true);
  q.Advance(200);
  t.SetPaused(false);
  {
    Timer gone(q, "gone");
    gone.SetInterval(10);
    gone.SetEnabled(true);
    gone.SetPaused(true);
  }
  EXPECT_EQ(q.NextDeadline(), 400);
  q.Advance(60);
  EXPECT_EQ(log.ticks, (std::vector<std::string>{"t@400"}));
}

}  // namespace

// Timers saved mid-run and put back into another queue tick on exactly as the first queue's do:
// the same deadlines, intervals and order among timers due together, a stopped one staying
// stopped, and no new period started by the restore.
TEST(TimerQueueTest, RestoredTimersTickOnAsTheSavedOnes) {
  TimerQueue first;
  Timer a(first, "a");
  Timer b(first, "b");
  Timer c(first, "c");
  a.SetInterval(100);
  b.SetInterval(40);
  c.SetInterval(30);
  a.SetEnabled(true);
  b.SetEnabled(true);
  c.SetEnabled(true);
  first.Advance(130);
  c.SetEnabled(false);

  TimerQueue second;
  Timer a2(second, "a");
  Timer b2(second, "b");
  Timer c2(second, "c");
  c2.SetEnabled(true);  // running before the restore, stopped in the state
  second.Advance(7);
  second.RestoreNow(first.NowMs());
  for (auto [from, to] : {std::pair{&a, &a2}, {&b, &b2}, {&c, &c2}}) {
    to->Restore(from->Interval(), from->Enabled(), from->Deadline());
  }

  TickLog log1;
  TickLog log2;
  for (auto [t, q] : {std::pair{&a, &first}, {&b, &first}, {&c, &first}}) log1.Watch(*t, *q);
  for (auto [t, q] : {std::pair{&a2, &second}, {&b2, &second}, {&c2, &second}}) {
    log2.Watch(*t, *q);
  }
  first.Advance(300);
  second.Advance(300);
  EXPECT_EQ(log2.ticks, log1.ticks);
  EXPECT_EQ(log1.ticks, (std::vector<std::string>{"b@160", "a@200", "b@200", "b@240", "b@280",
                                                  "a@300", "b@320", "b@360", "a@400", "b@400"}));
}
