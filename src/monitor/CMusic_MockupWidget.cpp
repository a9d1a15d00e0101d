#include "monitor/CMusic_MockupWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <utility>

namespace Navigator {

namespace {

QStringList& OverriddenLocations()
{
    static QStringList s_locations;
    return s_locations;
}

} // namespace

CMusic_MockupWidget::CMusic_MockupWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                         QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    for (const QString& location : PictureLocations()) {
        if (m_Picture.load(location))
            break;
    }
    SetupForm("Music_Mockup", QSize(800, 448));
}

CMusic_MockupWidget::~CMusic_MockupWidget() = default;

QStringList CMusic_MockupWidget::PictureLocations()
{
    if (!OverriddenLocations().isEmpty())
        return OverriddenLocations();
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kPictureFile)),
            QStringLiteral(":/MusicMission_Mockup")};
}

void CMusic_MockupWidget::SetPictureLocations(const QStringList& locations)
{
    OverriddenLocations() = locations;
}

void CMusic_MockupWidget::AddNextWidgets(QVector<CWidgetInfo>* pNext)
{
    if (pNext)
        pNext->append(CWidgetInfo(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs")));
}

bool CMusic_MockupWidget::KeepAlive()
{
    return false;
}

std::string CMusic_MockupWidget::GetRootPath()
{
    return std::string();
}

void CMusic_MockupWidget::onSet(const JsonDocument&)
{
}

void CMusic_MockupWidget::paintEvent(QPaintEvent*)
{
    if (m_Picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), m_Picture, QRect(0, kHiddenRows, width(), height()));
}

} // namespace Navigator
