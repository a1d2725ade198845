// The yardstick: a plain window with the same 23 controls in the same places, and
// nothing else (no font, colours, tooltips, key preview or handlers).
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "harness.h"

int main(int argc, char* argv[]) {
  return brimt::bench::RunUntilFirstFrame(argc, argv, [] {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Brimt - tilsyn av skrivereglar"));
    window->setFixedSize(851, 65);
    (new QLineEdit(window.get()))->setGeometry(8, 8, 835, 21);
    const struct {
      const char16_t* caption;
      int left;
      int width;
    } buttons[] = {
        {u"+", 8, 26},    {u"-", 40, 26},  {u"\u00B7", 72, 26},
        {u":", 104, 26},  {u"/", 137, 26}, {u"\\", 169, 26},
        {u"=", 201, 26},  {u"0", 234, 26}, {u"1", 266, 26},
        {u"2", 298, 26},  {u"3", 331, 26}, {u"4", 363, 26},
        {u"5", 395, 26},  {u"6", 428, 26}, {u"7", 460, 26},
        {u"8", 492, 26},  {u"9", 525, 26}, {u".", 557, 26},
        {u"(", 589, 26},  {u")", 622, 26}, {u"Tilsj\u00E5 skrivereglar", 654, 149},
        {u"Om", 809, 34},
    };
    for (const auto& b : buttons) {
      (new QPushButton(QString::fromUtf16(b.caption), window.get()))
          ->setGeometry(b.left, 36, b.width, 21);
    }
    return window;
  });
}
