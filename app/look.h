// What both windows and the program share: the form font and colours, the application's
// name and icon.
#pragma once

class QFont;
class QWidget;

namespace brimt::app {

// "Tahoma" at 11 pixels where the system has that face, else the system's sans serif.
QFont FormFont();

// Font, button-face background and window-text colour of a form.
void ApplyFormLook(QWidget& form);

// Name and icon of the program; call once, after the application object exists.
void PrepareApplication();

}  // namespace brimt::app
