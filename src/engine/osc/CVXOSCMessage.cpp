#include "engine/osc/CVXOSCMessage.h"

#include "engine/osc/CVXOSCBlob.h"
#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCTimeTag.h"
#include "engine/osc/OSCBytes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace oem_ui_process::music_engine {

namespace {

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

// Blanks separate tokens except inside quotes; the quotes stay in the token.
std::vector<std::string> Tokens(const char* text)
{
    std::vector<std::string> tokens;
    std::string token;
    bool bSingle = false;
    bool bDouble = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '\'')
            bSingle = !bSingle;
        else if (*p == '"')
            bDouble = !bDouble;
        if (*p == ' ' && !bSingle && !bDouble) {
            if (!token.empty())
                tokens.push_back(std::move(token));
            token.clear();
            continue;
        }
        token.push_back(*p);
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    return tokens;
}

std::unique_ptr<CVXOSCData> ArgumentForToken(const std::string& token)
{
    if (std::any_of(token.begin(), token.end(), IsQuote))
        return std::make_unique<CVXOSCString>();
    const auto digits = std::count_if(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::count(token.begin(), token.end(), '.');
    const auto minuses = std::count(token.begin(), token.end(), '-');
    const auto length = static_cast<std::ptrdiff_t>(token.size());
    if (digits == length)
        return std::make_unique<CVXOSCInt32>();
    if (points == 1 && minuses <= 1 && digits + points + minuses == length)
        return std::make_unique<CVXOSCFloat32>();
    return std::make_unique<CVXOSCString>();
}

} // namespace

void CVXOSCMessage::AddArgument(std::unique_ptr<CVXOSCData> argument)
{
    m_arguments.emplace_back(argument.release(), osc_arena::Deleter{false});
}

void CVXOSCMessage::ClearArguments()
{
    m_arguments.clear();
}

CVXOSCMessage::ArgumentPointer CVXOSCMessage::MakeArgument(char tag)
{
    switch (tag) {
    case 'b': return osc_arena::Make<CVXOSCData, CVXOSCBlob>(m_pArena, m_pArena);
    case 'f': return osc_arena::Make<CVXOSCData, CVXOSCFloat32>(m_pArena);
    case 'i': return osc_arena::Make<CVXOSCData, CVXOSCInt32>(m_pArena);
    case 's': return osc_arena::Make<CVXOSCData, CVXOSCString>(m_pArena, m_pArena);
    case 't': return osc_arena::Make<CVXOSCData, CVXOSCTimeTag>(m_pArena);
    default: return {};
    }
}

CVXOSCMessage::CVXOSCMessage() = default;

CVXOSCMessage::CVXOSCMessage(CVXOSCArena* pArena)
    : m_pArena(pArena)
    , m_address(pArena)
    , m_arguments(osc_arena::Resource(pArena))
{
}

CVXOSCMessage::CVXOSCMessage(const CVXOSCMessage& other)
    : CVXOSCPacketContent(other)
    , m_address(other.m_address)
{
    for (const ArgumentPointer& argument : other.m_arguments)
        AddArgument(argument->Clone());
}

CVXOSCMessage& CVXOSCMessage::operator=(const CVXOSCMessage& other)
{
    if (this != &other) {
        // The copy's arguments are all on the heap: they can change owner.
        CVXOSCMessage copy(other);
        ClearArguments();
        m_address = std::move(copy.m_address);
        m_arguments = std::move(copy.m_arguments);
    }
    return *this;
}

CVXOSCMessage::~CVXOSCMessage() = default;

std::string CVXOSCMessage::GetAddress() const
{
    std::string address(m_address.GetValue());
    // ASCII only: the C locale's rule, whatever the process's locale is.
    for (char& c : address) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return address;
}

int CVXOSCMessage::SplitAddress(std::vector<std::string>& parts, bool bLowerCase) const
{
    const std::string address = bLowerCase ? GetAddress() : std::string(m_address.GetValue());
    if (address.empty() || address[0] != '/')
        return -1;
    int count = 0;
    std::size_t start = 1;
    while (start < address.size()) {
        const std::size_t slash = address.find('/', start);
        const std::size_t end = slash == std::string::npos ? address.size() : slash;
        parts.push_back(address.substr(start, end - start));
        ++count;
        start = end + 1;
    }
    return count;
}

