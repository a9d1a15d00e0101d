#include "devicelink/remote/io_service_helper.h"

#include "json/TraceLog.h"

#include <pthread.h>

io_service_helper::io_service_helper(std::size_t thread_count, const std::string& name)
    : m_work(boost::asio::make_work_guard(m_io))
{
    const std::string threadName = (name.empty() ? std::string("httprtsp-io") : name).substr(0, 15);
    if (thread_count == 0)
        thread_count = 1;
    for (std::size_t i = 0; i < thread_count; ++i) {
        m_threads.emplace_back([this] {
            // A handler's exception must not end the process: it is traced and
            // the thread goes on serving the others.
            for (;;) {
                try {
                    m_io.run();
                    return;
                } catch (const std::exception& e) {
                    TRACE(3, "io_service_helper: %s\n", e.what());
                }
            }
        });
        pthread_setname_np(m_threads.back().native_handle(), threadName.c_str());
    }
}

io_service_helper::~io_service_helper()
{
    m_work.reset();
    m_io.stop();
    for (std::thread& t : m_threads) {
        if (t.joinable())
            t.join();
    }
}
