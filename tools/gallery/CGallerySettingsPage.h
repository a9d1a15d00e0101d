#pragma once

// Settings pages for the gallery: the look of the settings side on a page of
// rows fed by a fixed device configuration (a CSettingsGalleryFrame filled
// and finished in one call).

#include <functional>
#include <initializer_list>

class QWidget;

namespace Navigator::SettingsRows {
class CSettingsRowsWidget_Impl;
}

using GallerySettingsPageStep = std::function<void(Navigator::SettingsRows::CSettingsRowsWidget_Impl*)>;

// The holders of the named row classes take the settings sheet's values
// (they read the application sheet only, once); then a page on a device
// whose configuration is pszConfig ({"path": "$", "value": ...}) is filled by
// fill, initialised and brought to its state by after, inside an 800 px wide
// frame of the page's full height under the settings look.
QWidget* MakeGallerySettingsPage(std::initializer_list<const char*> rowClasses, const char* pszConfig,
                                 const GallerySettingsPageStep& fill, const GallerySettingsPageStep& after = {});
