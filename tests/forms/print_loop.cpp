// Prints the small test window to a PDF file again and again until it is killed,
// writing "." on its standard output as each print begins, so that a test can kill
// it in the middle of one. Takes the file's path.
#include <unistd.h>

#include <QApplication>

#include "scripted_dialogs.h"
#include "small_form.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    forms::testing::Harness harness;
    forms::Form form(formstest::window, formstest::rows, formstest::stacking);
    harness.start(form);
    const formstest::InstalledDialogs dialogs;
    dialogs->printTo = QString::fromLocal8Bit(argv[1]);
    form.print("0秒 0ｍ");
    for (;;) {
        if (write(STDOUT_FILENO, ".", 1) != 1) return 1;
        form.printPicture();
    }
}
