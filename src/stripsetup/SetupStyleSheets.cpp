#include "stripsetup/SetupStyleSheets.h"

#include "shell/CQuarnaMusic_Defs.h"

namespace Navigator::Music_MoveStripsWidget_private {

namespace {

const Quarna_Defs::CQuarnaMusic_Defs* SetupMusicDefs()
{
    return dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs);
}

} // namespace

QString SetupDisableStyleSheet(int nPx)
{
    const auto* pDefs = SetupMusicDefs();
    return pDefs ? pDefs->GetStripsSetupDisableStyleSheet(nPx) : QString();
}

QString SetupEnableStyleSheet(int nPx)
{
    const auto* pDefs = SetupMusicDefs();
    return pDefs ? pDefs->GetStripsSetupEnableStyleSheet(nPx) : QString();
}

QString SetupMoveStyleSheet(int nPx)
{
    const auto* pDefs = SetupMusicDefs();
    return pDefs ? pDefs->GetStripsSetupMoveStyleSheet(nPx) : QString();
}

QString SetupCheckedStyleSheet(int nPx)
{
    const auto* pDefs = SetupMusicDefs();
    return pDefs ? pDefs->GetStripsSetupCheckedStyleSheet(nPx) : QString();
}

} // namespace Navigator::Music_MoveStripsWidget_private
