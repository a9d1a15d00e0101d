#include "CGallerySettingsPage.h"

#include "SettingsGalleryFrame.h"

QWidget* MakeGallerySettingsPage(std::initializer_list<const char*> rowClasses, const char* pszConfig,
                                 const GallerySettingsPageStep& fill, const GallerySettingsPageStep& after)
{
    CSettingsGalleryFrame frame(pszConfig, rowClasses);
    if (fill)
        fill(frame.Page());
    QWidget* pFrame = frame.Finish();
    if (after) {
        after(frame.Page());
        pFrame->setFixedHeight(frame.Page()->height());
    }
    return pFrame;
}
