#include "engine/CRotaryState.h"

#include "engine/CRotaryConfig.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

namespace Navigator {

bool CRotaryState::ReadJson(const JsonValue& document)
{
    bool bChanged = false;
    if (const JsonMember* control = JsonLocateMember(document, "control")) {
        if (const JsonMember* main = JsonLocateMember(control->value, "main"))
            bChanged = m_main.ReadJson(main->value) || bChanged;
        if (const JsonMember* alternate = JsonLocateMember(control->value, "alternate"))
            bChanged = m_alternate.ReadJson(alternate->value) || bChanged;
    }
    if (const JsonMember* mode = JsonLocateMember(document, "mode")) {
        const int iMode = JsonReadInt32(mode->value);
        if (iMode != m_mode) {
            m_mode = iMode == kRotaryRelease ? MainOrNone() : iMode;
            bChanged = true;
        }
    }
    return bChanged;
}

void CRotaryState::ToJson(JsonValue& target, MemoryPoolAllocator& allocator) const
{
    target.SetObject();
    JsonAddIntMember(target, "mode", m_mode, allocator);
    JsonValue control(rapidjson::kObjectType);
    JsonValue main;
    m_main.ToJson(main, allocator);
    control.AddMember(rapidjson::StringRef("main"), main, allocator);
    JsonValue alternate;
    m_alternate.ToJson(alternate, allocator);
    control.AddMember(rapidjson::StringRef("alternate"), alternate, allocator);
    target.AddMember(rapidjson::StringRef("control"), control, allocator);
}

CControlSet* CRotaryState::SetInUse()
{
    return const_cast<CControlSet*>(static_cast<const CRotaryState*>(this)->SetInUse());
}

const CControlSet* CRotaryState::SetInUse() const
{
    switch (m_mode) {
    case kRotaryMain:
        return &m_main;
    case kRotaryAlternate:
    case kRotaryAlternateTimeout:
    case kRotaryAlternateSticky:
        return &m_alternate;
    default:
        return nullptr;
    }
}

int CRotaryState::MainOrNone() const
{
    return m_main.IsValid() ? kRotaryMain : kRotaryNone;
}

} // namespace Navigator
