#include "look.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QWidget>

namespace brimt::app {

namespace {

constexpr QLatin1String kTahoma("Tahoma");

// Debian's fonts-wine ships a free Tahoma outside fontconfig's search path.
constexpr QLatin1String kWineTahoma("/usr/share/wine/fonts/tahoma.ttf");

bool HaveTahoma() {
  if (QFontDatabase::hasFamily(kTahoma)) return true;
  return QFile::exists(kWineTahoma) && QFontDatabase::addApplicationFont(kWineTahoma) >= 0 &&
         QFontDatabase::hasFamily(kTahoma);
}

}  // namespace

QFont FormFont() {
  QFont font =
      HaveTahoma() ? QFont(kTahoma) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (font.family() != kTahoma) font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

void ApplyFormLook(QWidget& form) {
  form.setFont(FormFont());
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  form.setPalette(palette);
  form.setAutoFillBackground(true);
}

void PrepareApplication() {
  // The application name, not the display name: Qt appends a display name to every
  // window caption, and the captions must stay as they are.
  QGuiApplication::setApplicationName(QStringLiteral("Brimt"));
  QGuiApplication::setDesktopFileName(QStringLiteral("no.brimt.Brimt"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/brimt/no.brimt.Brimt.svg")));
}

}  // namespace brimt::app
