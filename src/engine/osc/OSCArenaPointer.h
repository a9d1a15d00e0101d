#pragma once

// Where decoded OSC objects live. A packet decodes its messages, bundles
// and arguments into an arena of its own, so that a datagram costs few or
// no heap allocations. Objects made by hand have no arena and live on the
// heap.

#include "engine/osc/CVXOSCArena.h"

#include <memory>
#include <memory_resource>
#include <new>
#include <utility>

namespace oem_ui_process::music_engine::osc_arena {

// Deletes what was made on the heap; only destroys what lives in an arena,
// whose memory goes with the arena.
struct Deleter {
    bool bInArena = false;

    template <typename T>
    void operator()(T* pObject) const
    {
        if (bInArena)
            pObject->~T();
        else
            delete pObject;
    }
};

template <typename T>
using Pointer = std::unique_ptr<T, Deleter>;

// A new T, in the arena when there is one (the arena must outlive it),
// otherwise on the heap.
template <typename Base, typename T, typename... Args>
Pointer<Base> Make(CVXOSCArena* pArena, Args&&... args)
{
    if (!pArena)
        return Pointer<Base>(new T(std::forward<Args>(args)...), Deleter{false});
    void* pMemory = pArena->Allocate(sizeof(T), alignof(T));
    return Pointer<Base>(new (pMemory) T(std::forward<Args>(args)...), Deleter{true});
}

// The memory of an object's containers: the arena, or the heap.
inline std::pmr::memory_resource* Resource(CVXOSCArena* pArena)
{
    if (pArena)
        return pArena;
    return std::pmr::new_delete_resource();
}

} // namespace oem_ui_process::music_engine::osc_arena
