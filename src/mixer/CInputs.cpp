#include "mixer/CInputs.h"

#include <limits>

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kInputsDescription = {
    EMCK_input_added, EMCK_input_removed, EMCK_inputs_changed, "Unable to create input\n", "Input"};

} // namespace

CInputs::CInputs(std::string path, const std::shared_ptr<CMixer>& mixer)
    : CMixerCollection<CInput>(std::move(path), mixer, kInputsDescription)
{
}

CInputs::~CInputs() = default;

std::shared_ptr<CInput> CInputs::Add(std::int32_t id, std::int32_t type, std::int32_t channel,
                                     std::int32_t matrixRow, CChangeSet& changeSet)
{
    return AddElement(id, changeSet, type, channel, matrixRow);
}

CInputs::InputPair CInputs::AddPair(std::int32_t id, std::int32_t type, std::int32_t channel,
                                    std::int32_t matrixRow, CChangeSet& changeSet)
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // The right input's id must exist as a number as well.
    if (id == kLargest) {
        TraceInvalidId();
        return {};
    }
    if (!IsNewId(id) || !IsNewId(id + 1))
        return {};
    const auto next = [](std::int32_t number) { return number == kLargest ? number : number + 1; };
    const std::shared_ptr<CInput> left = CreateElement(id, type, channel, matrixRow);
    const std::shared_ptr<CInput> right = left ? CreateElement(id + 1, type, next(channel), next(matrixRow)) : nullptr;
    if (!right || !AppendElements({left, right})) {
        TraceCreationFailure();
        return {};
    }
    left->Complete();
    right->Complete();
    CInput::Link(left, right, true);
    RecordAdded(changeSet, id);
    RecordAdded(changeSet, id + 1);
    return {left, right};
}

} // namespace oem_ui_process::music_engine
