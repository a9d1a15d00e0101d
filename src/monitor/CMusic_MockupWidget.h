#pragma once

// A page of the home key's cycle that shows one fixed picture of the music
// screen and nothing else: it reads no device state and offers no control.
// The picture is looked for beside the program first, so that a real
// mock-up can be dropped there, then among the program's own pictures.

#include "shell/CWidgetBase.h"

#include <QImage>
#include <QStringList>

namespace Navigator {

class CMusic_MockupWidget : public CWidgetBase {
    Q_OBJECT

public:
    static constexpr const char* kPictureFile = "MusicMission_Mockup.png";
    // The picture's top rows that stand behind the status bar and are never
    // shown.
    static constexpr int kHiddenRows = 32;

    CMusic_MockupWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CMusic_MockupWidget() override;

    // Where the picture is looked for, in order; the first that loads wins.
    static QStringList PictureLocations();
    // Replaces the locations (tests); an empty list restores the default.
    static void SetPictureLocations(const QStringList& locations);

    // Empty when no location held a picture.
    const QImage& Picture() const { return m_Picture; }

    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;
    bool KeepAlive() override;
    std::string GetRootPath() override;

protected:
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_Picture;
};

} // namespace Navigator
