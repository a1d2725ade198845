// The real main window, with the hidden about window that start-up makes beside it.
#include "Unit1.h"
#include "Unit2.h"
#include "harness.h"

int main(int argc, char* argv[]) {
  return brimt::bench::RunUntilFirstFrame(argc, argv, [] {
    auto form = std::make_unique<TForm1>();
    form->Form2 = new TForm2(form.get());
    return std::unique_ptr<QWidget>(std::move(form));
  });
}
