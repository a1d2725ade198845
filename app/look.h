// What both windows and the program share: the form font and colours, the application's
// name and icon, and Qt's own Nynorsk texts.
#pragma once

#include <QString>

class QFont;
class QWidget;

namespace brimt::app {

// Debian's fonts-wine ships a free Tahoma outside fontconfig's search path.
inline constexpr QLatin1String kTahomaFile("/usr/share/wine/fonts/tahoma.ttf");

// "Tahoma" at 11 pixels where the system has that face, else the system's sans serif.
QFont FormFont();

// The equation field's font: at 11 pixels Tahoma draws "·" as one grey pixel, so the field
// uses a face and size in which the dot is a dark 2 by 2 pixel square and the text still fits
// the field's designed height.
QFont FieldFont();

// The caption font of the "·" key, heavier for the same reason; the other keys keep FormFont.
QFont DotKeyFont();

// Font, button-face background and window-text colour of a form.
void ApplyFormLook(QWidget& form);

// Installs Qt's own Nynorsk texts from `directory` (qtbase_nn.qm); false, with nothing
// installed, when the file is not there.
bool InstallQtTranslations(const QString& directory);

// Name and icon of the program and Qt's Nynorsk texts (context menus, standard buttons);
// call once, after the application object exists. Returns whether the texts were found.
bool PrepareApplication();

}  // namespace brimt::app
