#pragma once

// The collection of the mixer model's elements of one kind, in creation
// order. Elements come only through Add and go only all together through
// RemoveAll or Clear; destroying a collection clears it.
//
// TElement derives from CMixerElement and provides
//   TElement(std::string path, std::int32_t id, std::weak_ptr<CMixer>, creation values...)
//   void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator&) const
//   void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
//                     const SharedJsonDocument& publishList, CChangeSet& changeSet)

#include "mixer/CChangeSet.h"
#include "mixer/CMixerCollectionBase.h"

#include "json/CBoundedArrayWalk.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/RapidJson.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace oem_ui_process::music_engine {

template <typename TElement>
class CMixerCollection : public CMixerCollectionBase {
public:
    using ElementPointer = std::shared_ptr<TElement>;

    ~CMixerCollection() override { Clear(); }

    // The first element with that id, in creation order.
    ElementPointer Find(std::int32_t id) const
    {
        for (const ElementPointer& element : m_elements) {
            if (element->GetId() == id)
                return element;
        }
        return {};
    }

    std::size_t GetCount() const { return m_elements.size(); }
    // Empty beyond the last element.
    ElementPointer GetAt(std::size_t index) const { return index < m_elements.size() ? m_elements[index] : nullptr; }
    const std::vector<ElementPointer>& GetElements() const { return m_elements; }

    // Detaches and drops every element; true when there were any.
    bool RemoveAll(CChangeSet& changeSet)
    {
        const CMixerCollectionBase::SDescription& description = GetDescription();
        // Detaching may reach other elements; walk a copy so that nothing
        // it does can disturb the walk.
        const std::vector<ElementPointer> elements = m_elements;
        for (const ElementPointer& element : elements) {
            element->Detach();
            changeSet.Add(description.removedKind, element->GetId());
        }
        const bool bHeld = !elements.empty();
        changeSet.Add(description.changedKind, bHeld ? 1 : 0);
        m_elements.clear();
        return bHeld;
    }

    void Clear()
    {
        CChangeSet discarded;
        RemoveAll(discarded);
    }

    // Appends each element's object, in creation order.
    void ToJson(bool bStorage, JsonValue& array, MemoryPoolAllocator& allocator) const
    {
        if (!array.IsArray())
            array.SetArray();
        for (const ElementPointer& element : m_elements) {
            JsonValue object(rapidjson::kObjectType);
            element->ToJson(bStorage, object, allocator);
            array.PushBack(object, allocator);
        }
    }

    // A change relative to the collection's path: the empty path with an
    // array of element objects, or a path that begins with an element's id
    // filter or index. The array is taken up to as many entries as the
    // collection holds (CBoundedArrayWalk).
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet)
    {
        if (path.empty()) {
            if (!value.IsArray()) {
                TraceNotAnArray();
                return;
            }
            CBoundedArrayWalk walk(value, m_elements.size());
            for (rapidjson::SizeType i = 0; i < walk.GetCount(); ++i) {
                const JsonValue& entry = value[i];
                // Quietly, an entry that is not an object is refused here:
                // every member test of the element would trace it and it
                // would change nothing.
                if (walk.IsQuiet() && !entry.IsObject()) {
                    walk.Refuse();
                    continue;
                }
                const std::int32_t id = ReadEntryId(entry, walk.IsQuiet());
                if (const ElementPointer element = FindEntry(id))
                    element->UpdateByPath(bStorage, std::string_view(), entry, publishList, changeSet);
                else if (walk.IsQuiet())
                    walk.Refuse();
                else
                    TraceMissing(id);
            }
            walk.Finish(GetPath().c_str());
            return;
        }
        const SElementAddress address = LocateElement(path);
        if (address.form == SElementAddress::None || !address.bValid)
            return;
        ElementPointer element;
        if (address.form == SElementAddress::ById)
            element = Find(address.number);
        else
            element = GetAt(static_cast<std::size_t>(address.number));
        if (element)
            element->UpdateByPath(bStorage, address.remainder, value, publishList, changeSet);
    }

protected:
    CMixerCollection(std::string path, const std::shared_ptr<CMixer>& mixer, const SDescription& description)
        : CMixerCollectionBase(std::move(path), mixer, description)
    {
    }

    // The element that an entry of the array form names by its "id".
    virtual ElementPointer FindEntry(std::int32_t id) const { return Find(id); }

    // The common steps of every Add: the id checked, the element created
    // with its path, the collection's mixer and its creation values, taken
    // in, completed and recorded.
    template <typename... CreationValues>
    ElementPointer AddElement(std::int32_t id, CChangeSet& changeSet, CreationValues&&... values)
    {
        if (!IsNewId(id))
            return {};
        const ElementPointer element = CreateElement(id, std::forward<CreationValues>(values)...);
        if (!element || !AppendElements({element})) {
            TraceCreationFailure();
            return {};
        }
        element->Complete();
        RecordAdded(changeSet, id);
        return element;
    }

    // False, with the trace, for a negative id or one already present.
    bool IsNewId(std::int32_t id) const
    {
        if (id < 0) {
            TraceInvalidId();
            return false;
        }
        if (Find(id)) {
            TraceIdPresent();
            return false;
        }
        return true;
    }

    // A new element that the collection does not hold yet; empty when it
    // cannot be made.
    template <typename... CreationValues>
    ElementPointer CreateElement(std::int32_t id, CreationValues&&... values) const
    {
        try {
            return std::make_shared<TElement>(ElementPath(id), id, GetMixerLink(),
                                              std::forward<CreationValues>(values)...);
        } catch (const std::bad_alloc&) {
            return {};
        }
    }

    // Appends all of them or, when there is no room, none.
    bool AppendElements(std::initializer_list<ElementPointer> elements)
    {
        try {
            m_elements.reserve(m_elements.size() + elements.size());
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (const ElementPointer& element : elements)
            m_elements.push_back(element);
        return true;
    }

    // Drops the elements the predicate picks, keeping the order of the
    // others; nothing is detached or recorded. Answers how many went.
    template <typename Predicate>
    std::size_t RemoveElementsIf(Predicate picked)
    {
        const std::size_t before = m_elements.size();
        m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(), picked), m_elements.end());
        return before - m_elements.size();
    }

    // -1 under the changed kind, then the id under the added kind.
    void RecordAdded(CChangeSet& changeSet, std::int32_t id) const
    {
        const CMixerCollectionBase::SDescription& description = GetDescription();
        changeSet.Add(description.changedKind, -1);
        changeSet.Add(description.addedKind, id);
    }

private:
    std::vector<ElementPointer> m_elements;
};

} // namespace oem_ui_process::music_engine