std::string CVXOSCMessage::GetTypeTagString() const
{
    std::string tags = ",";
    for (const ArgumentPointer& argument : m_arguments)
        tags.push_back(argument->GetTypeTag());
    return tags;
}

bool CVXOSCMessage::FromText(const char* text)
{
    if (!text || text[0] != '/')
        return false;
    const std::vector<std::string> tokens = Tokens(text);
    if (tokens.empty())
        return false;
    m_address.SetValue(tokens[0]);
    ClearArguments();
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::unique_ptr<CVXOSCData> argument = ArgumentForToken(tokens[i]);
        if (!argument->FromText(tokens[i].c_str()))
            return false;
        AddArgument(std::move(argument));
    }
    return true;
}

std::string CVXOSCMessage::ToText() const
{
    std::string text(m_address.GetValue());
    for (const ArgumentPointer& argument : m_arguments)
        text += " " + argument->ToText();
    return text;
}

int CVXOSCMessage::GetSize() const
{
    int size = m_address.GetSize() + osc_bytes::Padded(static_cast<int>(m_arguments.size()) + 2);
    for (const ArgumentPointer& argument : m_arguments)
        size += argument->GetSize();
    return size;
}

bool CVXOSCMessage::Encode(char* pBuffer, int capacity, int* pWritten) const
{
    const int size = GetSize();
    if (!pBuffer || capacity < size)
        return false;
    int position = osc_bytes::PutString(pBuffer, m_address.GetValue());
    position += osc_bytes::PutString(pBuffer + position, GetTypeTagString());
    for (const ArgumentPointer& argument : m_arguments) {
        int written = 0;
        if (!argument->Encode(pBuffer + position, capacity - position, &written))
            return false;
        position += written;
    }
    if (pWritten)
        *pWritten = position;
    return true;
}

bool CVXOSCMessage::Decode(const char* pData, int length, int* pConsumed)
{
    if (!pData || length < 1 || pData[0] != '/')
        return false;
    ClearArguments();
    int position = 0;
    if (!m_address.Decode(pData, length, &position)) {
        m_address.SetValue({});
        return false;
    }
    if (position < length && pData[position] == ',') {
        int tagsLength = 0;
        const int tagsSize = osc_bytes::PaddedStringSize(pData + position, length - position, &tagsLength);
        if (tagsSize < 0)
            return false;
        // After the ",".
        const std::string_view tags(pData + position + 1, static_cast<std::size_t>(tagsLength - 1));
        position += tagsSize;
        m_arguments.reserve(tags.size());
        for (const char tag : tags) {
            ArgumentPointer argument = MakeArgument(tag);
            int consumed = 0;
            if (!argument || !argument->Decode(pData + position, length - position, &consumed))
                return false;
            m_arguments.push_back(std::move(argument));
            position += consumed;
        }
    }
    if (pConsumed)
        *pConsumed = position;
    return true;
}

std::string CVXOSCMessage::Dump() const
{
    std::string text = "//////// VXOSCMessage\n";
    text += "Encoded Size   : " + std::to_string(GetSize()) + "\n";
    text += "Address Pattern: ";
    text += m_address.GetValue();
    text += "\n";
    text += "Type Tag String: " + GetTypeTagString() + "\n";
    text += "Arguments      : (" + std::to_string(m_arguments.size()) + ")\n";
    for (const ArgumentPointer& argument : m_arguments)
        text += argument->Dump();
    return text + "VXOSCMessage ////////\n";
}

std::string CVXOSCMessage::ToShortString() const
{
    std::string text = "VXOSCMessage  : " + std::to_string(GetSize()) + " bytes: ";
    text += m_address.GetValue();
    text += " " + GetTypeTagString() + " ";
    for (const ArgumentPointer& argument : m_arguments)
        text += argument->ToShortString() + " ";
    return text + "\n";
}

} // namespace oem_ui_process::music_engine
