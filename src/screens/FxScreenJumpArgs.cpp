#include "FxScreenJumpArgs.h"

#include "shell/CQuarnaMusic_Defs.h"

#include <QRegularExpression>

#include <utility>

namespace Navigator {

namespace {

constexpr char kMonitorClass[] = "CMusic_MonitorWidget";
constexpr char kMonitorTitle[] = "Monitor";
constexpr char kEqClass[] = "CQuarna_EQWidget";
constexpr char kDynClass[] = "CQuarna_DynWidget";
constexpr char kRevClass[] = "CQuarna_RevWidget";

FxScreenJumpArgs::CreatorFactory& LeftFactory()
{
    static FxScreenJumpArgs::CreatorFactory factory;
    return factory;
}

FxScreenJumpArgs::CreatorFactory& RightFactory()
{
    static FxScreenJumpArgs::CreatorFactory factory;
    return factory;
}

// QString::arg warns on a text without markers; the templates have one.
QString ReplaceLowestMarker(const QString& qsText, int iValue)
{
    static const QRegularExpression marker(QStringLiteral("%[0-9]"));
    if (!qsText.contains(marker))
        return qsText;
    return qsText.arg(iValue);
}

} // namespace

FxScreenJumpArgs::FxScreenJumpArgs(const QList<QVariant>& listArguments)
{
    const auto at = [&listArguments](int i) { return listArguments.value(i); };
    m_iId = at(kId).toInt();
    m_iSendId = at(kSendId).toInt();
    m_bDarkColours = at(kDarkColours).toBool();
    m_qsPathTemplate = at(kPathTemplate).toString();
    m_qsMetersPath = at(kMetersPath).toString();
    m_qsBackClass = at(kBackClass).toString();
    if (listArguments.size() > kBackTitle)
        m_qsBackTitle = at(kBackTitle).toString();
    m_ptrLeftCreator = CreatorFromVariant(at(kLeftCreator));
    m_ptrRightCreator = CreatorFromVariant(at(kRightCreator));
    m_qsMenuStyle = at(kMenuStyle).toString();
}

QString FxScreenJumpArgs::BlockPath() const
{
    return BlockPath(m_qsPathTemplate, m_iId, m_iSendId);
}

QString FxScreenJumpArgs::BlockPath(const QString& qsTemplate, int iFirst, int iSecond)
{
    return ReplaceLowestMarker(ReplaceLowestMarker(qsTemplate, iFirst), iSecond);
}

QList<QVariant> FxScreenJumpArgs::ToList(bool bWithMenuStyle) const
{
    QList<QVariant> list{m_iId,
                         m_iSendId,
                         QString(),
                         m_bDarkColours,
                         m_qsPathTemplate,
                         m_qsMetersPath,
                         m_qsBackClass,
                         m_qsBackTitle,
                         VariantFromCreator(m_ptrLeftCreator),
                         VariantFromCreator(m_ptrRightCreator)};
    if (bWithMenuStyle)
        list.append(m_qsMenuStyle);
    return list;
}

FxScreenJumpArgs FxScreenJumpArgs::FromMonitor(int iId, int iSendId, const char* pszTemplate, bool bLeftPanel)
{
    FxScreenJumpArgs args;
    args.m_iId = iId;
    args.m_iSendId = iSendId;
    args.m_bDarkColours = true;
    args.m_qsPathTemplate = QString::fromLatin1(pszTemplate);
    args.m_qsMetersPath = QString::fromLatin1(kMusicMetersPath);
    args.m_qsBackClass = QString::fromLatin1(kMonitorClass);
    args.m_qsBackTitle = QString::fromLatin1(kMonitorTitle);
    if (bLeftPanel)
        args.m_ptrLeftCreator = NewLeftCreator();
    args.m_ptrRightCreator = NewRightCreator();
    args.m_qsMenuStyle = MenuStyle();
    return args;
}

CWidgetInfo FxScreenJumpArgs::Record(const char* pszClass, const char* pszTitle, const FxScreenJumpArgs& args,
                                     bool bWithMenuStyle)
{
    return CWidgetInfo(QString::fromLatin1(pszClass), QString::fromLatin1(pszTitle), args.ToList(bWithMenuStyle), 0);
}

CWidgetInfo FxScreenJumpArgs::StripEq(int iStripId)
{
    return Record(kEqClass, "EQ", FromMonitor(iStripId, 0, kInputEqTemplate, true), false);
}

CWidgetInfo FxScreenJumpArgs::StripDynamics(int iStripId)
{
    return Record(kDynClass, "DYNAMICS", FromMonitor(iStripId, 0, kInputDynamicsTemplate, true), true);
}

CWidgetInfo FxScreenJumpArgs::Reverb(int iSendId)
{
    return Record(kRevClass, "REVERB", FromMonitor(kReverbReturnStrip, iSendId, kBusReverbTemplate, true), true);
}

CWidgetInfo FxScreenJumpArgs::DynamicsBus()
{
    return Record(kDynClass, "DYNAMICS", FromMonitor(kDynamicsBus, 0, kBusDynamicsTemplate, false), true);
}

CWidgetInfo FxScreenJumpArgs::BusEq(int iSendId)
{
    return Record(kEqClass, "EQ", FromMonitor(iSendId, 0, kBusEqTemplate, false), false);
}

CWidgetInfo FxScreenJumpArgs::BusDynamics(int iSendId)
{
    return Record(kDynClass, "DYNAMICS", FromMonitor(iSendId, 0, kBusDynamicsTemplate, false), true);
}

void FxScreenJumpArgs::InstallCreatorFactories(CreatorFactory left, CreatorFactory right)
{
    LeftFactory() = std::move(left);
    RightFactory() = std::move(right);
}

CustomWidgetCreatorPtr FxScreenJumpArgs::NewLeftCreator()
{
    return LeftFactory() ? LeftFactory()() : nullptr;
}

CustomWidgetCreatorPtr FxScreenJumpArgs::NewRightCreator()
{
    return RightFactory() ? RightFactory()() : nullptr;
}

QString FxScreenJumpArgs::MenuStyle()
{
    if (const auto* pMusicDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs))
        return pMusicDefs->GetMenuButtonStyleSheet(22);
    return Quarna_Defs::CQuarnaMusic_Defs().GetMenuButtonStyleSheet(22);
}

} // namespace Navigator
