#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process::music_engine {

class CMixer;

// The frame of every element of the mixer model: created only through a
// shared pointer, it lives at a fixed JSON path with an id unique within its
// collection, and knows the mixer that owns its collection.
//
// The link to the mixer is weak: the mixer owns its collections and they own
// their elements, so a strong link back would keep the whole model alive
// after the engine lets the mixer go.
class CMixerElement : public std::enable_shared_from_this<CMixerElement> {
public:
    CMixerElement(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer);
    virtual ~CMixerElement();
    CMixerElement(const CMixerElement&) = delete;
    CMixerElement& operator=(const CMixerElement&) = delete;

    const std::string& GetPath() const { return m_path; }
    std::int32_t GetId() const { return m_id; }
    // Empty once the mixer is gone.
    std::shared_ptr<CMixer> GetMixer() const { return m_mixer.lock(); }

    // Runs once, right after the collection has taken the element; builds
    // the parts that need the element's own shared pointer.
    virtual void Complete();
    // Runs when the collection lets the element go: drops whatever the
    // element holds of other elements and of the device.
    virtual void Detach();

protected:
    template <typename TElement>
    std::shared_ptr<TElement> SharedFromThisAs()
    {
        return std::static_pointer_cast<TElement>(shared_from_this());
    }

private:
    const std::string m_path;
    const std::int32_t m_id;
    std::weak_ptr<CMixer> m_mixer;
};

} // namespace oem_ui_process::music_engine
