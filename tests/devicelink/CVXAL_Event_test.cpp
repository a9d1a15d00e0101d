#include "devicelink/local/CVXAL_Event.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <semaphore.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// A named event whose name belongs to this test process alone and is removed
// however the test ends.
class NamedEvent {
public:
    NamedEvent()
        : m_Name("/qt" + std::to_string(getpid()) + "_event")
    {
        CVXAL_Event::Remove(m_Name.c_str());
        m_pEvent = CVXAL_Event::CreateNamed(m_Name.c_str());
    }
    ~NamedEvent() { CVXAL_Event::Remove(m_Name.c_str()); }

    CVXAL_Event* Get() const { return m_pEvent.get(); }
    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
    std::unique_ptr<CVXAL_Event> m_pEvent;
};

TEST(CVXAL_Event, SetTwiceIsConsumedByOneWait)
{
    NamedEvent named;
    ASSERT_TRUE(named.Get());
    const std::unique_ptr<CVXAL_Event> unnamed = CVXAL_Event::CreateUnnamed();
    ASSERT_TRUE(unnamed);

    for (CVXAL_Event* event : {named.Get(), unnamed.get()}) {
        EXPECT_EQ(event->Wait(0), CVXAL_Event::EWait::Timeout);
        EXPECT_TRUE(event->Set());
        EXPECT_TRUE(event->Set());
        EXPECT_EQ(event->Wait(CVXAL_Event::kInfinite), CVXAL_Event::EWait::Signalled);
        EXPECT_FALSE(event->TryWait());
        EXPECT_TRUE(event->Set());
        EXPECT_TRUE(event->TryWait());
        EXPECT_EQ(event->Wait(0), CVXAL_Event::EWait::Timeout);
    }
}

TEST(CVXAL_Event, CountsPostedByAnotherSetterCollapseOnWait)
{
    NamedEvent named;
    ASSERT_TRUE(named.Get());
    // A peer that posts the semaphore plainly, once per set.
    sem_t* peer = sem_open(named.Name().c_str(), 0);
    ASSERT_NE(peer, SEM_FAILED);
    sem_post(peer);
    sem_post(peer);
    sem_post(peer);
    sem_close(peer);

    EXPECT_EQ(named.Get()->Wait(1000), CVXAL_Event::EWait::Signalled);
    EXPECT_FALSE(named.Get()->TryWait());
}

// Set before the wait, from another thread during it, and never: the spin ends in
// the ordinary wait, with its deadline and the collapse of counts.
TEST(CVXAL_Event, SpinThenWaitEndsInTheOrdinaryWait)
{
    const std::unique_ptr<CVXAL_Event> event = CVXAL_Event::CreateUnnamed();
    ASSERT_TRUE(event);
    constexpr unsigned kSpinNs = 30000;

    EXPECT_TRUE(event->Set());
    EXPECT_TRUE(event->Set());
    EXPECT_EQ(event->SpinThenWaitUntil(CVXAL_Event::DeadlineAfter(0), kSpinNs), CVXAL_Event::EWait::Signalled);
    EXPECT_FALSE(event->TryWait());

    EXPECT_EQ(event->SpinThenWaitUntil(CVXAL_Event::DeadlineAfter(20), kSpinNs), CVXAL_Event::EWait::Timeout);

    // Set from another thread, caught by the spin or by the sleep that
    // follows it, whichever the scheduler makes it: the waiter gets it once.
    for (const unsigned spinNs : {0u, kSpinNs, 5000000u}) {
        std::thread setter([&] { event->Set(); });
        EXPECT_EQ(event->SpinThenWaitUntil(CVXAL_Event::DeadlineAfter(10000), spinNs),
                  CVXAL_Event::EWait::Signalled)
            << spinNs;
        setter.join();
        EXPECT_FALSE(event->TryWait()) << spinNs;
    }
}

TEST(CVXAL_Event, NamesAreCreatedOnceAndOpenedOnlyWhenPresent)
{
    NamedEvent named;
    ASSERT_TRUE(named.Get());
    EXPECT_FALSE(CVXAL_Event::CreateNamed(named.Name().c_str()));
    const std::unique_ptr<CVXAL_Event> opened = CVXAL_Event::OpenNamed(named.Name().c_str());
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->Set());
    EXPECT_TRUE(named.Get()->TryWait());

    EXPECT_TRUE(CVXAL_Event::Remove(named.Name().c_str()));
    EXPECT_TRUE(CVXAL_Event::Remove(named.Name().c_str()));
    EXPECT_FALSE(CVXAL_Event::OpenNamed(named.Name().c_str()));
}

} // namespace
