#pragma once

// A pool of I/O threads running one asio I/O context; the HTTP clients of a
// device run their socket work on it. The threads run until the helper is
// destroyed, also while no work is queued. The helper must outlive every
// client made on it.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

class io_service_helper {
public:
    // At least one thread; `name` names the threads (cut to the system's 15
    // characters), "httprtsp-io" when empty.
    io_service_helper(std::size_t thread_count, const std::string& name);
    ~io_service_helper();
    io_service_helper(const io_service_helper&) = delete;
    io_service_helper& operator=(const io_service_helper&) = delete;

    boost::asio::io_context& io_context() { return m_io; }

private:
    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    std::vector<std::thread> m_threads;
};
