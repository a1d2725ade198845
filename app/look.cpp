#include "look.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>
#include <QWidget>

namespace brimt::app {

namespace {

constexpr QLatin1String kTahoma("Tahoma");
// DejaVu Sans draws a round, dark middle dot at small sizes; fonts-dejavu-core is in every
// Debian desktop.
constexpr QLatin1String kDotFace("DejaVu Sans");

bool HaveTahoma() {
  if (QFontDatabase::hasFamily(kTahoma)) return true;
  return QFile::exists(kTahomaFile) && QFontDatabase::addApplicationFont(kTahomaFile) >= 0 &&
         QFontDatabase::hasFamily(kTahoma);
}

// Full hinting puts the dot on whole pixels; antialiased at a fractional place it would
// smear into grey again.
QFont DotFont(int pixelSize, QFont::Weight weight) {
  QFont font(kDotFace);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

QFont FormFont() {
  QFont font =
      HaveTahoma() ? QFont(kTahoma) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (font.family() != kTahoma) font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// 13 pixels: the tallest size whose lines (15 pixels) fit inside the field's 21 pixels
// with its frame and margins.
QFont FieldFont() { return DotFont(13, QFont::Normal); }

QFont DotKeyFont() { return DotFont(12, QFont::Bold); }

void ApplyFormLook(QWidget& form) {
  form.setFont(FormFont());
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  form.setPalette(palette);
  form.setAutoFillBackground(true);
}

bool InstallQtTranslations(const QString& directory) {
  // Owned by the application object, so it lives exactly as long as the texts it serves.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QLocale(QLocale::NorwegianNynorsk, QLocale::Norway),
                        QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
    // Without the file Qt keeps its own English texts.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool PrepareApplication() {
  // The application name, not the display name: Qt appends a display name to every
  // window caption, and the captions must stay as they are.
  QGuiApplication::setApplicationName(QStringLiteral("Brimt"));
  QGuiApplication::setDesktopFileName(QStringLiteral("no.brimt.Brimt"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/brimt/no.brimt.Brimt.svg")));
  return InstallQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace brimt::app
