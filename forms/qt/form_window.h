#pragma once
// Private to the Qt backend: the lesson's window on the desktop, the form's part.
#include <string>

class QWidget;

namespace forms {
class Form;
}

namespace forms::detail {

// A confirmation shown in the window for a while, and the one showing.
void showNotice(QWidget* window, const std::string& text);
std::string noticeIn(QWidget* window);

// The teacher's pictures of the window (form_pictures.cpp).
void copyPicture(Form& form, QWidget* window);
void savePicture(Form& form, QWidget* window);
void printPicture(Form& form, QWidget* window);

} // namespace forms::detail
