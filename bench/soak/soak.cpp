// Plays both lessons over and over in one process, with the clock driven as the tests
// drive it, and prints the resident memory before and after: 1000 runs of each of the
// six members of the motion-graph lesson and 1000 drops of the free-fall lesson, after
// a warm-up of a few of each. Whatever a run or a drop takes it must give back, so the
// growth stays under 1 MB; the program fails when it does not.
//
//   soak [rounds]    rounds of six runs and one drop, 1000 unless given
//
// Headless (QT_QPA_PLATFORM=offscreen unless set). Every check box is ticked and every
// option of the free-fall window is on, so that every mark is drawn at every step; the
// speed is "0", so a run waits only in the pauses of the manual members, and those get
// their "次" at the first pump.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "balldrop/form1.h"
#include "forms/testing.h"
#include "train/form1.h"

namespace {

// Resident memory of this process, in kB.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

constexpr long limitKb = 1024;
constexpr int warmUpRounds = 20;

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: soak [rounds]\n");
        return 2;
    }

    forms::testing::Harness pupil;
    train::Form1 train;
    balldrop::Form1 drop;
    pupil.start(train);
    pupil.start(drop);

    pupil.type(train.Combo1, "0");
    for (forms::CheckBox* box : {&train.Check1, &train.Check2, &train.Check3, &train.Check4})
        if (box->value() == 0) pupil.click(*box);
    pupil.onEveryPump([&](long long) { pupil.click(train.Command6); });
    for (forms::OptionButton* option : {&drop.Option1, &drop.Option3, &drop.Option6}) pupil.click(*option);

    forms::CommandButton* const runs[] = {&train.Command1, &train.Command4, &train.Command2,
                                          &train.Command5, &train.Command7, &train.Command8};
    bool whole = true;
    auto round = [&] {
        for (forms::CommandButton* run : runs) {
            pupil.click(*run);
            whole = whole && train.t == 121 && train.runsNested == 0;
            // The event loop between two clicks: repaints and whatever else is queued.
            pupil.settle();
        }
        pupil.click(drop.Command2);
        for (int tick = 0; tick < 36; ++tick) pupil.fire(drop.Timer1);
        whole = whole && drop.ticks == 36 && drop.Timer1.interval() == 0;
        pupil.settle();
    };

    for (int k = 0; k < warmUpRounds; ++k) round();
    const long before = residentKb();
    std::printf("VmRSS after %d warm-up rounds: %ld kB\n", warmUpRounds, before);
    for (int k = 1; k <= rounds; ++k) {
        round();
        if (k % (rounds >= 10 ? rounds / 10 : 1) == 0) std::printf("  after %d rounds: %ld kB\n", k, residentKb());
    }
    const long after = residentKb();
    const long growth = after - before;
    std::printf(
        "VmRSS before %ld kB, after %ld kB, growth %ld kB over %d runs of each train member and %d drops (limit %ld kB)\n",
        before, after, growth, rounds, rounds, limitKb);
    if (!whole || !pupil.errors().empty() || pupil.ended()) {
        std::printf("FAILED: a run or a drop did not play to its end\n");
        return 1;
    }
    if (growth >= limitKb) {
        std::printf("FAILED: resident memory grew by %ld kB\n", growth);
        return 1;
    }
    return 0;
}
