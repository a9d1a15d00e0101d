#include "shell/CLocalLoops.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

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

// What DeleteLater holds. Bounded by the objects that exist: an entry whose
// object has gone is dropped at each addition.
std::vector<QPointer<QObject>>& Pending()
{
    static std::vector<QPointer<QObject>> s_pending;
    return s_pending;
}

bool s_bSweepPosted = false;

void DropGone()
{
    std::vector<QPointer<QObject>>& pending = Pending();
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](const QPointer<QObject>& p) { return p.isNull(); }),
                  pending.end());
}

void Sweep()
{
    s_bSweepPosted = false;
    // A loop opened since the sweep was posted holds its opener again; its
    // own end posts the next sweep.
    if (!OpenScopes().empty())
        return;
    std::vector<QPointer<QObject>> pending;
    pending.swap(Pending());
    // In the order given: a parent handed in before its child takes the
    // child along, which the pointer then shows.
    for (const QPointer<QObject>& pObject : pending)
        delete pObject.data();
}

// Posted rather than run: the last scope ends inside its opener, which is
// still on the stack until control is back in the event loop. Posted even
// with nothing held, so that what the opener deletes on its way out waits
// as well.
void PostSweep()
{
    if (s_bSweepPosted || !QCoreApplication::instance())
        return;
    s_bSweepPosted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Sweep, Qt::QueuedConnection);
}

} // namespace

CLocalLoops::Scope::Scope(std::function<void()> fnCancel, QObject* pOpener)
    : m_fnCancel(std::move(fnCancel)), m_pOpener(pOpener)
{
    OpenScopes().push_back(this);
}

CLocalLoops::Scope::~Scope()
{
    std::vector<Scope*>& scopes = OpenScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
    if (scopes.empty())
        PostSweep();
}

void CLocalLoops::CancelAll()
{
    Cancel([](const Scope&) { return true; });
}

void CLocalLoops::CancelWithin(const QObject* pAncestor)
{
    if (!pAncestor)
        return;
    Cancel([pAncestor](const Scope& scope) {
        for (const QObject* p = scope.m_pOpener.data(); p; p = p->parent()) {
            if (p == pAncestor)
                return true;
        }
        return false;
    });
}

void CLocalLoops::Cancel(const std::function<bool(const Scope&)>& fnWhich)
{
    // A cancel may open or close another scope: each one still open is
    // looked up again before it is called.
    const std::vector<Scope*> scopes = OpenScopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        const std::vector<Scope*>& open = OpenScopes();
        if (std::find(open.begin(), open.end(), *it) == open.end() || !fnWhich(**it))
            continue;
        (*it)->m_bCancelled = true;
        if ((*it)->m_fnCancel)
            (*it)->m_fnCancel();
    }
}

int CLocalLoops::Count()
{
    return static_cast<int>(OpenScopes().size());
}

void CLocalLoops::DeleteLater(QObject* pObject)
{
    if (!pObject)
        return;
    if (OpenScopes().empty() && !s_bSweepPosted) {
        delete pObject;
        return;
    }
    CancelWithin(pObject);
    if (auto* pWidget = qobject_cast<QWidget*>(pObject))
        pWidget->hide();
    DropGone();
    Pending().emplace_back(pObject);
}

int CLocalLoops::PendingDeletes()
{
    DropGone();
    return static_cast<int>(Pending().size());
}

} // namespace Navigator
