// SPDX-License-Identifier: MIT
// The wait for the timer: one frame per tick, ticks that piled up dropped,
// and a wait that sleeps until the tick instead of keeping the processor busy.
#include "support.h"
#include <atomic>
#include <chrono>
#include <thread>
#include <time.h>

using Clock = std::chrono::steady_clock;

static double threadcpums()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class Wait : public Rules {
protected:
    std::atomic<bool> ticked{false};
    std::thread timer;
    // The timer ticks once, after ms milliseconds, on a thread of its own.
    void tickafter(int ms)
    {
        ticked = false;
        timer = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ticked = true;
            ticker();
        });
    }
    void TearDown() override
    {
        if (timer.joinable())
            timer.join();
        Rules::TearDown();
    }
};

// A slow frame saw three ticks: the next wait returns at once and drops
// them all, and the frame after that waits for a tick of its own, though
// the timer posted three times.
TEST_F(Wait, SurplusTicksAreDroppedAndTheNextFrameWaits)
{
    for (int i = 0; i < 3; i++)
        ticker();
    waitfortick();
    EXPECT_EQ(ticks, 0);

    tickafter(80);
    waitfortick();
    EXPECT_TRUE(ticked) << "a frame ran without a tick of its own";
    EXPECT_EQ(ticks, 0);
}

// Each tick lets exactly one frame through.
TEST_F(Wait, OneFramePerTick)
{
    for (int frame = 0; frame < 3; frame++) {
        tickafter(30);
        waitfortick();
        EXPECT_TRUE(ticked) << "frame " << frame;
        timer.join();
    }
}

// The wait sleeps: a third of a second without a tick costs its thread
// next to no processor time (a wait that spins spends all of it), and the
// wait is over as soon as the tick comes.
TEST_F(Wait, SleepsUntilTheTick)
{
    tickafter(300);
    double cpu = threadcpums();
    waitfortick();
    Clock::time_point woke = Clock::now();
    cpu = threadcpums() - cpu;
    EXPECT_TRUE(ticked);
    EXPECT_LT(cpu, 30.0) << "ms of processor time spent waiting 300 ms";

    // The quickest of five wakes, so that one busy moment of the machine
    // does not count against it.
    timer.join();
    double quickest = 1e9;
    for (int i = 0; i < 5; i++) {
        Clock::time_point tick;
        std::thread t([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            tick = Clock::now();
            ticker();
        });
        waitfortick();
        woke = Clock::now();
        t.join();
        quickest = std::min(quickest, std::chrono::duration<double, std::milli>(woke - tick).count());
    }
    EXPECT_LT(quickest, 5.0) << "ms from the tick to the end of the wait";
}
