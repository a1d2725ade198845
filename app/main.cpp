// Start-up of the window program.
#include <QApplication>

#include "Unit1.h"
#include "Unit2.h"
#include "look.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // A parentless top-level window carries its own taskbar entry; the about windows are
  // owned by the main window and carry none.
  brimt::app::PrepareApplication();

  TForm1 Form1;
  // Never shown: every "Om" makes a fresh one.
  Form1.Form2 = new TForm2(&Form1);
  Form1.show();
  return QApplication::exec();
}
