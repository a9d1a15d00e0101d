#pragma once

#include "json/RapidJson.h"

#include <string>

namespace oem_ui_process {

// The device engine's requests to the application's own engine, one
// operation per request message. They run on the channel's worker thread
// while the engine process waits for the answer.
class engine_oem_qven_device_ipc_callback {
public:
    virtual ~engine_oem_qven_device_ipc_callback();

    virtual bool is_present() = 0;
    virtual void configure(const SharedConstJsonDocument& ptrjsConfig) = 0;
    virtual void send_command(const std::string& strCommand) = 0;
    virtual bool send_query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) = 0;
    virtual void get_storage_dir(std::string& strStorageDir) = 0;
    virtual void load(const std::string& strStorageName) = 0;
    virtual void save(const std::string& strStorageName) = 0;
    virtual void recall(const std::string& strStorageName, const std::string& strPath) = 0;
    virtual void store(const std::string& strStorageName, const std::string& strPath) = 0;
    virtual void delete_storage(const std::string& strStorageName) = 0;
    virtual void reset_to_factory() = 0;
    virtual bool get_ios(const SharedJsonDocument& ptrjsConfig) = 0;
};

} // namespace oem_ui_process
