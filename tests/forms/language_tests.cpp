// The toolkit's own words, in its dialogs and buttons, are Japanese as the lessons are,
// whatever language the desktop runs in.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "small_form.h"

namespace {

using namespace formstest;

using Language = SmallForm;

// The tests' environment is an English one, as a school's desktop may be.
TEST_F(Language, TheToolkitsDialogsSpeakJapanese)
{
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().toStdString(), "保存");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_NE(dialog.labelText(QFileDialog::LookIn).toStdString(), "Look in:");
}

} // namespace
