// The brake between the local channel's worker and the main thread: the
// worker goes on only while few deliveries wait, counted until the main
// thread has got past them.

#include "devicelink/local/CDeliveryGate.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using oem_ui_process::CDeliveryGate;

TEST(DeliveryGate, HoldsTheWorkerUntilTheMainThreadCatchesUp)
{
    QObject receiver;
    // No patience: a wait that would block answers false at once.
    CDeliveryGate gate(2, std::chrono::milliseconds(0));
    // The worker's side runs on a thread of its own, as on the channel.
    const auto worker = [&gate, &receiver](int deliveries) {
        bool entered = true;
        std::thread([&] {
            for (int n = 0; n < deliveries; ++n) {
                entered = gate.Enter() && entered;
                gate.Queued(&receiver);
            }
        }).join();
        return entered;
    };
    EXPECT_TRUE(worker(2));
    EXPECT_EQ(gate.Pending(), 2u);
    EXPECT_FALSE(worker(1)) << "a third delivery waits while two are pending";

    // The main thread handles what it was sent, markers included.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(gate.Pending(), 0u);
    EXPECT_TRUE(worker(2));

    // Opened for closing: nobody is held back any more, however far behind.
    gate.Open();
    EXPECT_TRUE(worker(5));
    gate.Shut();
    EXPECT_FALSE(worker(1));
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(gate.Pending(), 0u);
}

} // namespace
