// The desktop's save dialog as the teacher types into it: the name it gives back, and
// a clear message where the name cannot be a file's.
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "forms/qt/desktop_dialogs.h"
#include "small_form.h"

namespace {

using namespace formstest;
using forms::detail::savedName;

TEST(SavedName, ALineBreakGoesAndAMissingEndingIsAdded)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.png"},
        {"a.", "a.png"},
        {"a.svg", "a.svg"},
        {"a.jpg", "a.jpg"},
        {"a.BMP", "a.BMP"},
        {"a.gif", "a.gif.png"},
        {"2026.12.24", "2026.12.24.png"},
        {"二組の記録", "二組の記録.png"},
        {"落下\n記録", "落下記録.png"},
        {"落下\r\n記録.svg\n", "落下記録.svg"},
        {"\t", ""},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(savedName(QString::fromUtf8(typed), QStringLiteral("png")).toStdString(), saved) << typed;
}

using SaveDialog = SmallForm;

// What the dialog gives back for a name typed and Return pressed, with the message
// it showed, if any; the dialog is cancelled if Return did not close it.
struct Typed {
    QString path;
    QString message;
};

Typed typeIntoTheDialog(const QString& folder, const QString& name)
{
    Typed result;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(line, nullptr);
        line->setText(name);
        // A message shown on Return is read and closed; the dialog is cancelled if
        // it is still open after.
        QTimer::singleShot(0, [&result, dialog] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                result.message = box->text();
                box->reject();
            }
            QTimer::singleShot(0, dialog, [dialog] {
                if (dialog->isVisible()) dialog->reject();
            });
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(line, &press);
    });
    result.path = forms::detail::DesktopDialogs().savePath(nullptr, folder + QStringLiteral("/lesson.png"));
    return result;
}

TEST_F(SaveDialog, ANameThatCannotBeAFilesIsSaidOrMended)
{
    QTemporaryDir folder;
    const Typed pasted = typeIntoTheDialog(folder.path(), QStringLiteral("落下\n記録"));
    EXPECT_EQ(pasted.path, folder.filePath(QStringLiteral("落下記録.png")));
    EXPECT_EQ(pasted.message, QString());

    const Typed dot = typeIntoTheDialog(folder.path(), QStringLiteral("a."));
    EXPECT_EQ(dot.path, folder.filePath(QStringLiteral("a.png")));

    // 90 characters of three bytes each: 270 bytes, more than a file's name may have.
    const Typed long_ = typeIntoTheDialog(folder.path(), QString(90, QChar(0x8A18)));
    EXPECT_EQ(long_.path, QString()) << "not taken";
    EXPECT_TRUE(long_.message.contains(QStringLiteral("長すぎて"))) << long_.message.toStdString();
    EXPECT_TRUE(long_.message.contains(QStringLiteral("255 バイトまで"))) << long_.message.toStdString();
}

} // namespace
