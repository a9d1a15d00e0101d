#include "shell/CLocalLoops.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Navigator {

namespace {

// In the order in which the loops were opened: a loop opened inside
// another ends first.
std::vector<CLocalLoops::Scope*>& OpenScopes()
{
    static std::vector<CLocalLoops::Scope*> s_scopes;
    return s_scopes;
}

} // namespace

CLocalLoops::Scope::Scope(std::function<void()> fnCancel)
    : m_fnCancel(std::move(fnCancel))
{
    OpenScopes().push_back(this);
}

CLocalLoops::Scope::~Scope()
{
    std::vector<Scope*>& scopes = OpenScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

void CLocalLoops::CancelAll()
{
    // A cancel may open or close another scope: each one still open is
    // looked up again before it is called.
    const std::vector<Scope*> scopes = OpenScopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        const std::vector<Scope*>& open = OpenScopes();
        if (std::find(open.begin(), open.end(), *it) != open.end() && (*it)->m_fnCancel)
            (*it)->m_fnCancel();
    }
}

int CLocalLoops::Count()
{
    return static_cast<int>(OpenScopes().size());
}

} // namespace Navigator
